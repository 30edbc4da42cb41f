using Engine;

// The game's own data, a JSON text in a bundle of its own (data/monsters.json in the sample's content), read through
// the resource manager like any other resource.
public class OwnTables {
    public bool Done;
    public bool Failed;
    public string Error = "";
    public Json Monsters;

    public void Load() {
        CSResourceManager.Singleton.AddQueue("monsters", ResourceType.ResourceRes, OnLoaded, ResourceAssistType.UI);
    }

    void OnLoaded(CSResource resource) {
        TextAsset text = resource.MirrorObj as TextAsset;
        if (text == null) {
            Failed = true;
            Error = "the data bundle 'monsters' holds no text: " + resource.error;
            return;
        }
        Monsters = Json.TryParse(text.Text);
        if (Monsters == null || Monsters.Find("kinds") == null) {
            Failed = true;
            Error = "the data 'monsters' is not the JSON it should be";
            return;
        }
        Log.Info("sample: " + Monsters.Item("kinds").Count + " kinds of monster loaded");
        Done = true;
    }
}
