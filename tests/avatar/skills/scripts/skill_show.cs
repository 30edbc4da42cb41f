using System;
using System.Globalization;
using Engine;

// What a game's scripts do with skills, pooled effects, damage numbers and sound: they make their avatars, fill the
// tables, cast and show, and report what they see. The art (skill and effect atlases, the digits, the clips) is laid
// out by the host beforehand, as the game's bundles would hold it.
static class SkillShow {
    const int CellWidth = 48;

    static SkillWatch watch;
    static CSSkillBehaviour skill;
    static Controller caster;
    static Controller target;
    static float castAt;

    public static string Seconds(float seconds) { return seconds.ToString("F3", CultureInfo.InvariantCulture); }

    static string Triple(Vector3 v) {
        return "(" + v.x.ToString(CultureInfo.InvariantCulture) + ", " + v.y.ToString(CultureInfo.InvariantCulture) +
               ", " + v.z.ToString(CultureInfo.InvariantCulture) + ")";
    }

    // An avatar under the world, known to the controller manager.
    public static T Make<T>(long id, int kind, int x, int y, int direction, int height) where T : Controller, new() {
        var controller = Avatars.Make<T>(id, kind, x, y, new FSMState(), direction,
                                         CSPreLoadingBase.Sington.World.GetTransform());
        controller.Model.ModelHeight = height;
        ControllerManager.AddController(id, controller);
        return controller;
    }

    static TABLE.IntList Ints(params int[] values) {
        var list = new TABLE.IntList();
        foreach (int value in values) list.list.Add(value);
        return list;
    }

    static CSSkillEffect Stage(int stage) { return skill.dic[0].Item(stage).mList[0]; }

    // A flash on the caster drawn from its right-facing atlas, then a hit with its sound on the target.
    static void Cast() {
        caster = Make<PlayerController>(1, EAvatarType.Player, 3, 1, CSDirection.Left, 60);
        target = Make<PlayerController>(2, EAvatarType.Player, 8, 1, CSDirection.Right, 60);
        SkillEffectTableManager.Instance.AddTables(10, new TABLE.SKILLEFFECT {
            id = 10, model = 500, modelframelist = Ints(1), scale = 150, frame = 4, zhenlv = 10, delay = 50,
            xuanzhuan = 8, model2 = 600, frame2 = 4, zhenlv2 = 10, delay2 = 50, hitAudio = 7
        });
        AudioTableManager.Instance.AddTables(
            7, new TABLE.AUDIO { id = 7, type = EAudioType.SkillEffect, volume = 100, resourcePath = "hit" });
        skill = CSSkillBehaviour.Binding(10, null, caster.transform.Owner, caster);
        castAt = Time.Now;
        skill.Play(0, caster, target);

        var flash = Stage(CSSkillEffectMultiGroup.Start);
        Test.Report("attack " + Seconds(caster.AttackActionTime()));
        Test.Report("flash at " + Triple(flash.Go.GetTransform().LocalScale) + " from " +
                    flash.Animation.Sprite.getAtlas.Owner.Name);
        watch = new SceneObject("watch").AttachComponent<SkillWatch>();
    }

    // Called each frame by the watch: each change of the stages, once, with its time since the cast.
    public static void Watch() {
        if (skill == null) return;
        var flash = Stage(CSSkillEffectMultiGroup.Start);
        var hit = Stage(CSSkillEffectMultiGroup.End);
        float since = Time.Now - castAt;
        watch.Once("flash begins", flash.Animation.FrameAni.onStart == null, since);
        watch.Once("hit shows", hit.Go.ActiveSelf, since);
        watch.Once("hit sounds", CSAudioMgr.Instance.GetAudioNum("hit") > 0, since);
        if (hit.Go.ActiveSelf && !watch.placed) {
            watch.placed = true;
            Vector3 offset = hit.Go.GetTransform().Position - target.getRealPosition2();
            Test.Report("hit at the target " + Triple(new Vector3(offset.x, offset.y, 0)));
        }
    }

    // The effect template that the pooled effects clone, as the game registers it.
    static void RegisterEffectBase() {
        var effectBase = new SceneObject("effectBase");
        effectBase.SetActive(false);
        CSGameManager.Instance.AddDicData("effectBase", effectBase);
    }

    static void AddEffect(int id, string name, int loop, int height, int posZ) {
        EffectTableManager.Instance.AddTables(id, new TABLE.EFFECT {
            id = id, name = name, resourceType = ResourceType.Effect, speed = 10, loop = loop, height = height,
            posZ = posZ
        });
    }

    static SceneEffect reused;

    // A looping effect sent back to its pool before its atlas came, and taken out again for another effect.
    static void Recycle() {
        RegisterEffectBase();
        AddEffect(1, "fire", 1, 0, -30000);
        AddEffect(2, "ice", 0, 0, -30000);
        var anchor = CSPreLoadingBase.Sington.OtherAnchor;
        var fire = CSSceneEffectMgr.GetPlay(1, anchor, 2, 1, () => Test.Report("fire built"), true, true);
        fire.Recycle();
        reused = CSSceneEffectMgr.GetPlay(2, anchor, 5, 1, () => Test.Report("ice built"), true, true);
        Test.Report("the same object " + (reused == fire));
    }

    static void ReportReused() {
        var atlas = reused.mSprite.Atlas;
        Test.Report("showing " + atlas.Records[0].name + " of " + atlas.Records.Count + ", pooled " +
                    (reused.PoolItem != null));
    }

    static void Music() { CSAudioMgr.Instance.PlayLoginBGM(0.8f); }

    static CSAudio Monster(bool isMainPlayer) {
        return CSAudioMgr.Instance.Play(EAudioType.Monster, isMainPlayer, "hit", 0, 1, false, true, false, false, 0);
    }

    // Six monsters hit at once: the sixth copy is refused unless it is the main player's.
    static void Crowd() {
        int played = 0;
        for (int i = 0; i < 5; ++i) played += Monster(false) != null ? 1 : 0;
        Test.Report("played " + played + ", a sixth " + (Monster(false) != null) + ", the main player's " +
                    (Monster(true) != null));
    }

    static void Crowded() { Test.Report("copies " + CSAudioMgr.Instance.GetAudioNum("hit")); }

    // The four stages of one skill between two avatars, with the flight set out a cell ahead of the caster.
    static void StageKinds() {
        caster = Make<PlayerController>(1, EAvatarType.Player, 3, 1, CSDirection.Right, 0);
        target = Make<PlayerController>(2, EAvatarType.Player, 10, 1, CSDirection.Left, 0);
        SkillEffectTableManager.Instance.AddTables(60, new TABLE.SKILLEFFECT {
            id = 60, model = 500, frame = 40, cengji = 2, xuanzhuan = 8, model3 = 700, frame3 = 4, cengji3 = 2,
            xuanzhuan3 = 8, model2 = 600, frame2 = 40, cengji2 = 2, xuanzhuan2 = 8, model4 = 800, frame4 = 40,
            cengji4 = 1, xuanzhuan4 = 8
        });
        var ahead = new Engine.Dictionary<int, TABLE.SKILLDIRECTION>();
        ahead[CSDirection.None] = new TABLE.SKILLDIRECTION { posList = Ints(10000 + CellWidth, 10000) };
        SkillDirectionTableManager.Instance.modelDic[700] = ahead;
        CSSkillBehaviour.Binding(60, null, caster.transform.Owner, caster).Play(0, caster, target);
    }

    static CSSkillBehaviour Flash(Controller on, int id, int model, int layer, int depth) {
        SkillEffectTableManager.Instance.AddTables(
            id, new TABLE.SKILLEFFECT { id = id, model = model, frame = 40, cengji = depth, xuanzhuan = 8, layer = layer });
        var parent = new SceneObject("skill " + id);
        parent.GetTransform().SetParent(on.transform, false);
        var bound = CSSkillBehaviour.Binding(id, null, parent, on);
        bound.Play(0, on, null);
        return bound;
    }

    // A glow drawn additively over a plate drawn normally, on one avatar.
    static void Additive() {
        caster = Make<PlayerController>(1, EAvatarType.Player, 3, 1, CSDirection.Down, 0);
        Flash(caster, 70, 501, SkillEffectLayer.Normal, 1);
        Flash(caster, 71, 500, SkillEffectLayer.Overly, 2);
    }

    // An aura drawn for a height of 20 on an avatar 40 high.
    static void Buff() {
        RegisterEffectBase();
        AddEffect(5, "aura", 0, 20, -1);
        target = Make<PlayerController>(2, EAvatarType.Player, 4, 1, CSDirection.Down, 40);
        buff = CSBuffEffectMgr.GetPlay(9, 5, target.transform, 0, target.Model.ModelHeight, null, true, true);
        Test.Report("buff " + buff.BuffId + " on " + buff.mParent.Owner.Name);
    }

    static BuffEffect buff;

    static void BuffScale() { Test.Report("buff scaled " + Triple(buff.transform.LocalScale)); }

    // A border of posts round the area (2, 1)-(8, 3), one every cell.
    static void SafeArea() {
        RegisterEffectBase();
        AddEffect(7, "post", 0, 0, -30000);
        SafeAreaNewTableManager.Instance.AddTables(1, new TABLE.SAFEAREANEW {
            id = 1, x1 = 2, y1 = 1, x2 = 8, y2 = 1, x3 = 8, y3 = 3, x4 = 2, y4 = 3, effectid = 7, distance = CellWidth
        });
        CSSafeAreaEffectMgr.Play(1);
        // Drawn once: a second call adds nothing.
        CSSafeAreaEffectMgr.Play(1);
    }

    static void Posts() { Test.Report("posts " + CSPreLoadingBase.Sington.OtherAnchor.ChildCount); }

    // A damage number as the game's template makes it: the effect, and its label on the child "label".
    public static UIActorHurtEffect Number(Transform parent, Widgets.UIAtlas digits) {
        var number = new SceneObject("number");
        number.GetTransform().SetParent(parent, false);
        var label = Avatars.Part(number, "label").AttachComponent<CSAtlasLabel>();
        label.mType = ThrowTextType.NormalDamage;
        label.Atlas = digits;
        var effect = number.AttachComponent<UIActorHurtEffect>();
        CSHeadMain.hurtCloneList.Add(effect);
        return effect;
    }

    // The world counts in pixels: numbers drift 100 times as far a second as the built-in steps say.
    public static void PixelDrift() {
        UIActorHurtEffect.Vector3Right = new Vector3(30, 20, 0);
        UIActorHurtEffect.Vector3Left = new Vector3(-30, 20, 0);
        UIActorHurtEffect.Vector3Up = new Vector3(0, 9, 0);
    }

    // "123" over an avatar, rising to the right.
    static void Damage() {
        PixelDrift();
        target = Make<PlayerController>(2, EAvatarType.Player, 4, 1, CSDirection.Down, 40);
        var number = Number(CSPreLoadingBase.Sington.World.GetTransform(),
                            CSGameManager.Instance.GetStaticAtlas("digits"));
        // Over the avatar, at its depth.
        number.GetTransform().Position = target.transform.Position;
        number.HurtLb.Text = "123";
        number.Init(3, 0);
        Test.Report("number at " + Triple(number.GetTransform().Position - target.transform.Position));
    }

    static Battle battle;

    static void StartBattle() {
        battle = new SceneObject("battle").AttachComponent<Battle>();
        battle.Begin();
    }


    static void ReportBattle() { battle.Report(); }
}

// Reports what the skill shows, once per change.
class SkillWatch : Component {
    // A script component's constructor does not run: its fields start empty.
    public bool placed;
    System.Collections.Generic.HashSet<string> seen;

    public void Once(string what, bool now, float since) {
        if (seen == null) seen = new System.Collections.Generic.HashSet<string>();
        if (now && seen.Add(what)) Test.Report(what + " at " + SkillShow.Seconds(since));
    }

    void OnFrame() { SkillShow.Watch(); }
}

// Fifty monsters cast a flash, a hit and a second hit at each other, 50 times a second in turn, so that each casts
// once a second, after its last skill has ended; and 100 damage numbers a second rise over them, from a pool of
// number objects that grows only while none is free.
class Battle : Component {
    const int Casters = 50;
    const float SkillsPerSecond = 50;
    const float NumbersPerSecond = 100;

    // What each frame touches is looked up once: a wrapper made afresh for each use would only be garbage.
    System.Collections.Generic.List<Controller> casters;
    System.Collections.Generic.List<CSSkillBehaviour> skills;
    System.Collections.Generic.List<PXBaseFrame> flashes;
    System.Collections.Generic.List<PXBaseFrame> hits;
    System.Collections.Generic.List<Vector3> spots;
    System.Collections.Generic.List<UIActorHurtEffect> numbers;
    System.Collections.Generic.List<Transform> numberPlaces;
    System.Collections.Generic.List<CSAtlasLabel> labels;
    Widgets.UIAtlas digits;
    Transform world;
    float start;
    long casts;
    long shown;
    long flashesBegun;
    long hitsBegun;

    public void Begin() {
        casters = new System.Collections.Generic.List<Controller>();
        skills = new System.Collections.Generic.List<CSSkillBehaviour>();
        flashes = new System.Collections.Generic.List<PXBaseFrame>();
        hits = new System.Collections.Generic.List<PXBaseFrame>();
        spots = new System.Collections.Generic.List<Vector3>();
        numbers = new System.Collections.Generic.List<UIActorHurtEffect>();
        numberPlaces = new System.Collections.Generic.List<Transform>();
        labels = new System.Collections.Generic.List<CSAtlasLabel>();
        SkillShow.PixelDrift();
        digits = CSGameManager.Instance.GetStaticAtlas("digits");
        world = CSPreLoadingBase.Sington.World.GetTransform();
        SkillEffectTableManager.Instance.AddTables(1, new TABLE.SKILLEFFECT {
            id = 1, model = 500, frame = 4, delay = 50, model2 = 600, frame2 = 4, delay2 = 50, model4 = 600,
            frame4 = 4, delay4 = 80
        });
        for (int i = 0; i < Casters; ++i) {
            var monster = SkillShow.Make<MonsterController>(100 + i, EAvatarType.Monster, i % 17, i / 17, i % 8, 60);
            var skill = CSSkillBehaviour.Binding(1, null, monster.transform.Owner, monster);
            var group = skill.dic[0];
            casters.Add(monster);
            skills.Add(skill);
            flashes.Add(group.Item(CSSkillEffectMultiGroup.Start).mList[0].Animation.FrameAni);
            hits.Add(group.Item(CSSkillEffectMultiGroup.End).mList[0].Animation.FrameAni);
            spots.Add(monster.transform.Position);
        }
        start = Time.Now;
        Test.Report("battle of " + casters.Count);
    }

    int FreeNumber() {
        for (int i = 0; i < numbers.Count; ++i) {
            if (!numbers[i].IsPlaying) return i;
        }
        var made = SkillShow.Number(world, digits);
        numbers.Add(made);
        numberPlaces.Add(made.GetTransform());
        labels.Add(made.HurtLb);
        return numbers.Count - 1;
    }

    void OnFrame() {
        float since = Time.Now - start;
        for (; casts < since * SkillsPerSecond; ++casts) {
            int i = (int)(casts % Casters);
            // Whether the last cast of this skill got as far as its flash and its hit.
            if (flashes[i].onStart == null) ++flashesBegun;
            if (hits[i].onStart == null) ++hitsBegun;
            skills[i].Play(0, casters[i], casters[(i + 1) % Casters]);
        }
        for (; shown < since * NumbersPerSecond; ++shown) {
            int free = FreeNumber();
            numberPlaces[free].Position = spots[(int)(shown % Casters)];
            labels[free].Text = (shown % 1000).ToString(CultureInfo.InvariantCulture);
            numbers[free].Init((int)(shown % 8), 0);
        }
    }

    public void Report() {
        Test.Report("cast " + casts + ", began " + flashesBegun + " flashes and " + hitsBegun + " hits; numbers " +
                    shown + " on " + numbers.Count + " objects");
    }
}
