// A game that says when its "Update" runs, so that the native steps of a frame can be put in order around it.
public static class HotMain {
    public static void InIt() {
        Test.Report("InIt");
    }

    public static void Update() {
        Test.Report("Update");
    }

    public static void MonitorEvent(object info) {}

    public static void Reset() {}

    public static void OnDestroy() {}
}
