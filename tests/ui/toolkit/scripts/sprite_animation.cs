using System;
using Engine;

// A flip-book that a script puts beside a sprite it did not make, and plays once.
static class SpriteAnimation {
    static QVSpriteAnimation animation;

    static void Attach() {
        SceneObject walker = SceneObject.Find("Walker");
        animation = walker.AttachComponent<QVSpriteAnimation>();
        animation.namePrefix = "walk_";
        animation.framesPerSecond = 10;
        animation.loop = false;
        animation.OnFinish = () => Test.Report("finished at " + animation.frameIndex + " playing " + animation.isPlaying);
        Test.Report("attached " + (animation.AnimSprite != null) + " " + (animation.AnimSprite.Owner == walker) + " " +
                    (walker.FindComponent<QVSpriteAnimation>() == animation));
    }

    static void Frames() { Test.Report("frames " + animation.frames + " at " + animation.frameIndex); }

    static void Again() {
        animation.ResetToBeginning();
        Test.Report("again playing " + animation.isPlaying + " at " + animation.frameIndex);
    }

    // Frame names as a script sorts them, with the runtime's default comparison, joined by "|".
    static void Order() {
        var names = new System.Collections.Generic.List<string> {
            "run_2", "run_10", "run-1", "run1", "run_1", "run 1", "run.1", "idle_1", "a2", "B1", "a-c", "ab", "a.c",
            "a c", "A", "a", "aa", "AA", "Aa", "aA", "x_01", "x_1", "x10", "x9", "eff-01", "eff01", "eff_01", "b-a",
            "ba", "b", "co-op", "coop", "a'b", "ab'", "x+y", "x~y", "x=y", "x>y", "x<y", "x0y", "x_y", "'abc", "abc'",
            "-abc", "ab-c", "a-bc", "abc-", "abc", "a-B", "aB-", "ab-", "a--b", "a-'b", "a'-b", "-", "'", "--"};
        names.Sort();
        Test.Report(string.Join("|", names.ToArray()));
    }
}
