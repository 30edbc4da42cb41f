using Engine;
using Widgets;

// The screen of the first stages: a title, what is happening now, and a bar of how far it has come. It is made of
// labels under the client's interface root, so it needs nothing that is downloaded.
public class StartScreen {
    const int BarCells = 24;
    const string Title = "Quorvane 示例";

    SceneObject root;
    SceneObject hud;
    Label hudLine;
    Label status;
    Label bar;
    Label detail;

    public void Show(string text) {
        if (root == null) Build();
        root.SetActive(true);
        status.Text = text;
        detail.Text = "";
        Log.Info("sample: screen shows \"" + text + "\"");
    }

    /// A fraction from 0 to 1.
    public void SetProgress(float done) {
        if (root == null) Build();
        if (done < 0) done = 0;
        if (done > 1) done = 1;
        int filled = (int)(done * BarCells + 0.5f);
        bar.Text = new string('■', filled) + new string('□', BarCells - filled) + "  " + (int)(done * 100 + 0.5f) + "%";
    }

    public void SetDetail(string text) {
        if (root == null) Build();
        detail.Text = text;
    }

    /// A line in the corner of the map's screen, for what the player should know while playing.
    public void ShowLine(string text) {
        if (hud == null) {
            hud = new SceneObject("SampleStatusLine");
            hud.Layer = SceneObject.kUiLayer;
            hud.GetTransform().SetParent(SceneObject.Find("UI Root").GetTransform(), false);
            hud.AttachComponent<Panel>().Depth = 20;
            hudLine = MakeLabel(hud, "", 20, new Vector3(0, 290, 0), new Color(1, 1, 1));
        }
        if (hudLine.Text != text) hudLine.Text = text;
    }

    public void Hide() {
        if (root != null) root.SetActive(false);
    }

    void Build() {
        SceneObject uiRoot = SceneObject.Find("UI Root");
        root = new SceneObject("SampleStartScreen");
        root.Layer = SceneObject.kUiLayer;
        root.GetTransform().SetParent(uiRoot.GetTransform(), false);
        Panel panel = root.AttachComponent<Panel>();
        panel.Depth = 10;

        Log.Info("sample: title " + Title);
        MakeLabel(root, Title, 48, new Vector3(0, 120, 0), new Color(1f, 0.86f, 0.45f));
        status = MakeLabel(root, "", 28, new Vector3(0, 20, 0), new Color(1, 1, 1));
        bar = MakeLabel(root, "", 32, new Vector3(0, -40, 0), new Color(0.93f, 0.77f, 0.28f));
        detail = MakeLabel(root, "", 20, new Vector3(0, -90, 0), new Color(0.75f, 0.8f, 0.9f));
        // The client's own start panel stays until a screen of the game's is up; as a download screen this one
        // leaves it alone during a restart of the scripts, when it is gone already.
        CSStartPanelMgr.Instance.DestroyStartPanel(true);
    }

    static Label MakeLabel(SceneObject parent, string text, int size, Vector3 position, Color colour) {
        SceneObject made = new SceneObject("Label");
        made.Layer = SceneObject.kUiLayer;
        made.GetTransform().SetParent(parent.GetTransform(), false);
        made.GetTransform().LocalPosition = position;
        Label label = made.AttachComponent<Label>();
        label.FontSize = size;
        label.Overflow = Overflow.ResizeFreely;
        label.Color = colour;
        label.Depth = 1;
        label.Text = text;
        return label;
    }
}
