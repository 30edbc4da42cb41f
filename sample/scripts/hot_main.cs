using Engine;

// The game's entry points, which the client calls by name. InIt starts the road, and Update steps it every frame.
public static class HotMain {
    static Road road;

    public static void InIt() {
        Log.Info("sample: InIt");
        road = new Road();
        road.Begin();
    }

    // A step of the client's frame, after the network has handed over that frame's messages.
    public static void Update() {
        if (road != null) road.Update();
    }

    // Each message from the game server that has a parser, and the connection's events 101, 102 and 103, as a NetInfo.
    public static void MonitorEvent(object info) {
        if (road != null && info is NetInfo) road.OnMessage((NetInfo)info);
    }

    public static void Reset() {}

    public static void OnDestroy() {
        Log.Info("sample: OnDestroy");
        if (road != null) road.End();
        road = null;
    }
}
