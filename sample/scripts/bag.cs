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
        Engine.List<SceneObject> cells = grid.controlList;
        string names = "";
        for (int i = 0; i < cells.Count && i < items.Count; ++i) {
            Fill(cells[i], items[i]);
            names += (i > 0 ? ", " : "") + items[i].name;
        }
        Shown = cells.Count;
        Log.Info("sample: the bag shows " + Shown + " items: " + names);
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
