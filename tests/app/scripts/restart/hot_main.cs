using Engine;

// Asks the channel for a restart in the first run's first frame, and says in each run whether it comes after one.
public static class HotMain {
    const string Key = "restart test: asked";

    public static void InIt() {
        Log.Info("InIt: after a restart " + Preferences.HasKey(Key));
    }

    public static void Update() {
        if (Preferences.HasKey(Key)) return;
        Preferences.SetInt(Key, 1);
        QuDaoInterface.Instance.RestartGame();
    }

    public static void MonitorEvent(object info) {}

    public static void Reset() {}

    public static void OnDestroy() {
        Log.Info("OnDestroy");
    }
}
