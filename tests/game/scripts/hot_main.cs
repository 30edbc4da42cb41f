// The game's entry points; its own teardown fails.
public static class HotMain {
    public static void InIt() {
        Test.Report("InIt " + (CSGameManager.Instance != null));
    }

    public static void Update() {}

    public static void MonitorEvent(object info) {}

    public static void Reset() {}

    public static void OnDestroy() {
        Test.Report("OnDestroy");
        throw new System.InvalidOperationException("The game's teardown fails.");
    }
}
