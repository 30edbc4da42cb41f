using Engine;

// One avatar on the map: its object with the part objects, its model, and its controller, which the client steps
// every frame once it is registered. The parts' atlases are loaded here, a direction at a time: each motion's bundle
// (Model/Player/101 is model 1 standing) holds an atlas template for each of the eight directions.
public class Avatar {
    public readonly Controller controller;
    public readonly CSModel model;
    public readonly SceneObject root;

    readonly int bodyId;
    readonly int weaponId;
    readonly int hairId;
    readonly string bodyFolder;
    int shownMotion = -1;
    int shownDirection = -1;

    public Avatar(Controller controller, long id, int avatarType, string name, Transform parent, int bodyId,
                  int weaponId, int hairId) {
        this.controller = controller;
        this.bodyId = bodyId;
        this.weaponId = weaponId;
        this.hairId = hairId;
        bodyFolder = avatarType == EAvatarType.Monster ? "Model/Monster" : "Model/Player";

        root = new SceneObject(name);
        root.GetTransform().SetParent(parent, false);
        CSModelModule module = root.AttachComponent<CSModelModule>();
        module.Body = Part("Body");
        module.Weapon = Part("Weapon");
        module.Hair = Part("Hair");

        model = new CSModel();
        model.InitData(root.GetTransform(), avatarType, OnPartsChanged, null);
        model.initAnimationFPS();
        model.InitPart(module);

        controller.AvatarType = avatarType;
        controller.InitData(root.GetTransform(), model, null, null, new CSPathData(), null);
        controller.ID = id;
        controller.InitStepTime(360);
        controller.isLoad = true;
    }

    public void PutOn(int x, int y, int direction) {
        controller.ChangePosition(x, y);
        model.setDirection(direction, false);
        model.setAction(CSMotion.Stand, 0);
        ControllerManager.AddController(controller.ID, controller);
        Refresh();
    }

    /// Loads the atlases of the motion and direction that the model shows, when those have changed.
    public void Refresh() {
        CSAction action = model.Action;
        if (action == null || (action.Motion == shownMotion && action.Direction == shownDirection)) return;
        shownMotion = action.Motion;
        shownDirection = action.Direction;
        string bundle = (shownMotion + 100 * bodyId).ToString();
        LoadPart(bodyFolder, bundle, ResourceType.PlayerAtlas, model.Body);
        if (weaponId > 0) LoadPart("Model/Weapon", (shownMotion + 100 * weaponId).ToString(), ResourceType.WeaponAtlas, model.Weapon);
        if (hairId > 0) LoadPart("Model/Hair", (shownMotion + 100 * hairId).ToString(), ResourceType.HairAtlas, model.mHair);
    }

    public void Remove() {
        ControllerManager.RemoveController(controller.ID);
        controller.OnDestroy();
        model.Release();
        EngineObject.Destroy(root);
    }

    void OnPartsChanged(bool replaced) {
        Refresh();
    }

    void LoadPart(string folder, string bundle, int type, CSOrgan organ) {
        if (organ == null) return;
        int direction = shownDirection;
        // The kinds' folders are the resource manager's own; a monster's bundle lies in the monsters' folder.
        int kind = folder == "Model/Monster" ? ResourceType.MonsterAtlas : type;
        CSResoureAsset.LoadAsync(direction.ToString(), bundle, kind, loaded => {
            SceneObject atlasObject = loaded.Get<SceneObject>();
            Widgets.UIAtlas atlas = atlasObject != null ? atlasObject.FindComponent<Widgets.UIAtlas>() : null;
            if (atlas == null) {
                Log.Warning("sample: no atlas " + folder + "/" + bundle + " " + direction + ": " + loaded.error + " " + loaded.status + " " + (loaded.asset == null ? "null" : loaded.asset.GetType().Name) + " " + loaded.IsDone);
                return;
            }
            organ.SetAtlas(atlas, direction, 0);
        });
    }

    SceneObject Part(string name) {
        SceneObject part = new SceneObject(name);
        part.GetTransform().SetParent(root.GetTransform(), false);
        return part;
    }
}
