using System;
using System.Globalization;
using Engine;

// A player's model as the scripts build and drive it: parts from the template's objects, then motions and turns.
static class AvatarModel {
    static CSModel model;

    static string Number(float value) { return value.ToString("0.###", CultureInfo.InvariantCulture); }

    static float Depth(CSOrgan part) { return part.Animation.SpriteUvGoTrans.LocalPosition.z; }

    static void Tell(string what) {
        PXBaseFrame body = model.Body.Animation.FrameAni;
        Test.Report(what + ": weapon " + Number(Depth(model.Weapon)) + " hair " + Number(Depth(model.mHair)) +
                    " frames " + body.CurrentNameCount + " every " + Number(body.mFrameRate) + "s loop " +
                    body.mLoop);
    }

    static void Build() {
        var root = new SceneObject("player");
        var module = root.AttachComponent<CSModelModule>();
        module.Body = Avatars.Part(root, "Body");
        module.Weapon = Avatars.Part(root, "Weapon");
        module.Hair = Avatars.Part(root, "Hair");
        model = new CSModel();
        model.InitData(root.GetTransform(), EAvatarType.Player, changed => Test.Report("equipment " + changed), new AvatarState());
        model.initAnimationFPS();
        model.InitPart(module);
        model.onDirectionChange = direction => Test.Report("turned " + direction + " with " + model.Parts.Count + " parts");

        model.setDirection(CSDirection.Down, false);
        model.setAction(CSMotion.Stand, 0);
        Tell("standing down");
        model.setDirection(CSDirection.Up, false);
        Tell("standing up");
        model.setAction(CSMotion.Run, 0);
        Tell("running up");

        model.ShaderType = EShareMatType.Transparent;
        model.SetShaderName();
        var body = model.Body.Animation.Sprite as CSSprite;
        Test.Report("translucent: part " + Number(body.LastShaderColor.a) + " shadow " + Number(CSMisc.blackColor.a));

        var parts = new ModelLoadParts();
        parts.Init(100, 700, 0, 0, 0, 5, 0);
        var loader = new PlayerModelLoad();
        loader.UpdateModel(model.Action, parts, done => Test.Report("loaded"));
        Test.Report("loader: body " + parts.RealLoadBodyID + " motion " + loader.curMotion + " facing " +
                    loader.curDirection + " for " + model.Action.Motion + " " + model.Action.Direction);
        loader.Destroy();

        var assets = new ModelDirectionDictionary();
        assets[CSDirection.Up] = null;
        Test.Report("assets: " + assets.ContainsKey(CSDirection.Up) + " " + assets.ContainsKey(CSDirection.Down) + " " +
                    (assets[CSDirection.Down] == null));

        Test.Report("names: " + CSMisc.GetCombineModel(100, CSMotion.Run) + " " +
                    CSMisc.GetCombineModel(100, CSMotion.Dead, 5) + " wing " +
                    CSDepthUtil.GetDepth(ModelStructure.Wing, CSMotion.Attack8, CSDirection.Right, 0));
    }
}
