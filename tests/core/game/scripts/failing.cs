// A game that cannot begin.
public static class HotMain {
    public static void InIt() {
        throw new System.InvalidOperationException("The game cannot begin.");
    }

    public static void Update() {}

    public static void MonitorEvent(object info) {}

    public static void Reset() {}

    public static void OnDestroy() {}
}
