using Engine;

// A hit on a monster is a skill cast: the player turns to it and casts the skill of row 1 of the skill-effect table
// (content/tables/SkillEffect.json) through the client's CSSkillBehaviour. Its flash (the atlases
// Model/Skill/501_<facing>, drawn additively, mirrored for the facings on the left) shows on the player; when it has run
// the row's share of its time a bolt (Model/Skill/503_0) flies at the monster, and near its end the hit
// (Model/Skill/502_0) bursts on the monster, following it, and the client plays the row's hit sound (row 1 of the sound
// table, Audio/hit). When the hit lands a damage number rises over the monster (the client's
// UIActorHurtEffect over a CSAtlasLabel of the packed digits atlas, ResourceRes/digits) and a buff's aura (row 1 of the
// effect table, Model/Effect/aura) shows on it, scaled to its height, until the row's destroy time ends it.
public class Combat {
    /// Over the monster's cell, in the map's pixels.
    const float NumberHeight = 50;
    /// The rows of the skill-effect and effect tables.
    const int SkillEffectId = 1;
    const int BuffId = 1;
    const int BuffEffectId = 1;
    /// The effects' objects are copies of this template, which the client looks up by name.
    const string EffectTemplate = "effectBase";

    Widgets.UIAtlas digits;
    CSSkillBehaviour skill;
    SceneObject template;
    readonly System.Random damage = new System.Random(7);

    /// The monster that the cast under way will hit, and the damage it will do.
    Avatar aimedAt;
    int pendingAmount;

    public int Hits;
    public int HitsLanded;
    public int NumbersShown;
    public int BuffsShown;
    /// The monster that the last hit landed on.
    public Avatar LastStruck;
    /// Told the monster and the damage as each hit lands.
    public System.Action<Avatar, int> onLanded;

    /// Whether the digits have come, so that a hit can show its number.
    public bool Ready { get { return digits != null; } }
    /// Whether the cast is under way: cast, and its hit not landed yet.
    public bool Casting { get { return aimedAt != null; } }
    /// Whether a stage of the skill shows now.
    public bool FlashShows { get { return Shows(CSSkillEffectMultiGroup.Start); } }
    public bool BoltShows { get { return Shows(CSSkillEffectMultiGroup.Move); } }
    public bool HitShows { get { return Shows(CSSkillEffectMultiGroup.End); } }
    /// Where in the world the hit's stage is: it follows the monster while it shows.
    public Vector3 HitPosition {
        get {
            SceneObject hit = StageObject(CSSkillEffectMultiGroup.End);
            return hit != null ? hit.GetTransform().Position : new Vector3(0, 0, 0);
        }
    }

    /// Binds the skill to the player, on each map anew; the digits and the effects' atlases load as they are needed.
    public void Load(Avatar player) {
        CSResoureAsset.LoadAsync("digits", "digits", ResourceType.ResourceRes, OnDigitsLoaded);
        skill = CSSkillBehaviour.Binding(SkillEffectId, null, player.root, player.controller);
        if (skill == null) Log.Warning("sample: the skill-effect table has no row " + SkillEffectId);
        aimedAt = null;
        if (template != null) return;
        template = new SceneObject(EffectTemplate);
        template.SetActive(false);
        template.KeepAcrossScenes();
        CSGameManager.Instance.AddDicData(EffectTemplate, template);
    }

    /// The effects' template outlives the scenes, and would outlive the scripts too: it goes with them.
    public void End() {
        if (template != null) EngineObject.Destroy(template);
        template = null;
    }

    /// The player casts at the monster; gives the damage that the hit will do. Without the skill it lands at once.
    public int Hit(Avatar player, Avatar monster) {
        ++Hits;
        player.model.setDirection(monster.root.GetTransform().LocalPosition, player.controller.OldCell);
        int amount = damage.Next(10, 1000);
        // A cast before the last one's hit has landed takes its place.
        aimedAt = monster;
        pendingAmount = amount;
        if (skill != null) skill.Play(0, player.controller, monster.controller);
        else Land();
        Log.Info("sample: the player casts at " + monster.shownName + " " + monster.controller.ID);
        return amount;
    }

    /// Once a frame: the hit has landed once its stage shows.
    public void Update() {
        if (aimedAt != null && HitShows) Land();
    }

    void Land() {
        Avatar monster = aimedAt;
        aimedAt = null;
        ++HitsLanded;
        LastStruck = monster;
        if (digits != null) ShowNumber(monster, pendingAmount);
        ShowBuff(monster);
        Log.Info("sample: " + monster.shownName + " " + monster.controller.ID + " takes " + pendingAmount + " damage");
        if (onLanded != null) onLanded(monster, pendingAmount);
    }

    bool Shows(int stage) {
        SceneObject shown = StageObject(stage);
        return shown != null && shown.ActiveSelf;
    }

    // The object of a stage of the skill's one step, which the client shows while the stage plays; null without one.
    SceneObject StageObject(int stage) {
        if (skill == null || skill.dic == null) return null;
        CSSkillEffectMultiGroup group;
        if (!skill.dic.TryGetValue(0, out group) || group == null) return null;
        CSBetterList<CSSkillEffect> effects = group.Item(stage).mList;
        return effects.Count > 0 ? effects[0].Go : null;
    }

    void ShowNumber(Avatar monster, int amount) {
        SceneObject number = new SceneObject("Damage");
        number.GetTransform().SetParent(monster.root.GetTransform(), false);
        number.GetTransform().LocalPosition = new Vector3(0, NumberHeight, -2);
        SceneObject labelObject = new SceneObject("label");
        labelObject.GetTransform().SetParent(number.GetTransform(), false);
        CSAtlasLabel label = labelObject.AttachComponent<CSAtlasLabel>();
        label.mType = ThrowTextType.NormalDamage;
        label.Atlas = digits;
        label.Text = amount.ToString();
        labelObject.FindComponent<MeshRenderer>().SortingOrder = Avatar.NameSortingOrder + 1;
        // The effect's fade tints the label white at its alpha each step: the digits' colours are the atlas's own.
        UIActorHurtEffect effect = number.AttachComponent<UIActorHurtEffect>();
        effect.SetAction(() => EngineObject.Destroy(number));
        // Drifting up and to the right, at once.
        effect.Init(3, 0);
        ++NumbersShown;
    }

    // The aura is drawn for the height of the effect row; the client scales it to the monster's.
    void ShowBuff(Avatar monster) {
        BuffEffect buff = CSBuffEffectMgr.GetPlay(BuffId, BuffEffectId, monster.root.GetTransform(), 0,
                                                  monster.model.ModelHeight, null, true, true);
        if (buff == null) {
            Log.Warning("sample: no buff effect " + BuffEffectId);
            return;
        }
        ++BuffsShown;
    }

    void OnDigitsLoaded(CSResoureAsset loaded) {
        SceneObject template = loaded.Get<SceneObject>();
        digits = template != null ? template.FindComponent<Widgets.UIAtlas>() : null;
        if (digits == null) Log.Warning("sample: no digits atlas in ResourceRes/digits");
    }
}

// The client's pool of sounds: a sound bundle Audio/<name> a time, at a volume from 0 to 1 and a pitch in percent.
public static class Sounds {
    /// How many times each sound has started.
    public static readonly System.Collections.Generic.Dictionary<string, int> Played =
        new System.Collections.Generic.Dictionary<string, int>();

    public static CSAudio Play(int type, string name, float volume, int pitch) {
        CSAudioMgr audio = SceneObject.FindComponentInScenes<CSAudioMgr>();
        CSAudio playing =
            audio != null ? audio.Play(type, true, name, 0, volume, false, false, false, false, pitch) : null;
        Count(name, playing);
        return playing;
    }

    /// The map's music, looping until the scene goes. It fades in from silence: each second it comes `fadeRate` of
    /// the way that is left to its volume.
    public static CSAudio PlayMusic(string name, float volume, float fadeRate) {
        CSAudioMgr audio = SceneObject.FindComponentInScenes<CSAudioMgr>();
        CSAudio playing = audio != null
                              ? audio.Play(EAudioType.BGM, true, name, fadeRate, volume, true, false, false, true, 100)
                              : null;
        Count(name, playing);
        return playing;
    }

    static void Count(string name, CSAudio playing) {
        if (playing == null) {
            Log.Warning("sample: the sound " + name + " was refused");
            return;
        }
        int count;
        Played.TryGetValue(name, out count);
        Played[name] = count + 1;
    }
}
