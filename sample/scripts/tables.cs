using Engine;

// The tables, before the map: the client's own, each a file Table/<name>.bytes of all its rows that its manager
// indexes (content/tables/*.json packed by tools/pack.py), and the game's own data, a JSON text in a bundle of its own
// (content/data/monsters.json), read through the resource manager like any other resource.
public class Tables {
    // The client's tables that the sample uses: the map's size, the monsters' names and models, the player's parts,
    // the bag's items; for the skill, its stages, its sounds, and the effects of the buff and of the safe area's
    // border with the area itself.
    static readonly string[] ClientTables = {
        "MapInfo", "MonsterInfo", "Model", "Item", "SkillEffect", "Audio", "Effect", "SafeAreaNew"
    };

    public bool Failed;
    public string Error = "";
    /// Where the player starts and where the monsters and the other players stand.
    public Json Placing;

    bool clientTablesLoaded;

    public bool Done { get { return clientTablesLoaded && Placing != null; } }

    public void Load() {
        TableLoaderMain loader = TableLoaderMain.Instance;
        loader.onLoadAllTable += OnClientTablesLoaded;
        MapInfoTableManager.Instance.OnLoad(ClientTables[0]);
        MonsterInfoTableManager.Instance.OnLoad(ClientTables[1]);
        ModelTableManager.Instance.OnLoad(ClientTables[2]);
        ItemTableManager.Instance.OnLoad(ClientTables[3]);
        SkillEffectTableManager.Instance.OnLoad(ClientTables[4]);
        AudioTableManager.Instance.OnLoad(ClientTables[5]);
        EffectTableManager.Instance.OnLoad(ClientTables[6]);
        SafeAreaNewTableManager.Instance.OnLoad(ClientTables[7]);
        // Every table has been asked for: the loader tells once they have all come.
        loader.IsStartCalculate = true;
        CSResourceManager.Singleton.AddQueue("monsters", ResourceType.ResourceRes, OnOwnDataLoaded,
                                             ResourceAssistType.UI);
    }

    /// The name and the body model of a kind of monster, from its row of the monster table.
    public static string MonsterName(int kind) {
        TABLE.MONSTERINFO row = MonsterInfoTableManager.Instance[kind];
        if (row == null) throw new System.ArgumentException("no monster " + kind + " in the monster table");
        return row.name;
    }

    public static int MonsterModel(int kind) {
        return MonsterInfoTableManager.GetModelID(kind, 0);
    }

    /// A player's parts from its row of the model table: body, weapon (modelID1) and hair.
    public static TABLE.MODEL PlayerModel(int model) {
        TABLE.MODEL row = ModelTableManager.Instance[model];
        if (row == null) throw new System.ArgumentException("no model " + model + " in the model table");
        return row;
    }

    void OnClientTablesLoaded() {
        Log.Info("sample: the client's tables loaded: " + MapInfoTableManager.Instance.Dic.Count + " maps, " +
                 MonsterInfoTableManager.Instance.Dic.Count + " monsters, " + ModelTableManager.Instance.Dic.Count +
                 " models, " + ItemTableManager.Instance.Dic.Count + " items, " +
                 SkillEffectTableManager.Instance.Dic.Count + " skill effects, " +
                 AudioTableManager.Instance.Dic.Count + " sounds, " + EffectTableManager.Instance.Dic.Count +
                 " effects, " + SafeAreaNewTableManager.Instance.Dic.Count + " safe areas");
        if (MapInfoTableManager.Instance[World.MapId] == null) {
            Fail("the map table has no row " + World.MapId);
            return;
        }
        clientTablesLoaded = true;
    }

    void OnOwnDataLoaded(CSResource resource) {
        TextAsset text = resource.MirrorObj as TextAsset;
        if (text == null) {
            Fail("the data bundle 'monsters' holds no text: " + resource.error);
            return;
        }
        Json placing = Json.TryParse(text.Text);
        if (placing == null || placing.Find("spawns") == null || placing.Find("start") == null) {
            Fail("the data 'monsters' is not the JSON it should be");
            return;
        }
        Placing = placing;
        Log.Info("sample: " + placing["spawns"].Count + " monster spawns loaded");
    }

    void Fail(string error) {
        Failed = true;
        Error = error;
    }
}
