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
}
