// A game that cannot begin.
public static class HotMain {
    public static void InIt() {
        throw new System.InvalidOperationException("The game cannot begin.");
    }

    static bool updated;

    public static void Update() {
        if (!updated) Test.Report("Update all the same");
        updated = true;
    }

    public static void MonitorEvent(object info) {}

    public static void Reset() {}

    public static void OnDestroy() {}
}
