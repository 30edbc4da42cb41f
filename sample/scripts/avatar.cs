using Engine;

// One avatar on the map: its object with the part objects, its model, and its controller, which the client steps
// every frame once it is registered. Each part shows the pictures of its motion and direction, a frame at a time:
// a motion's bundle (Model/Player/101 is model 1 standing) holds the picture "<direction>_<frame>" of every frame.
public class Avatar {
    /// The most frames of a motion; a part shows as many as its bundle has.
    const int MostFrames = 8;
    const float FrameSeconds = 0.12f;

    public readonly Controller controller;
    public readonly CSModel model;
    public readonly SceneObject root;

    readonly Part[] parts;
    int shownMotion = -1;
    int shownDirection = -1;
    float frameTime;
    int frame;

    // One part: the resource kind of its bundles, which model it is, and the sprite that shows it.
    class Part {
        public int type;
        public int modelId;
        public SceneObject owner;
        public CSSprite sprite;
        public Texture[] pictures = new Texture[MostFrames];
        /// Of the motion and direction shown: one past the last frame that has come.
        public int frames;
    }

    /// Over the head, in the map's pixels: a player is taller than a monster.
    const float PlayerNameHeight = 118;
    const float MonsterNameHeight = 72;

    public Avatar(Controller controller, long id, int avatarType, string name, string shownName, Transform parent,
                  int bodyId, int weaponId, int hairId) {
        this.controller = controller;
        root = new SceneObject(name);
        root.GetTransform().SetParent(parent, false);
        ShowName(shownName, avatarType == EAvatarType.Monster ? MonsterNameHeight : PlayerNameHeight);
        CSModelModule module = root.AttachComponent<CSModelModule>();
        bool monster = avatarType == EAvatarType.Monster;
        Part body = MakePart("Body", monster ? ResourceType.MonsterAtlas : ResourceType.PlayerAtlas, bodyId);
        Part weapon = MakePart("Weapon", ResourceType.WeaponAtlas, weaponId);
        Part hair = MakePart("Hair", ResourceType.HairAtlas, hairId);
        module.Body = body.owner;
        module.Weapon = weapon.owner;
        module.Hair = hair.owner;
        parts = new Part[] { body, weapon, hair };

        model = new CSModel();
        model.InitData(root.GetTransform(), avatarType, OnPartsChanged, null);
        model.initAnimationFPS();
        model.InitPart(module);
        foreach (Part part in parts) part.sprite = part.owner.FindComponentInChildren<CSSprite>(true);

        controller.AvatarType = avatarType;
        controller.InitData(root.GetTransform(), model, null, null, new CSPathData(), null);
        controller.ID = id;
        controller.isLoad = true;
    }

    public void PutOn(int x, int y, int direction) {
        controller.ChangePosition(x, y);
        model.setDirection(direction, false);
        model.setAction(CSMotion.Stand, 0);
        ControllerManager.AddController(controller.ID, controller);
        Refresh();
    }

    /// Once a frame: loads the pictures of a new motion or direction, and turns to the next frame when it is time.
    public void Update() {
        Refresh();
        frameTime += Time.Delta;
        if (frameTime < FrameSeconds) return;
        frameTime -= FrameSeconds;
        ++frame;
        Show();
    }

    public void Refresh() {
        CSAction action = model.Action;
        if (action == null || (action.Motion == shownMotion && action.Direction == shownDirection)) return;
        shownMotion = action.Motion;
        shownDirection = action.Direction;
        foreach (Part part in parts) {
            if (part.modelId > 0) Load(part, shownMotion, shownDirection);
        }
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

    // Asks for every frame there may be; those past the motion's last are not in the bundle and stay null.
    void Load(Part part, int motion, int direction) {
        string bundle = (part.modelId * 100 + motion).ToString();
        part.frames = 0;
        System.Array.Clear(part.pictures, 0, MostFrames);
        for (int i = 0; i < MostFrames; ++i) {
            int index = i;
            CSResoureAsset.LoadAsync(direction + "_" + i, bundle, part.type, loaded => {
                // A late answer for a motion or direction that has changed since is dropped.
                if (motion != shownMotion || direction != shownDirection) return;
                part.pictures[index] = loaded.Get<Texture>();
                if (part.pictures[index] != null && index >= part.frames) part.frames = index + 1;
                if (index == 0 && part.pictures[0] == null) Log.Warning("sample: no picture " + loaded.AssetName + " in " + bundle);
                Show();
            });
        }
    }

    void Show() {
        foreach (Part part in parts) {
            if (part.sprite == null || part.frames == 0) continue;
            Texture picture = part.pictures[frame % part.frames];
            if (picture != null && part.sprite.Picture != picture) part.sprite.Picture = picture;
        }
    }

    void ShowName(string shownName, float height) {
        SceneObject nameObject = new SceneObject("Name");
        nameObject.GetTransform().SetParent(root.GetTransform(), false);
        nameObject.GetTransform().LocalPosition = new Vector3(0, height, -1);
        CSLabel label = nameObject.AttachComponent<CSLabel>();
        label.fontSize = 18;
        label.color = new Color(1, 1, 0.85f);
        label.IsoutLine = true;
        label.OutColor = new Color(0, 0, 0);
        label.text = shownName;
    }

    Part MakePart(string name, int type, int modelId) {
        Part part = new Part();
        part.type = type;
        part.modelId = modelId;
        part.owner = new SceneObject(name);
        part.owner.GetTransform().SetParent(root.GetTransform(), false);
        return part;
    }
}
