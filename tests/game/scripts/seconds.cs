// A game that counts its frames and is told of each second.
public static class HotMain {
    static int frames;

    public static void InIt() {
        CSGame.Sington.PerSecondCallBack = () => Test.Report("a second in frame " + frames);
        Test.Report("InIt");
    }

    public static void Update() {
        frames++;
    }

    public static void MonitorEvent(object info) {}

    public static void Reset() {}

    public static void OnDestroy() {}
}
