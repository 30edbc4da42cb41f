static class Versioned {
    static void Run() { Test.Report("version 1"); }
}
