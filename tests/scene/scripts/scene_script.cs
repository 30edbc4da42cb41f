using System;
using Engine;

// What a script does with the scene: it enters the main scene, looks at what the scene root offers, streams the
// terrain around a cell, holds the camera, throws the passes' switches, reads the tile-map tables and changes maps.
static class SceneScript {
    static readonly Action<int, object> told = (e, data) => Test.Report(data == null ? e.ToString() : e + "(" + data + ")");

    static void Listen() {
        for (int e = 0; e <= 25; ++e) HotHanlderManager.Instance.AddEvent((HEvent)e, told);
    }

    static void Choose(int id, string name) {
        CSTerrainData.mapResName = name;
        CSScaleMapManager.mini_map_name = name;
        CSTerrainData.mapID = id;
    }

    static void Enter() {
        Listen();
        Choose(1, "heath");
        CSSceneLoadManager.Instance.loadScene("MainScene", false);
        // Refused: the first switch is under way.
        CSSceneLoadManager.Instance.loadScene("LoginScene", false);
    }

    static void Look() {
        var root = CSPreLoadingBase.Sington;
        Test.Report("anchor " + root.MonsterAnchor.Owner.Name + " under " + root.MonsterAnchor.Parent.Owner.Name);
        Test.Report("camera " + root.Camera.Owner.Name + " without blur " + (root.GSEffect == null));
        Test.Report("one unit is " + root.WorldTransformPoint(new Vector3(320, 0, 0)).x);
        Test.Report("picture " + CSScaleMapManager.GetMiniMapRes + " loaded " + CSScaleMapManager.Instance.LoadedScaleMap);
        Test.Report("heading for " + CSSceneLoadManager.Instance.mLoadingSceneName + " load done " +
                    CSSceneLoadManager.Instance.mAsync.IsDone);

        // The player's step streams the blocks round its cell; clearing hides them.
        CSTerrain.Instance.refreshDisplayMeshCoord(CSMesh.Instance.getCell(10, 8));
    }

    static void Hold() {
        var camera = CSPreLoadingBase.Sington.Camera;
        camera.Owner.AttachComponent<CameraControl>();
        camera.GetTransform().Parent.LocalPosition = new Vector3(0, 0, 0);
        camera.Owner.AttachComponent<GaussianBlurEffect>();
        CSPreLoadingBase.Sington.GSEffect.SetGaussianVisible(true);
        BlurRenderPass.isBluertting = true;
        GrayRenderPass.isDead = true;
        CommandBufferPass.CmdBuffer = new CommandBuffer();
    }

    static void Held() {
        var camera = CSPreLoadingBase.Sington.Camera.GetTransform();
        Test.Report("bounds " + CameraControl.mIsInitCamera + " held at " + camera.LocalPosition.x + " " +
                    camera.LocalPosition.y);
        SceneCore.Singleton.Clear();
    }

    static void Tiles() {
        Test.Report(MapPath.GetAtlasPath(1, 2, 500) + " " + MapPath.GetAtlasPath(1, 2, 501) + " " +
                    MapPath.GetAtlasPath((byte)3, 11, 150) + " " + MapPath.GetFrameOffset(12, 6926) + " " +
                    MapPath.GetIsBatches(20, 7348) + " " + MapPath.GetIsBatches(20, 7349));
        // The tables themselves, which the readers follow as a script changes them.
        var tiles = SceneDefine.AtlasSplitConfigs[MapAtlasType.Tiles];
        Test.Report(tiles.Count + " " + SceneDefine.AtlasSplitConfigs[MapAtlasType.SmTiles].Count + " " +
                    SceneDefine.AtlasSplitConfigs[MapAtlasType.Objects].Count + " " + tiles[3] + " " +
                    SceneDefine.FrameOffset[12][6926] + " " + SceneDefine.IsIngoreBatches[20].Contains(6891));
        tiles[3] = 250;
        SceneDefine.FrameOffset[12][6926] = new Vector3(1, 2, 0);
        SceneDefine.IsIngoreBatches[20].Remove(7348);
        Test.Report(MapPath.GetAtlasPath(1, 2, 500) + " " + MapPath.GetAtlasPath(1, 2, 501) + " " +
                    MapPath.GetFrameOffset(12, 6926) + " " + MapPath.GetIsBatches(20, 7348));
        tiles[3] = 500;
        SceneDefine.FrameOffset[12][6926] = new Vector3(10, 100, 0);
        SceneDefine.IsIngoreBatches[20].Add(7348);
    }

    static void ChangeMap() {
        Choose(2, "fen");
        CSSceneLoadManager.Instance.LoadScenePassEmptyScene("MainScene", false, false);
    }

    // A block is known by its place and hashed by its picture's number, as the streamer's own sets take it.
    static void Blocks() {
        var first = new SceneChunkData(new Vector2Int(3, 2), 24);
        var again = new SceneChunkData(new Vector2Int(3, 2), 7);
        var other = new SceneChunkData(new Vector2Int(4, 2), 24);
        Test.Report((first == again) + " " + first.Equals(other) + " " + first.GetHashCode() + " " +
                    again.GetHashCode() + " " + other.GetHashCode());
    }

    // The way between two cells, cell by cell, as the client's search finds it.
    static void Way(int fromX, int fromY, int toX, int toY, bool isMainPlayer) {
        CSBetterList<Node> path =
            CSAStar.FindPath(UtilityMain.GetCell(fromX, fromY).node, UtilityMain.GetCell(toX, toY).node, isMainPlayer);
        var cells = new System.Text.StringBuilder();
        for (int index = 0; path != null && index < path.Count; ++index) {
            CSCell cell = path[index].cell;
            cells.Append(index == 0 ? "" : " ").Append(cell.x).Append(',').Append(cell.y);
        }
        Test.Report(cells.ToString());
    }

    // The avatar index by cell and kind: the ids the controllers put there, and a list of the script's own.
    static void Index(int coord, int npc, int player, int emptied) {
        Dictionary<int, List<long>> kinds = NodeExtend.NodeAvatarDic[coord];
        Test.Report("npcs " + string.Join(",", kinds[npc]));
        var players = new List<long>();
        players.Add(9);
        kinds[player] = players;
        NodeExtend.NodeAvatarDic[emptied] = null;
        Test.Report("cells " + NodeExtend.NodeAvatarDic.Count);
    }
}
