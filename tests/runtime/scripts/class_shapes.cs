using System;
using Engine;
using Widgets;

// Members that classes take from their generic bases, and callbacks both ways.
static class ClassShapes {
    // A plain singleton: made on first use, kept, dropped by null.
    static void TableSingleton() {
        SkillTableManager first = SkillTableManager.Instance;
        Test.Report("same " + ReferenceEquals(first, SkillTableManager.Instance));
        SkillTableManager.Instance = null;
        Test.Report("new after null " + !ReferenceEquals(first, SkillTableManager.Instance));
    }

    // A manager component: none until made, then on an object of its own name.
    static void ManagerSingleton() {
        Test.Report("before " + (FPS.Instance == null));
        FPS.CreateInstance(null);
        FPS made = FPS.Instance;
        FPS.CreateInstance(null);
        Test.Report("made " + made.Owner.Name + " once " + ReferenceEquals(made, FPS.Instance) + " on "
                    + FPS.CacheTrans.Equals(made.GetTransform()) + " spared " + made.IsDonotDestroy);
    }

    static int calls;
    static Action counted = () => ++calls;

    // A callback field that the script sets runs from native code and reads back as the same delegate.
    static void CallbackField() {
        var handler = new EventDelegate();
        Test.Report("empty " + (handler.callback == null) + " valid " + handler.IsValid);
        handler.callback = counted;
        handler.Execute();
        handler.Execute();
        Test.Report("calls " + calls + " same " + (handler.callback == counted) + " valid " + handler.IsValid);
        handler.callback = null;
        Test.Report("cleared " + (handler.callback == null) + " ran " + handler.Execute());
    }

    static EventDelegate looping;
    static int depth;

    // A callback that calls back into itself through native code ends in the stack-overflow exception.
    static void EndlessCallback() {
        looping = new EventDelegate();
        looping.callback = () => { ++depth; looping.Execute(); };
        try {
            looping.Execute();
            Test.Report("no end");
        } catch (StackOverflowException) {
            Test.Report("overflow " + (depth > 10));
        }
    }

    // Callbacks over records, objects and enums, which native code fires.
    static void Listen() {
        var go = new SceneObject("listened");
        EventListener listener = EventListener.Get(go);
        listener.onDrag = (target, delta) => Test.Report("drag " + target.Name + " " + delta.x + " " + delta.y);
        listener.onPress = (target, down) => Test.Report("press " + down);
        Log.onMessage += OnLog;
    }

    static void OnLog(string text, string stack, LogType type) {
        if (text.StartsWith("shapes")) Test.Report("log " + type + " " + text);
    }

    static void StopListening() { Log.onMessage -= OnLog; }

    // A callback that native code set, called by the script and read back equal.
    static void CallNative() {
        EventListener listener = EventListener.Get(SceneObject.Find("listened"));
        Action<SceneObject, bool> press = listener.onPress;
        press(listener.Owner, true);
        Test.Report("equal " + press.Equals(listener.onPress));
        try {
            press(null, false);
        } catch (Exception error) {
            Test.Report("refused " + error.GetType().Name);
        }
    }

    // The channel's login reaches the script's handler with its record.
    static void AwaitLogin() {
        QuDaoInterface.Instance.OnLoginSuc = result => Test.Report("login " + result.code + " " + result.openUid);
    }

    // Handlers that take the untyped value.
    static void Notifications() {
        HotHanlderManager.Instance.AddEvent(HEvent.Hot_BATTERY_CHANGED, (id, data) => Test.Report("event " + id + " " + data));
    }
}

// What the test gives the scripts beside the bindings.
static class ShapesProbe {
    [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.InternalCall)]
    public static extern System.Collections.IEnumerator Pause(float seconds);
}

// A script iterator run as a routine of its component.
class Walker : Component {
    internal static int ticks;

    void OnStarted() { StartRoutine(Walk()); }

    System.Collections.IEnumerator Walk() {
        Test.Report("begin");
        yield return null;
        Test.Report("next frame");
        yield return Wait.Seconds(1);
        Test.Report("after a second");
        yield return Inner();
        yield return ShapesProbe.Pause(0.5f);
        Test.Report("after the native pause");
        while (true) {
            ++ticks;
            yield return null;
        }
    }

    System.Collections.IEnumerator Inner() {
        yield return Wait.NextFrame();
        Test.Report("inner done");
    }

    System.Collections.IEnumerator Fail() {
        yield return null;
        throw new InvalidOperationException("walked into a wall");
    }

    internal void Stumble() { StartRoutine(Fail()); }
}

static class Walking {
    static void Start() { new SceneObject("walker").AttachComponent<Walker>(); }
    static void Ticks() { Test.Report("ticks " + Walker.ticks); }
    static void Stumble() {
        SceneObject.Find("walker").FindComponent<Walker>().Stumble();
    }
}

// A script class derived from a widget that scripts may extend: native code runs the native operations.
class Scroller : ScrollView {
    public override void Scroll(float notches) {
        Test.Report("scroll " + notches);
        if (notches < 0) throw new InvalidOperationException("no way back");
        base.Scroll(notches);
    }

    public override void MoveRelative(Vector2 relative) {
        Test.Report("move " + relative.x + " " + relative.y);
        base.MoveRelative(relative);
    }
}

static class Extending {
    static void Attach() {
        Scroller scroller = new SceneObject("scroller").AttachComponent<Scroller>();
        Test.Report("attached " + scroller.GetType().Name + " found "
                    + ReferenceEquals(scroller, SceneObject.Find("scroller").FindComponent<Scroller>()));
    }

    static void ScrollFromScript() { SceneObject.Find("scroller").FindComponent<Scroller>().Scroll(1); }
}
