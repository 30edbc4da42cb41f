using Engine;
using Widgets;

// The bag: a panel over the map with a cell for each row of the client's item table, its icon (the picture bundle
// named by the row's "icon") above its name. The cells are clones of one template cell that the client's
// UIGridContainer lays out in rows.
public class Bag {
    const int PerLine = 5;
    const int CellSize = 96;
    const int IconSize = 56;
    static readonly Vector3 At = new Vector3(110, -160, 0);

    SceneObject root;
    public int Shown;
    public int IconsLoaded;

    public bool IsOpen { get { return root != null && root.ActiveSelf; } }

    public void Toggle() {
        if (root == null) Build();
        else root.SetActive(!root.ActiveSelf);
        Log.Info("sample: the bag is " + (IsOpen ? "open" : "closed"));
    }

    void Build() {
        root = new SceneObject("SampleBag");
        root.Layer = SceneObject.kUiLayer;
        root.GetTransform().SetParent(SceneObject.Find("UI Root").GetTransform(), false);
        root.GetTransform().LocalPosition = At;
        root.AttachComponent<Panel>().Depth = 35;

        SceneObject gridObject = Child(root, "Grid", Vector3.zero);
        UIGridContainer grid = gridObject.AttachComponent<UIGridContainer>();
        grid.controlTemplate = MakeCell(gridObject);
        grid.MaxPerLine = PerLine;
        grid.CellWidth = CellSize;
        grid.CellHeight = CellSize;

        System.Collections.Generic.List<TABLE.ITEM> items = new System.Collections.Generic.List<TABLE.ITEM>();
        foreach (TABLE.ITEM row in ItemTableManager.Instance.Dic.Values) items.Add(row);
        grid.MaxCount = items.Count;
        MakeBackground(items.Count);
        Engine.List<SceneObject> cells = grid.controlList;
        string names = "";
        for (int i = 0; i < cells.Count && i < items.Count; ++i) {
            Fill(cells[i], items[i]);
            names += (i > 0 ? ", " : "") + items[i].name;
        }
        Shown = cells.Count;
        Log.Info("sample: the bag shows " + Shown + " items: " + names);
    }

    /// Round the cells, and above them for the title, in the bag's pixels.
    const int Margin = 12;
    const int TitleHeight = 34;
    static readonly Color BackgroundColour = new Color(0.09f, 0.11f, 0.16f, 0.92f);

    // A dark panel behind the cells with the bag's title, which takes the pointer, so that a tap on the bag never
    // reaches the map. The grid lays the cells out from the first one's centre, rightwards and then down.
    void MakeBackground(int count) {
        int columns = System.Math.Max(1, System.Math.Min(count, PerLine));
        int rows = System.Math.Max(1, (count + PerLine - 1) / PerLine);
        int width = columns * CellSize + 2 * Margin;
        int height = rows * CellSize + 2 * Margin + TitleHeight;
        float left = -CellSize / 2 - Margin;
        float top = CellSize / 2 + Margin + TitleHeight;
        SceneObject back = Child(root, "Background", new Vector3(left + width / 2f, top - height / 2f, 0));
        TextureWidget picture = back.AttachComponent<TextureWidget>();
        picture.MainTexture = Texture2D.White;
        picture.Color = BackgroundColour;
        picture.SetDimensions(width, height);
        picture.Depth = 0;
        BoxCollider box = WidgetTools.AddWidgetCollider(back);
        box.size = new Vector3(width, height, 1);

        SceneObject title = Child(root, "Title", new Vector3(left + Margin, top - TitleHeight / 2f, 0));
        Label label = title.AttachComponent<Label>();
        label.FontSize = 22;
        label.Overflow = Overflow.ResizeFreely;
        label.Pivot = Pivot.Left;
        label.Color = new Color(1, 0.86f, 0.45f);
        label.Depth = 2;
        label.Text = "背包";
    }

    /// A point of the bag's panel on the screen where no cell is, right of the title, in pixels from the bottom left.
    public Vector2 EmptyPointOnScreen() {
        Transform back = root.GetTransform().Find("Background");
        TextureWidget picture = back.Owner.FindComponent<TextureWidget>();
        Vector3 local = new Vector3(picture.Width / 2f - 2 * Margin, picture.Height / 2f - TitleHeight / 2f, 0);
        Camera camera = WidgetTools.FindCameraForLayer(SceneObject.kUiLayer);
        Vector3 at = camera.WorldToScreenPoint(back.PointToWorld(local));
        return new Vector2(at.x, at.y);
    }

    // The template: an icon and a name under it. The grid hides it and clones it for each cell.
    SceneObject MakeCell(SceneObject parent) {
        SceneObject cell = Child(parent, "Cell", Vector3.zero);
        SceneObject icon = Child(cell, "Icon", new Vector3(0, 12, 0));
        TextureWidget picture = icon.AttachComponent<TextureWidget>();
        picture.SetDimensions(IconSize, IconSize);
        picture.Depth = 1;
        SceneObject name = Child(cell, "Name", new Vector3(0, -30, 0));
        Label label = name.AttachComponent<Label>();
        label.FontSize = 18;
        label.Overflow = Overflow.ResizeFreely;
        label.Color = new Color(1, 0.95f, 0.8f);
        label.Depth = 2;
        return cell;
    }

    void Fill(SceneObject cell, TABLE.ITEM row) {
        cell.GetTransform().Find("Name").Owner.FindComponent<Label>().Text = row.name;
        TextureWidget picture = cell.GetTransform().Find("Icon").Owner.FindComponent<TextureWidget>();
        CSResoureAsset.LoadAsync(row.icon, row.icon, ResourceType.ResourceRes, loaded => {
            Texture texture = loaded.Get<Texture>();
            if (texture == null) {
                Log.Warning("sample: no icon " + row.icon);
                return;
            }
            picture.MainTexture = texture;
            ++IconsLoaded;
        });
    }

    static SceneObject Child(SceneObject parent, string name, Vector3 position) {
        SceneObject made = new SceneObject(name);
        made.Layer = SceneObject.kUiLayer;
        made.GetTransform().SetParent(parent.GetTransform(), false);
        made.GetTransform().LocalPosition = position;
        return made;
    }
}
