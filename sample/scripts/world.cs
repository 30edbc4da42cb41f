using Engine;

// The map: sets which map the client shows and has the scene loader take the client into the main scene.
public class World {
    public const int MapId = 1;
    public const string MapResName = "meadow";
    // The map's size in pixels, as its row of the map table gives it (content/tables/MapInfo.json).
    const int MapWidth = 3840;
    const int MapHeight = 1920;

    public bool Entered;
    public string MapName { get { return MapResName; } }

    bool asked;

    public void Enter() {
        CSTerrainData.mapResName = MapResName;
        CSScaleMapManager.mini_map_name = MapResName;
        CSTerrainData.mapID = MapId;
        UseMapSize();
        CSSceneLoadManager loader = SceneObject.FindComponentInScenes<CSSceneLoadManager>();
        loader.LoadScenePassEmptyScene("MainScene", true, true);
        asked = true;
        Log.Info("sample: entering map " + MapId);
    }

    public void Update() {
        if (!asked || Entered) return;
        CSGameState state = CSGame.Sington.CurrentState;
        if (state != null && state.State == GameState.MainScene) Entered = true;
    }

    public void End() {}

    // The scripts cannot load the map table through its manager yet, so they give the terrain the map's size as the
    // table's row would.
    static void UseMapSize() {
        CSTerrainData.mapWidth = MapWidth;
        CSTerrainData.mapHeight = MapHeight;
        CSTerrainData.TerrainColumns = (MapWidth + 511) / 512;
        CSTerrainData.TerrainRows = (MapHeight + 255) / 256;
        CSTerrainData.TerrainColumns512X256 = CSTerrainData.TerrainColumns;
        CSTerrainData.TerrainRows512X256 = CSTerrainData.TerrainRows;
        CSTerrainData.repairMapWidth = CSTerrainData.TerrainColumns * 512;
        CSTerrainData.repairMapHeight = CSTerrainData.TerrainRows * 256;
        CSTerrainData.repairHeight = CSTerrainData.repairMapHeight - MapHeight;
        CSTerrainData.SplitCell();
    }
}
