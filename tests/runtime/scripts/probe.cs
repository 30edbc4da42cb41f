using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Threading;
using Engine;

// What the tests' own internal calls give the scripts.
static class Probe {
    [MethodImpl(MethodImplOptions.InternalCall)] public static extern NativeObject Shared();
    [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Raise(int kind);
    [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Reenter();
    [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Keep(object kept);
}

class MyArgumentException : ArgumentException {
    public MyArgumentException() : base("mine", "what") {}
}

static class Scripts {
    static int starts;
    internal static NativeObject held;

    static void Start() { Test.Report("starts " + (++starts)); }

    static void Identity() {
        NativeObject first = Probe.Shared();
        NativeObject second = Probe.Shared();
        Test.Report("same " + ReferenceEquals(first, second) + " " + first.ToString());
    }

    static void Hold() { held = Probe.Shared(); }
    static void Drop() { held = null; }

    public static byte[] ballast;
    static void Grow() { ballast = new byte[8 << 20]; }

    // Each kind that the host raises, caught as the exception of its class.
    static void CatchEach() {
        for (int kind = 0; kind <= 16; ++kind) {
            try {
                Probe.Raise(kind);
                Test.Report("nothing");
            } catch (Exception error) {
                var argument = error as ArgumentException;
                Test.Report(error.GetType().Name + (argument != null ? " " + argument.ParamName : ""));
            }
        }
    }

    static void ThrowInvalidOperation() { throw new InvalidOperationException("scripted failure"); }
    static void ThrowOwn() { throw new MyArgumentException(); }
    static void ThrowNull() { string text = null; Test.Report(text.Length.ToString()); }

    // A script exception that crosses native frames reaches the outer script as itself.
    static void ThrowThroughNative() {
        try {
            Probe.Keep("ThrowOwn");
            Probe.Reenter();
        } catch (MyArgumentException error) {
            Test.Report("own " + error.ParamName);
        }
    }

    static int depth;
    static void Recurse() {
        ++depth;
        Probe.Reenter();
    }

    static void RecurseForever() {
        Probe.Keep("Recurse");
        try {
            Recurse();
        } catch (StackOverflowException) {
            Test.Report("overflow after " + depth);
        }
    }

    static void Kept() { Probe.Keep(new System.Collections.Generic.List<int> { 1, 2, 3 }); }

    // Left on the native log's event when the domain stops.
    static void HearLog() { Log.onMessage += (text, stack, type) => Test.Report("heard " + text); }

    static void FailOnOwnThread() {
        var thread = new Thread(() => { throw new InvalidOperationException("on a script thread"); });
        thread.Start();
        thread.Join();
        Test.Report("joined");
    }
}
