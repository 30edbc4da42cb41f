using Engine;

// A hit on a monster: the player turns to it, a damage number rises over it (the client's UIActorHurtEffect over a
// CSAtlasLabel of the packed digits atlas, ResourceRes/digits) and a sound plays. The number ends by itself and its
// object is destroyed then.
public class Combat {
    /// Over the monster's cell, in the map's pixels.
    const float NumberHeight = 50;

    Widgets.UIAtlas digits;
    readonly System.Random damage = new System.Random(7);

    public int Hits;
    public int NumbersShown;

    /// Whether the digits have come, so that a hit can show its number.
    public bool Ready { get { return digits != null; } }

    public void Load() {
        CSResoureAsset.LoadAsync("digits", "digits", ResourceType.ResourceRes, OnDigitsLoaded);
    }

    /// The player hits the monster, and the damage done. Until the digits have come it shows no number.
    public int Hit(Avatar player, Avatar monster) {
        ++Hits;
        player.model.setDirection(monster.root.GetTransform().LocalPosition, player.controller.OldCell);
        int amount = damage.Next(10, 1000);
        if (digits != null) ShowNumber(monster, amount);
        Sounds.Play(EAudioType.Monster, "click", 0.8f, 60);
        Log.Info("sample: " + monster.shownName + " " + monster.controller.ID + " takes " + amount + " damage");
        return amount;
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
        label.SetColor(new Color(1, 0.35f, 0.2f));
        UIActorHurtEffect effect = number.AttachComponent<UIActorHurtEffect>();
        effect.SetAction(() => EngineObject.Destroy(number));
        // Drifting up and to the right, at once.
        effect.Init(3, 0);
        ++NumbersShown;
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

    /// The map's music, looping until the scene goes. It starts at its volume: a fade moves the volume towards the
    /// sound's fade target, which a new sound does not have.
    public static CSAudio PlayMusic(string name, float volume) {
        CSAudioMgr audio = SceneObject.FindComponentInScenes<CSAudioMgr>();
        CSAudio playing =
            audio != null ? audio.Play(EAudioType.BGM, true, name, 0, volume, true, false, false, true, 100) : null;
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
