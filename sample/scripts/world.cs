using System.Collections.Generic;
using Engine;

// The map: sets which map the client shows, has the scene loader take the client into the main scene, and then puts
// the player and the monsters of the game's own table on it. A click walks the player there; the camera follows.
public class World {
    public const int MapId = 1;
    public const string MapResName = "meadow";
    // The map's size in pixels, as its row of the map table gives it (content/tables/MapInfo.json).
    const int MapWidth = 3840;
    const int MapHeight = 1920;
    const long PlayerId = 1;
    // The player's parts. Bundles are named by model and motion alone, whatever their folder, so each part's model
    // number is its own.
    const int PlayerBody = 1;
    const int PlayerWeapon = 2;
    const int PlayerHair = 3;
    const string PlayerName = "旅人";

    public bool Entered;
    public string MapName { get { return MapResName; } }
    public Avatar Player;
    public Walker Walker;

    readonly OwnTables tables;
    readonly System.Collections.Generic.List<Avatar> monsters = new System.Collections.Generic.List<Avatar>();
    bool asked;
    Transform cameraParent;
    Vector2 cellOrigin;
    Vector2 cellStep;

    public World(OwnTables tables) {
        this.tables = tables;
    }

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
        if (!asked) return;
        if (!Entered) {
            CSGameState state = CSGame.Sington.CurrentState;
            if (state == null || state.State != GameState.MainScene) return;
            Entered = true;
            Populate();
        }
        if (Input.WasPointerReleased(0)) Click(Input.PointerPosition);
        if (Walker != null) Walker.Update();
        Follow();
    }

    public void End() {
        foreach (Avatar monster in monsters) monster.Remove();
        monsters.Clear();
        if (Player != null) Player.Remove();
        Player = null;
    }

    /// The cell under a point of the screen, in pixels.
    public CSCell CellAt(Vector2 screen) {
        Camera camera = CSPreLoadingBase.Sington.Camera;
        Vector3 world = camera.ScreenToWorldPoint(new Vector3(screen.x, screen.y, 0));
        int x = (int)System.Math.Round((world.x - cellOrigin.x) / cellStep.x);
        int y = (int)System.Math.Round((world.y - cellOrigin.y) / cellStep.y);
        return UtilityMain.GetCell(x, y);
    }

    /// Where a cell's centre is on the screen, in pixels.
    public Vector2 ScreenOf(int x, int y) {
        Vector2 world = UtilityMain.GetCellWorldPosition(x, y);
        Vector3 screen = CSPreLoadingBase.Sington.Camera.WorldToScreenPoint(new Vector3(world.x, world.y, 0));
        return new Vector2(screen.x, screen.y);
    }

    void Populate() {
        cellOrigin = UtilityMain.GetCellWorldPosition(0, 0);
        Vector2 next = UtilityMain.GetCellWorldPosition(1, 1);
        cellStep = new Vector2(next.x - cellOrigin.x, next.y - cellOrigin.y);
        Camera camera = CSPreLoadingBase.Sington.Camera;
        cameraParent = camera.GetTransform().Parent;
        CameraControl.isOpnen = true;
        camera.Owner.AttachComponent<CameraControl>();

        Json start = tables.Monsters.Item("start");
        Transform players = CSPreLoadingBase.Sington.PlayerAnchor;
        Player = new Avatar(new MainPlayerController(), PlayerId, EAvatarType.MainPlayer, "MainPlayer", PlayerName, players, PlayerBody, PlayerWeapon, PlayerHair);
        Player.PutOn(start.Item("x").AsInt(), start.Item("y").AsInt(), CSDirection.Down);
        Walker = new Walker(Player);
        PlaceMonsters();
        Follow();
        Log.Info("sample: the player stands on " + start.Item("x").AsInt() + "," + start.Item("y").AsInt());
    }

    void PlaceMonsters() {
        Json spawns = tables.Monsters.Find("spawns");
        if (spawns == null) return;
        Transform anchor = CSPreLoadingBase.Sington.MonsterAnchor;
        Json[] items = spawns.Items();
        for (int i = 0; i < items.Length; ++i) {
            Json spawn = items[i];
            Json kind = KindOf(spawn.Item("kind").AsInt());
            Avatar monster = new Avatar(new MonsterController(), spawn.Item("id").AsInt64(), EAvatarType.Monster,
                                        "Monster" + i, kind.FindText("name"), anchor, kind.Item("model").AsInt(), 0, 0);
            monster.PutOn(spawn.Item("x").AsInt(), spawn.Item("y").AsInt(), CSDirection.Down);
            monsters.Add(monster);
        }
        Log.Info("sample: " + items.Length + " monsters placed");
    }

    Json KindOf(int id) {
        foreach (Json kind in tables.Monsters.Item("kinds").Items()) {
            if (kind.Item("id").AsInt() == id) return kind;
        }
        throw new System.ArgumentException("no monster kind " + id + " in the table");
    }

    void Click(Vector2 screen) {
        CSCell cell = CellAt(screen);
        if (cell == null || Walker == null) return;
        Log.Info("sample: clicked cell " + cell.x + "," + cell.y);
        if (Walker.WalkTo(cell.x, cell.y)) PlayClick();
    }

    // The sound bundle Audio/click, through the client's pool of sounds.
    static void PlayClick() {
        CSAudioMgr audio = SceneObject.FindComponentInScenes<CSAudioMgr>();
        if (audio == null || audio.Play(EAudioType.UI, true, "click", 0, 1, false, false, false, false, 1) == null) {
            Log.Warning("sample: the click's sound was refused");
        }
    }

    // The camera's parent stands where the player does; the camera's clamp keeps the view on the map.
    void Follow() {
        if (Player == null || cameraParent == null) return;
        Vector3 at = Player.root.GetTransform().Position;
        Vector3 camera = cameraParent.Position;
        cameraParent.Position = new Vector3(at.x, at.y, camera.z);
        Player.Update();
        foreach (Avatar monster in monsters) monster.Update();
    }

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
