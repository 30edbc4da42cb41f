static class Versioned {
    static void Run() { Probe.Report("version 1"); }
}
