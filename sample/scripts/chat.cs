using Engine;
using Widgets;

// A chat list in the lower left of the map's screen: each line laid out by the client's UIChatConstent, which wraps
// the text and lines a coloured segment ("[ffd75a]行者[-]") up with its gap. The newest line is at the bottom; the
// oldest goes once there are more than fit.
public class Chat {
    const int MostLines = 5;
    const int Width = 360;
    const int LineHeight = 30;
    static readonly Vector3 At = new Vector3(-490, -300, 0);

    SceneObject root;
    readonly System.Collections.Generic.List<SceneObject> lines = new System.Collections.Generic.List<SceneObject>();
    public int Said;

    /// A line from someone: the name coloured, then what they say.
    public void Say(string who, string colour, string text) {
        if (root == null) Build();
        SceneObject line = new SceneObject("ChatLine");
        line.Layer = SceneObject.kUiLayer;
        line.GetTransform().SetParent(root.GetTransform(), false);
        UIChatConstent content = line.AttachComponent<UIChatConstent>();
        content.lb_constent = MakeLabel(line, "Text", new Color(0.95f, 0.95f, 0.95f));
        content.lb_constent2 = MakeLabel(line, "Segments", new Color(1, 1, 1));
        content.FillData("[" + colour + "]" + who + "[-]：" + text);
        lines.Add(line);
        if (lines.Count > MostLines) {
            EngineObject.Destroy(lines[0]);
            lines.RemoveAt(0);
        }
        // Upwards from the newest, each as high as its wrapped text.
        float y = 0;
        for (int i = lines.Count - 1; i >= 0; --i) {
            lines[i].GetTransform().LocalPosition = new Vector3(0, y, 0);
            Label printed = lines[i].FindComponent<UIChatConstent>().lb_constent;
            y += System.Math.Max(LineHeight, printed.Height + 4);
        }
        ++Said;
        Log.Info("sample: chat " + who + "：" + text);
    }

    void Build() {
        root = new SceneObject("SampleChat");
        root.Layer = SceneObject.kUiLayer;
        root.GetTransform().SetParent(SceneObject.Find("UI Root").GetTransform(), false);
        root.GetTransform().LocalPosition = At;
        root.AttachComponent<Panel>().Depth = 32;
    }

    static Label MakeLabel(SceneObject parent, string name, Color colour) {
        SceneObject made = new SceneObject(name);
        made.Layer = SceneObject.kUiLayer;
        made.GetTransform().SetParent(parent.GetTransform(), false);
        Label label = made.AttachComponent<Label>();
        label.FontSize = 20;
        label.Overflow = Overflow.ResizeHeight;
        label.Pivot = Pivot.BottomLeft;
        label.SetDimensions(Width, LineHeight);
        label.Color = colour;
        label.Depth = 3;
        return label;
    }
}
