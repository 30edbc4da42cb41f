using Engine;

// The map: sets which map the client shows (its size comes from the map table's row), has the scene loader take the
// client into the main scene, and then puts the player, the monsters and the other players on it. A click walks the
// player there and the camera follows; the others walk where the game server says (Messages.cs). The scene loader
// also takes the client from one map to another (ChangeMap), and the game server sends visitors that come and go.
public class World {
    /// The map that the game starts on, and a second one that a map change takes it to.
    public const int MapId = 1;
    public const string MapResName = "meadow";
    public const int SecondMapId = 2;
    public const string SecondMapResName = "hollow";
    public const long PlayerId = 1;
    /// The player's row of the model table.
    const int PlayerModel = 1;
    const string PlayerName = "旅人";
    /// Milliseconds a cell for those that the server moves: it moves them a cell every half second.
    const int OthersStepMilliseconds = 400;
    /// An eight-second loop, the sound bundle Audio/ambient, which fades in as the map comes.
    const string Music = "ambient";
    const float MusicFadeRate = 1.5f;
    /// The row of the safe-area table round the start, whose border the client draws on the map.
    const int SafeAreaId = 1;

    public bool Entered;
    /// From a map change until the new map is there, when everyone is put on it again.
    public bool Changing { get { return changing; } }
    public string MapName { get { return mapResName; } }
    public Avatar Player;
    public Walker Walker;
    /// The avatars that the server moves, by id.
    public readonly System.Collections.Generic.Dictionary<long, Avatar> Others =
        new System.Collections.Generic.Dictionary<long, Avatar>();
    /// Told who says what, in which colour, for the chat list.
    public System.Action<string, string, string> onChat;
    /// Told each cell that the player steps into, and the one it left.
    public System.Action<CSCell, CSCell> onPlayerStep;

    public readonly Combat Combat = new Combat();

    readonly Json placing;
    int mapId = MapId;
    string mapResName = MapResName;
    bool asked;
    bool changing;
    bool sawChange;
    Transform cameraParent;
    Vector2 cellOrigin;
    Vector2 cellStep;

    public World(Json placing) {
        this.placing = placing;
        Combat.onLanded = OnHitLanded;
    }

    public void Enter() {
        SetMap(mapId, mapResName);
        CSSceneLoadManager loader = SceneObject.FindComponentInScenes<CSSceneLoadManager>();
        loader.LoadScenePassEmptyScene("MainScene", true, true);
        asked = true;
        Log.Info("sample: entering map " + mapId);
    }

    /// Takes the client to another map of the map table, as a portal would: everyone leaves this one, the scene loader
    /// switches the terrain, and once the new map is there the player, the monsters and the other players are put on
    /// it. False while a change is under way or before the first map.
    public bool ChangeMap(int id, string resName) {
        if (!Entered || changing) return false;
        RemoveEveryone();
        SetMap(id, resName);
        changing = true;
        sawChange = false;
        CSSceneLoadManager loader = SceneObject.FindComponentInScenes<CSSceneLoadManager>();
        loader.LoadScenePassEmptyScene("MainScene", false, false);
        Log.Info("sample: changing to map " + id + ", " + resName);
        return true;
    }

    public void Update() {
        if (!asked) return;
        if (!Entered) {
            CSGameState state = CSGame.Sington.CurrentState;
            if (state == null || state.State != GameState.MainScene) return;
            Entered = true;
            Populate();
        }
        if (changing && !ChangeEnded()) return;
        if (Input.WasPointerReleased(0)) Click(Input.PointerPosition);
        Combat.Update();
        Follow();
    }

    public void End() {
        RemoveEveryone();
        Combat.End();
    }

    void RemoveEveryone() {
        foreach (Avatar other in Others.Values) other.Remove();
        Others.Clear();
        Visitors.Clear();
        if (Player != null) Player.Remove();
        Player = null;
        Walker = null;
    }

    void SetMap(int id, string resName) {
        mapId = id;
        mapResName = resName;
        CSTerrainData.mapResName = resName;
        CSScaleMapManager.mini_map_name = resName;
        CSTerrainData.mapID = id;
    }

    // The loader marks the resources as changing scene while it switches; once that is over and the new terrain is
    // there, the map is peopled again.
    bool ChangeEnded() {
        bool switching = CSResourceManager.Singleton.IsChangingScene;
        if (switching) sawChange = true;
        if (!sawChange || switching || !CSScaleMapManager.IsTerrainDataLoaded) return false;
        changing = false;
        Populate();
        Log.Info("sample: arrived on map " + mapId + ", " + mapResName);
        return true;
    }

    /// The players that the server has sent since the map was entered, by id, until they leave.
    public readonly System.Collections.Generic.Dictionary<long, Avatar> Visitors =
        new System.Collections.Generic.Dictionary<long, Avatar>();

    /// A visitor comes onto the map or leaves it; one already there, or gone, is left as it is.
    public void OnVisit(Visit visit) {
        if (!Entered || changing) return;
        Avatar there;
        bool known = Visitors.TryGetValue(visit.id, out there);
        if (visit.leaves) {
            if (!known) return;
            Visitors.Remove(visit.id);
            Others.Remove(visit.id);
            there.Remove();
            return;
        }
        if (known || Others.ContainsKey(visit.id)) return;
        TABLE.MODEL parts = Tables.PlayerModel(PlayerModel);
        Avatar visitor = new Avatar(new PlayerController(), new PlayerModelLoad(), visit.id, EAvatarType.Player,
                                    "Visitor" + visit.id, visit.name, CSPreLoadingBase.Sington.PlayerAnchor,
                                    parts.modelID, parts.modelID1, parts.hair);
        PutOther(visitor, visit.x, visit.y);
        Visitors[visit.id] = visitor;
    }

    /// With the connection gone the server forgets whom it sent: they leave the map.
    public void OnConnectionLost() {
        foreach (Avatar visitor in Visitors.Values) {
            Others.Remove(visitor.controller.ID);
            visitor.Remove();
        }
        Visitors.Clear();
    }

    /// A move of the server: the controller of that id walks there, or stands there at once if it is far.
    public void OnServerMove(move.ObjectMoveResponse moved) {
        ++ServerMoves;
        ControllerManager.ObjectMoveResponse(moved);
    }

    public int ServerMoves;

    /// How many block pictures of the terrain the client has loaded: it streams those around the view after each
    /// step of the player.
    public int LoadedTerrainBlocks() {
        int loaded = 0;
        foreach (string path in CSResourceManager.Singleton.LoadedQueue.Keys) {
            if (path.Contains("Scene/" + mapResName + "/")) ++loaded;
        }
        return loaded;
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
        // The camera stays from one map to the next, and its clamp with it.
        if (camera.Owner.FindComponent<CameraControl>() == null) camera.Owner.AttachComponent<CameraControl>();

        Json start = placing["start"];
        TABLE.MODEL parts = Tables.PlayerModel(PlayerModel);
        Player = new Avatar(new MainPlayerController(), new MainPlayerModelLoad(), PlayerId, EAvatarType.MainPlayer,
                            "MainPlayer", PlayerName, CSPreLoadingBase.Sington.PlayerAnchor, parts.modelID,
                            parts.modelID1, parts.hair);
        Player.PutOn(start["x"].AsInt(), start["y"].AsInt(), CSDirection.Down);
        // The controller streams the terrain after each step; before the first, the blocks round the start.
        CSTerrain.Instance.refreshDisplayMeshCoord(Player.controller.OldCell);
        Walker = new Walker(Player, OnPlayerStep);
        Walker.onArrived = OnArrived;
        PlaceMonsters();
        PlacePlayers();
        Combat.Load(Player);
        CSSafeAreaEffectMgr.Play(SafeAreaId);
        Sounds.PlayMusic(Music, 0.35f, MusicFadeRate);
        Follow();
        Log.Info("sample: the player stands on " + start["x"].AsInt() + "," + start["y"].AsInt());
    }

    void PlaceMonsters() {
        Transform anchor = CSPreLoadingBase.Sington.MonsterAnchor;
        Json[] spawns = placing["spawns"].Items();
        for (int i = 0; i < spawns.Length; ++i) {
            Json spawn = spawns[i];
            int kind = spawn["monster"].AsInt();
            Avatar monster = new Avatar(new MonsterController(), new MonsterModelLoad(), spawn["id"].AsInt64(),
                                        EAvatarType.Monster, "Monster" + i, Tables.MonsterName(kind), anchor,
                                        Tables.MonsterModel(kind), 0, 0);
            PutOther(monster, spawn["x"].AsInt(), spawn["y"].AsInt());
        }
        Log.Info("sample: " + spawns.Length + " monsters placed");
    }

    void PlacePlayers() {
        Json players = placing.Find("players");
        if (players == null) return;
        Transform anchor = CSPreLoadingBase.Sington.PlayerAnchor;
        foreach (Json player in players.Items()) {
            TABLE.MODEL parts = Tables.PlayerModel(player["model"].AsInt());
            Avatar other = new Avatar(new PlayerController(), new PlayerModelLoad(), player["id"].AsInt64(),
                                      EAvatarType.Player, "Player" + player["id"].AsInt64(),
                                      player.FindText("name"), anchor, parts.modelID, parts.modelID1, parts.hair);
            PutOther(other, player["x"].AsInt(), player["y"].AsInt());
        }
    }

    // Someone the server moves: once its controller stands still away from the server's cell, it asks to walk there.
    void PutOther(Avatar other, int x, int y) {
        Controller controller = other.controller;
        controller.InitStepTime(OthersStepMilliseconds);
        controller.UpdateStepTime(CSMotion.Run);
        controller.onTowardsTarget = cell => {
            controller.touchhCoord = cell;
            controller.MoveInit();
        };
        other.PutOn(x, y, CSDirection.Down);
        Others[controller.ID] = other;
    }

    // The player greets whoever is there; the server's answer comes as a Greeting (OnGreeting).
    void OnArrived(CSCell cell) {
        Hud.Tip("到达 " + cell.x + "," + cell.y);
        if (Messages.SendGreeting(PlayerName, cell, "你好！")) {
            Log.Info("sample: the player greets from " + cell.x + "," + cell.y);
        }
    }

    /// How many answers to the player's greetings the chat list has shown.
    public int GreetingsHeard;

    /// The server's answer to a greeting, shown in the chat list under the speaker's name.
    public void OnGreeting(Greeting answer) {
        ++GreetingsHeard;
        Chat(answer.name, "7fd4ff", answer.text);
    }

    void Chat(string who, string colour, string text) {
        if (onChat != null) onChat(who, colour, text);
    }

    void OnPlayerStep(CSCell reached, CSCell left) {
        Sounds.Play(EAudioType.Player, Walker.Steps % 2 == 1 ? "footstep_1" : "footstep_2", 0.6f, 100);
        if (onPlayerStep != null) onPlayerStep(reached, left);
    }

    /// The monster on that cell, or null.
    public Avatar MonsterAt(CSCell cell) {
        foreach (Avatar other in Others.Values) {
            CSCell at = other.controller.OldCell;
            if (other.controller.AvatarType != EAvatarType.Monster || at == null) continue;
            if (at.x == cell.x && at.y == cell.y) return other;
        }
        return null;
    }

    /// Half the width of a monster's body, and how far it reaches below where it stands, in the map's pixels; it is
    /// drawn up to its model's height above.
    const float BodyHalfWidth = 30;
    const float BodyBelow = 16;

    /// The monster whose body is drawn under that point of the screen, the nearest one where bodies overlap; else the
    /// monster on the cell there, or null.
    public Avatar MonsterUnder(Vector2 screen) {
        Camera camera = CSPreLoadingBase.Sington.Camera;
        Vector3 world = camera.ScreenToWorldPoint(new Vector3(screen.x, screen.y, 0));
        // The map's pixels to the world's units, from the cells' spacing of 48 × 32 pixels.
        float perPixel = System.Math.Abs(cellStep.x) / 48;
        Avatar nearest = null;
        float best = float.MaxValue;
        foreach (Avatar other in Others.Values) {
            if (other.controller.AvatarType != EAvatarType.Monster) continue;
            Vector3 at = other.root.GetTransform().Position;
            float dx = (world.x - at.x) / perPixel;
            float dy = (world.y - at.y) / perPixel;
            if (System.Math.Abs(dx) > BodyHalfWidth || dy < -BodyBelow || dy > other.model.ModelHeight) continue;
            float distance = dx * dx + (dy - other.model.ModelHeight / 2) * (dy - other.model.ModelHeight / 2);
            if (distance < best) {
                best = distance;
                nearest = other;
            }
        }
        if (nearest != null) return nearest;
        CSCell cell = CellAt(screen);
        return cell != null ? MonsterAt(cell) : null;
    }

    /// The player casts its skill at the monster; the chat list tells the damage once the hit lands.
    public void Cast(Avatar monster) {
        Combat.Hit(Player, monster);
    }

    void OnHitLanded(Avatar monster, int damage) {
        Chat("系统", "ff6a4d", "你对" + monster.shownName + "造成了 " + damage + " 点伤害");
    }

    void Click(Vector2 screen) {
        if (Hud.TakesPointer(screen)) {
            Log.Info("sample: a tap at " + screen.x + "," + screen.y + " is the interface's");
            return;
        }
        CSCell cell = CellAt(screen);
        if (cell == null || Walker == null) return;
        Log.Info("sample: clicked cell " + cell.x + "," + cell.y);
        // A click on a monster's body hits it; anywhere else walks there.
        Avatar monster = MonsterUnder(screen);
        if (monster != null) {
            Cast(monster);
            return;
        }
        if (Walker.WalkTo(cell.x, cell.y)) Sounds.Play(EAudioType.UI, "click", 1, 100);
        else Hud.Tip("那里走不过去");
    }

    // The camera's parent stands where the player does; the camera's clamp keeps the view on the map.
    void Follow() {
        if (Player == null || cameraParent == null) return;
        Vector3 at = Player.root.GetTransform().Position;
        Vector3 camera = cameraParent.Position;
        cameraParent.Position = new Vector3(at.x, at.y, camera.z);
    }
}
