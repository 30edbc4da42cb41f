// The game as an update has changed it.
public static class HotMain {
    public static void InIt() {
        Test.Report("changed InIt");
    }

    public static void Update() {}

    public static void MonitorEvent(object info) {}

    public static void Reset() {}

    public static void OnDestroy() {}
}
