using Engine;

// Paints the screen blue and waits for a press; then says where it landed, paints the screen red and ends the run.
public static class HotMain {
    static int framesSincePress = -1;

    public static void InIt() {}

    public static void Update() {
        if (framesSincePress < 0 && Input.WasPointerPressed(0)) {
            Vector2 position = Input.PointerPosition;
            Log.Info("pressed at " + (int)position.x + " " + (int)position.y);
            framesSincePress = 0;
        }
        Paint(framesSincePress < 0 ? new Color(0.1f, 0.2f, 0.6f, 1) : new Color(0.8f, 0.1f, 0.1f, 1));
        if (framesSincePress < 0 && Time.FrameCount == 10) Log.Info("waiting for a press");
        if (framesSincePress >= 0 && ++framesSincePress == 3) Application.Quit();
    }

    static void Paint(Color color) {
        foreach (Camera camera in Camera.All()) camera.background = color;
    }

    public static void MonitorEvent(object info) {}

    public static void Reset() {}

    public static void OnDestroy() {}
}
