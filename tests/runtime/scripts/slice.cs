using System;
using Engine;

class Mover : Component {
    int frames;

    void OnCreated() { Test.Report("created on " + Owner.Name); }
    void OnStarted() { Test.Report("started"); }

    void OnFrame() {
        ++frames;
        Test.Report("frame " + frames);
        if (frames == 2) throw new InvalidOperationException("frame two failed");
    }

    void OnDestroyed() { Test.Report("destroyed after " + frames); }
}

// Declares no notifications, so the frame loop never calls it.
class Idle : Component {}

class NotAComponent {}

static class Slice {
    static void Attach() {
        var holder = new SceneObject("holder");
        Mover mover = holder.AttachComponent<Mover>();
        Test.Report("found " + ReferenceEquals(holder.FindComponent<Mover>(), mover) + " " +
                    (holder.FindComponent<Idle>() == null) + " " + ReferenceEquals(mover.Owner, holder));
    }

    // Records cross by copy, both ways.
    static void Records() {
        var placed = new SceneObject("placed");
        Transform transform = placed.GetTransform();
        transform.LocalPosition = new Vector3(1.5f, -2, 3);
        Vector3 read = transform.LocalPosition;
        read.x = 100;
        Color red = Color.Red().WithAlpha(0.25f);
        Test.Report(transform.LocalPosition + " " + read.x + " " + red.r + " " + red.g + " " + red.a);
    }

    // Values cross as boxed numbers, texts and objects.
    static void Values() {
        var holder = new SceneObject("valued");
        Test.Report(new TextBuilder().Append("a").Append(3).Append(1.5f).Append(true).Append((object)null).ToString());
        Test.Report(new TextBuilder().Append((object)holder).ToString());
    }

    static void OnPause(bool paused) { Test.Report("paused " + paused); }

    static void Listen() {
        Application.onPauseChanged += OnPause;
        var later = new SceneObject("later").AttachComponent<Idle>();
        later.CallAfter("soon", 0.01f, () => Test.Report("called after " + later.Owner.Name));
    }

    // A new delegate of the same method removes the handler.
    static void StopListening() { Application.onPauseChanged -= new Action<bool>(OnPause); }

    static void Destroy() { EngineObject.Destroy(SceneObject.Find("holder")); }

    static void NativeErrors() {
        var holder = new SceneObject("other");
        try {
            holder.AttachComponent<NotAComponent>();
        } catch (InvalidOperationException error) {
            Test.Report("refused " + error.Message);
        }
        try {
            EngineObject.DestroyImmediately(holder);
            holder.AttachComponent<Idle>();
        } catch (Exception error) {
            Test.Report("destroyed " + error.GetType().Name);
        }
    }
}
