// A game whose entry class sits inside a namespace, where start-up does not look: neither method may run.
namespace Game {
    public static class HotMain {
        public static void InIt() { Test.Report("InIt"); }

        public static void Update() { Test.Report("Update"); }
    }
}
