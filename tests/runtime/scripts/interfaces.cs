using System;
using Engine;

// Native objects through the native interfaces that their classes implement.
static class Interfaces {
    // Each frame player runs its own class's overrides through the interface.
    static void Frames(SceneObject holder) {
        Frames("sprite", holder.AttachComponent<CSSpriteFrame>());
        Frames("skill", holder.AttachComponent<CSSkillFrame>());
    }

    static void Frames(string name, IBaseFrame frame) {
        int finished = 0;
        ((PXBaseFrame)frame).onFinish = () => ++finished;
        ((PXBaseFrame)frame).CurrentNameCount = 1;
        frame.FPS = 25;
        frame.curFrame = 3;
        frame.Play(false);
        Test.Report(name + " playing " + frame.isPlaying + " frame " + frame.curFrame + " fps " + frame.FPS);
        frame.Stop();
        frame.setLoop(true);
        Test.Report(name + " stopped at " + frame.curFrame + " finished " + finished + " loop " + frame.getLoop() + " "
                    + frame.Loop + " last " + frame.IsPlayingOnLastOneFrame() + " no atlas " + (frame.atlas == null));
    }

    static void Weapon() {
        IWeaponData weapon = new WeaponData();
        Test.Report("weapon " + weapon.Frame(CSMotion.Run, 1, 0) + " " + weapon.Frame(CSMotion.Attack8, 0, 0) + " "
                    + weapon.Frame(CSMotion.Attack8, 9, 0) + " is " + (weapon is Engine.NativeObject));
    }

    class OwnWalker : IPathWalker {}

    // A native controller stands for the interface; an object of the script's own cannot.
    static void Walkers() {
        IPathWalker walker = new MonsterController();
        Test.Report("native " + CSPaths.getPath(walker).Count + " none " + CSPaths.getPath(null).Count);
        try {
            CSPaths.getPath(new OwnWalker());
        } catch (InvalidCastException) {
            Test.Report("own refused");
        }
    }
}
