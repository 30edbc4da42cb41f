using Engine;
using Widgets;

// What the map's screen shows over the map: the tips of the client's tip pool, and buttons in the corner that open the
// bag (bag.cs), the client's message log, which the scripts' UtilityLog fills (debug_log.cs), and its debug tool.
public class Hud {
    public const string DebugButtonName = "SampleDebugButton";
    public const string LogButtonName = "SampleLogButton";
    public const string BagButtonName = "SampleBagButton";
    static readonly Vector3 BagButtonAt = new Vector3(280, 285, 0);
    static readonly Vector3 DebugButtonAt = new Vector3(500, 285, 0);
    static readonly Vector3 LogButtonAt = new Vector3(390, 285, 0);
    static readonly Vector2 ButtonSize = new Vector2(96, 40);
    const float LogBackgroundAlpha = 1;
    static readonly Color PlateColour = new Color(0.09f, 0.11f, 0.16f, 0.92f);

    SceneObject root;

    public void Show() {
        if (root != null) return;
        // The client's layers of the interface, which the tip pool shows its tips in; made once.
        UILayerMgr layers = UILayerMgr.Instance;
        if (layers.GetLayerObject(UILayerType.Tips) == null) layers.LayerInit();
        root = new SceneObject("SampleHud");
        root.Layer = SceneObject.kUiLayer;
        root.GetTransform().SetParent(SceneObject.Find("UI Root").GetTransform(), false);
        root.AttachComponent<Panel>().Depth = 30;
        MakeButton(DebugButtonName, "[调试]", DebugButtonAt, OnDebugClicked);
        MakeButton(LogButtonName, "[消息]", LogButtonAt, OnLogClicked);
        MakeButton(BagButtonName, "[背包]", BagButtonAt, () => Bag.Toggle());
    }

    public readonly Bag Bag = new Bag();
    public readonly Chat Chat = new Chat();

    /// Whether a tap at that point of the screen is the interface's or a tool window's, so that the map does not take
    /// it.
    public static bool TakesPointer(Vector2 screen) {
        return IsOverInterface(screen) || IsOverTools(screen);
    }

    /// Whether an interface object takes the pointer at that point of the screen.
    public static bool IsOverInterface(Vector2 screen) {
        EventCamera events = EventCamera.Current;
        return events != null && events.Raycast(screen) != null;
    }

    /// Whether the client's message log or its debug tool lies under that point of the screen. Both are drawn over the
    /// game, which still gets each tap: an open window covers the screen, a minimised one its icon.
    public static bool IsOverTools(Vector2 screen) {
        if (CSDebug_Online.IsPointerOverMsgDebug(screen)) return true;
        if (!DebugTool.visible) return false;
        DebugTool tool = DebugTool.instance;
        if (!tool.minimize) return true;
        // The icon is in the tool's units, from the top left.
        float scale = DebugTool.windowScale;
        float x = screen.x / scale;
        float y = (Screen.Height - screen.y) / scale;
        Rect icon = tool.iconRect;
        return x >= icon.x && x < icon.x + icon.width && y >= icon.y && y < icon.y + icon.height;
    }

    /// Where a button is on the screen, in pixels.
    public Vector2 ButtonOnScreen(string name) {
        Camera camera = WidgetTools.FindCameraForLayer(SceneObject.kUiLayer);
        Vector3 at = camera.WorldToScreenPoint(root.GetTransform().Find(name).Position);
        return new Vector2(at.x, at.y);
    }

    /// A tip at the bottom of the screen, from the client's pool; it fades by itself.
    public static void Tip(string text) {
        UITips.ShowTips(text, 2, ColorType.NewNormalWhite);
        Log.Info("sample: tip \"" + text + "\", " + TipsShown() + " shown");
    }

    /// How many tips are on the screen now.
    public static int TipsShown() {
        UITipsViewPool pool = UITipsViewPool.Instance;
        CSBetterList<UITipsViewBase> shown = pool != null ? pool.GetTipsList(UITipsViewPool.TipsViewType.Down) : null;
        return shown != null ? shown.Count : 0;
    }

    void MakeButton(string name, string text, Vector3 position, System.Action onClick) {
        SceneObject button = new SceneObject(name);
        button.Layer = SceneObject.kUiLayer;
        button.GetTransform().SetParent(root.GetTransform(), false);
        button.GetTransform().LocalPosition = position;
        // A plate under the caption: the interface is drawn over the world, and the plate keeps the names and the
        // map that pass below a button from showing between its letters.
        SceneObject plate = new SceneObject("Plate");
        plate.Layer = SceneObject.kUiLayer;
        plate.GetTransform().SetParent(button.GetTransform(), false);
        TextureWidget back = plate.AttachComponent<TextureWidget>();
        back.MainTexture = Texture2D.White;
        back.Color = PlateColour;
        back.SetDimensions((int)ButtonSize.x, (int)ButtonSize.y);
        back.Depth = 1;
        Label label = button.AttachComponent<Label>();
        label.FontSize = 24;
        label.Overflow = Overflow.ResizeFreely;
        label.Color = new Color(0.6f, 0.95f, 1f);
        label.Depth = 2;
        label.Text = text;
        // The label is measured when it is first drawn, so the collider is given the size it will have.
        BoxCollider box = WidgetTools.AddWidgetCollider(button);
        box.size = new Vector3(ButtonSize.x, ButtonSize.y, 1);
        // The tools' windows lie over the buttons without taking their taps: the close button of the message log
        // sits on the debug button.
        button.AttachComponent<Button>().onClick += () => {
            if (IsOverTools(Input.PointerPosition)) {
                Log.Info("sample: " + name + " ignores a tap on a tool window");
                return;
            }
            onClick();
        };
    }

    // The debug tool: its icon opens a window of pages on the system, the scene, the console and the memory. While it
    // is there the client's Debug log is silent; the message log goes on.
    void OnDebugClicked() {
        CSDebug.OpenDebugToolGUI();
        Log.Info("sample: the debug tool is open");
    }

    // The message log, on which the client hands the scripts a copy of each message.
    void OnLogClicked() {
        // Nearly opaque, so that the map and the chat do not show through its rows.
        UIDebugInfo.bgAlpha = LogBackgroundAlpha;
        CSDebug_Online.IsOpenMsgDebug = true;
        Log.Info("sample: the message log is open");
    }
}
