using Engine;

// The game's entry points, as the client calls them. What they see goes to the platform log.
public static class HotMain {
    static int frames;

    public static void InIt() {
        Log.Info("InIt: managers " + (CSGameManager.Instance != null) + " " + (CSResourceManager.Singleton != null));
        CSGame.Sington.PerSecondCallBack = () => Log.Info("second at frame " + Time.FrameCount);
    }

    // The first frame after start-up sets a step of 3.5 s for the next one, and then a short one again.
    public static void Update() {
        ++frames;
        if (frames == 1) Driver.SetStep(3.5);
        if (frames == 2) Driver.SetStep(0.01);
    }

    public static void MonitorEvent(object info) {}

    public static void Reset() {}

    public static void OnDestroy() {
        Log.Info("OnDestroy");
    }
}
