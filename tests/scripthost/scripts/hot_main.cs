using System;

class HotBase {
    static void Inherited() { Test.Report("inherited"); }
}

class HotMain : HotBase {
    static void InIt() { Test.Report("InIt"); }
    static void MonitorEvent(object message, object extra) { Test.Report("two"); }
    static void Echo(object first) { Test.Report("echo " + first); }
    static void Sum(int a, int b) { Test.Report("sum " + (a + b)); }
    static bool Yes() { return true; }
    static int Seven() { return 7; }
    static void Fail() { throw new FormatException("bad form"); }

    // A script runs a handle as it would one read from a native field: only without arguments.
    static void RunFromScript() {
        IStaticMethod handle = new ScriptStaticMethod("HotMain", "Echo", 1);
        handle.Run();
        try {
            new ScriptStaticMethod("NoSuchType", "Echo", 1);
        } catch (NullReferenceException) {
            Test.Report("no such type");
        }
    }
}

// Parameters of value types, which a handle must fill with what they take.
static class Probe {
    static void Wide(long value) { Test.Report("wide " + value); }
    static void Flag(bool value, int number) { Test.Report("flag " + value + " " + number); }
}
