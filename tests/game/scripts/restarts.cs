// A game that counts its own starts: a fresh domain counts from 0 again. Each run leaves a timer pending.
public static class HotMain {
    static int starts;

    public static void InIt() {
        starts++;
        CSRestartInfo info = CSRestartInfo.Instance;
        Test.Report("InIt " + starts + " " + info.isRestart);
        info.isRestart = true;
        CSTimer.Instance.Invoke(3, () => Test.Report("a timer of run " + starts));
    }

    public static void Update() {}

    public static void MonitorEvent(object info) {}

    public static void Reset() {}

    public static void OnDestroy() {
        Test.Report("OnDestroy " + starts);
    }
}
