using Engine;

// One avatar on the map, built the way the client's parts expect: an object with the part objects "Body", "Weapon"
// and "Hair", a CSModel over them, a loader of the avatar's kind and a controller, which the client steps every frame
// once it is registered. The loader fetches the atlas of each part for the motion and direction shown (the bundle
// Model/Player/101 is model 1 standing, its asset "4" the atlas facing down), and the model plays its frames.
public class Avatar {
    /// Over the head, in the map's pixels: a player is taller than a monster.
    const float PlayerNameHeight = 118;
    const float MonsterNameHeight = 72;
    /// How tall the art stands over its cell's centre, in the map's pixels: a skill's stages aim at 0.6 of it, and a
    /// buff's effect is scaled to it.
    const int PlayerHeight = 96;
    const int MonsterHeight = 60;
    /// Names are drawn after every body and effect of the map, which all keep the order 0: a name is never hidden by
    /// someone standing in front, and the names of a crowd are drawn together in a few draws rather than one between
    /// each two bodies. Damage numbers are drawn after the names.
    public const int NameSortingOrder = 1;

    public readonly Controller controller;
    public readonly CSModel model;
    public readonly SceneObject root;
    public readonly string shownName;

    readonly ModelLoadBase loader;
    readonly int bodyId;
    readonly int weaponId;
    readonly int hairId;

    /// Raised once the parts of a motion and direction have their atlases.
    public System.Action<Avatar> onLoaded;
    public int LoadedBatches;

    public Avatar(Controller controller, ModelLoadBase loader, long id, int avatarType, string name, string shownName,
                  Transform parent, int bodyId, int weaponId, int hairId) {
        this.controller = controller;
        this.loader = loader;
        this.shownName = shownName;
        this.bodyId = bodyId;
        this.weaponId = weaponId;
        this.hairId = hairId;
        root = new SceneObject(name);
        root.GetTransform().SetParent(parent, false);
        ShowName(shownName, avatarType == EAvatarType.Monster ? MonsterNameHeight : PlayerNameHeight);
        CSModelModule module = root.AttachComponent<CSModelModule>();
        module.Body = MakePart("Body");
        if (weaponId > 0) module.Weapon = MakePart("Weapon");
        if (hairId > 0) module.Hair = MakePart("Hair");

        // With no avatar state a controller never walks: its state says whether something else controls it.
        AvatarState state = new AvatarState();
        model = new CSModel();
        model.InitData(root.GetTransform(), avatarType, OnMotionOrDirectionChanged, state);
        model.initAnimationFPS();
        model.InitPart(module);
        model.ModelHeight = avatarType == EAvatarType.Monster ? MonsterHeight : PlayerHeight;

        controller.AvatarType = avatarType;
        controller.InitData(root.GetTransform(), model, state, null, new CSPathData(), loader);
        controller.ID = id;
        controller.isLoad = true;
    }

    public void PutOn(int x, int y, int direction) {
        controller.ChangePosition(x, y);
        model.setDirection(direction, false);
        model.setAction(CSMotion.Stand, 0);
        ControllerManager.AddController(controller.ID, controller);
        LoadParts();
    }

    public void Remove() {
        ControllerManager.RemoveController(controller.ID);
        controller.OnDestroy();
        loader.Destroy();
        model.Release();
        EngineObject.Destroy(root);
    }

    // The model tells of every new motion or direction; the loader then asks for the atlases of that one.
    void OnMotionOrDirectionChanged(bool replaced) {
        LoadParts();
    }

    void LoadParts() {
        loader.UpdateModel(model.Action, bodyId, weaponId, hairId, OnPartsLoaded);
    }

    // The controller polls the loader each frame, and this comes once the whole batch is there.
    void OnPartsLoaded(ModelLoadBase done) {
        // A motion that the art lacks leaves the body without pictures until the next one.
        if (done.GetAtlas(ModelStructure.Body) == null) {
            Log.Warning("sample: no art for " + shownName + " in motion " + model.Action.Motion);
        }
        model.setModelAtlas(done);
        ++LoadedBatches;
        if (onLoaded != null) onLoaded(this);
    }

    void ShowName(string text, float height) {
        SceneObject nameObject = new SceneObject("Name");
        nameObject.GetTransform().SetParent(root.GetTransform(), false);
        nameObject.GetTransform().LocalPosition = new Vector3(0, height, -1);
        CSLabel label = nameObject.AttachComponent<CSLabel>();
        label.fontSize = 18;
        label.color = new Color(1, 1, 0.85f);
        label.IsoutLine = true;
        label.OutColor = new Color(0, 0, 0);
        label.text = text;
        nameObject.FindComponent<MeshRenderer>().SortingOrder = NameSortingOrder;
    }

    SceneObject MakePart(string name) {
        SceneObject part = new SceneObject(name);
        part.GetTransform().SetParent(root.GetTransform(), false);
        return part;
    }
}
