using Engine;

// Avatars as the game's scripts set them up, compiled into each avatar test assembly.
static class Avatars {
    public static SceneObject Part(SceneObject root, string name) {
        var part = new SceneObject(name);
        part.GetTransform().SetParent(root.GetTransform(), false);
        return part;
    }

    // In the order the scripts keep: the object (under `parent`, when there is one), the model, its parts, then the
    // controller on its cell, standing and facing `direction`.
    public static T Make<T>(long id, int kind, int x, int y, FSMState fsm, int direction = CSDirection.Down,
                            Transform parent = null) where T : Controller, new() {
        var root = new SceneObject("avatar " + id);
        if (parent != null) root.GetTransform().SetParent(parent, false);
        var module = root.AttachComponent<CSModelModule>();
        module.Body = Part(root, "Body");
        var state = new AvatarState();
        var model = new CSModel();
        model.InitData(root.GetTransform(), kind, changed => {}, state);
        model.initAnimationFPS();
        model.InitPart(module);
        var controller = new T();
        controller.InitData(root.GetTransform(), model, state, fsm, new CSPathData(), null);
        controller.ID = id;
        controller.AvatarType = kind;
        controller.InitStepTime(300);
        controller.isLoad = true;
        controller.ChangePosition(x, y);
        model.setDirection(direction, false);
        model.setAction(CSMotion.Stand, 0);
        return controller;
    }
}
