using Engine;

// The game's entry points, which the client calls by name. InIt starts the road; a component on the persistent
// object "GameState" drives it every frame (see RoadRunner).
public static class HotMain {
    static Road road;

    public static void InIt() {
        Log.Info("sample: InIt");
        road = new Road();
        road.Begin();
        RoadRunner runner = SceneObject.Find("GameState").AttachComponent<RoadRunner>();
        runner.road = road;
    }

    // Driven by RoadRunner instead: a step of the client's frame that fails, such as a message that cannot be
    // handed over, ends the frame's later steps, and this is one of them.
    public static void Update() {}

    // Each message from the game server, and the connection's events 101, 102 and 103, arrive here as a NetInfo.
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

// Steps the road once a frame. Its field is set by HotMain once it is attached: a component's constructor and field
// initialisers never run.
public class RoadRunner : Component {
    public Road road;

    void OnFrame() {
        if (road != null) road.Update();
    }
}
