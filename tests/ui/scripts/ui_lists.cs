using System;
using Names = System.Collections.Generic.List<string>;
using Numbers = System.Collections.Generic.List<int>;
using Engine;
using Widgets;

// A row of a long list: the scripts' own entry, which the list hands back to them as it is.
class Row : LoopItemData {
    public readonly int number;
    public Row(int number) { this.number = number; }
}

// Bag cells that carry the scripts' own count of what they were told.
class Bag : BagWrapContent {
    public int told;
}

// The look of a ring cell: it follows each step, grows by the view's scale curve and stands where its position curve
// puts it.
class Spin : LoopRoolScrollViewItemDelegate {
    public static int inits, drags, depths, destroyed;

    public override void Init(LoopRoolScrollView view) {
        ++inits;
        base.Init(view);
    }

    public override void Drag(float step) {
        ++drags;
        LoopRoolScrollViewItem item = Item;
        item.v += step;
        item.sv = item.parent.GetItemScale(item.v);
        Vector3 place = transform.LocalPosition;
        place.x = item.parent.GetPosition(item.v);
        transform.LocalPosition = place;
    }

    public override int SetSpriteDepth(int depth) {
        ++depths;
        return base.SetSpriteDepth(depth);
    }

    public override void OnDestroy() { ++destroyed; }
}

// A carousel card of the scripts' own: it slides between its bounds and grows towards the front, as the native card
// does.
class Card : EnhancelScrollViewItem {
    public static int inits, drags, depths;

    public override void Init(EnhancelScrollView view, Dirction direction, Dirction inOut, bool first) {
        ++inits;
        base.Init(view, direction, inOut, first);
    }

    public void OnDrag(float value, float distance) {
        ++drags;
        float step = Math.Abs(value);
        if (dir == Dirction.Right) {
            v += step;
            if (v > moveMax) { v = 2 * moveMax - v; dir = Dirction.Left; }
        } else if (dir == Dirction.Left) {
            v -= step;
            if (v < MoveMin) { v = 2 * MoveMin - v; dir = Dirction.Right; }
        }
        float grow = 0.2f * Math.Abs(distance);
        if (inOrOut == Dirction.outward) {
            sv += grow;
            if (sv > scaleMax) { sv = 2 * scaleMax - sv; inOrOut = Dirction.inward; }
        } else if (inOrOut == Dirction.inward) {
            sv -= grow;
            if (sv < scaleMin) { sv = 2 * scaleMin - sv; inOrOut = Dirction.outward; }
        }
    }

    public override int SetSpriteDepth(int depth) {
        ++depths;
        return base.SetSpriteDepth(depth);
    }
}

// The interface's lists and extensions as the scripts drive them: grids, looping lists, bag cells, carousels, chat
// bubbles, buttons with a cooldown, flights to a target and countdowns.
static class UiLists {
    static string At(SceneObject cell) {
        Vector3 place = cell.GetTransform().LocalPosition;
        return "(" + place.x + "," + place.y + ")";
    }

    static string Places(Engine.List<SceneObject> cells) {
        var text = new Names();
        foreach (SceneObject cell in cells) text.Add(At(cell));
        return string.Join(" ", text);
    }

    static void Grids() {
        var template = new SceneObject("cell");
        var grid = new SceneObject("grid").AttachComponent<UIGridContainer>();
        grid.controlTemplate = template;
        grid.MaxPerLine = 3;
        grid.CellWidth = 100.7f;
        grid.CellHeight = 50;
        grid.MaxCount = 7;
        Test.Report("grid: " + grid.CellWidth + " " + Places(grid.controlList) + " template shown " +
                    template.ActiveSelf);
        grid.pivot = Pivot.Center;
        grid.RebuildCells();
        Test.Report("centred: " + At(grid.controlList[0]) + " " + At(grid.controlList[6]));

        SceneObject seventh = grid.controlList[6];
        grid.MaxCount = 2;
        Test.Report("shrunk: " + grid.controlList.Count + " parked " + grid.GetRestoreList().Count + " shown " +
                    seventh.ActiveSelf);
        grid.MaxCount = 4;
        Test.Report("grown: reuses the last parked first " + (grid.controlList[2] == seventh) + " parked " +
                    grid.GetRestoreList().Count);

        grid.scriptDic[0] = "first";
        grid.scriptDic[1] = 12;
        grid.destroyAction = value => Test.Report("let go of " + value);
        EngineObject.DestroyImmediately(grid.Owner);

        new SceneObject("UI Root");
        CSGOTemplateManager manager = CSGOTemplateManager.Instance;
        manager.Register(1, new SceneObject("slot"));
        manager.Register(2, new SceneObject("badge"));
        var pooled = new SceneObject("pooled grid").AttachComponent<UIGridContainerRecycle>();
        pooled.goTemplate = 1;
        pooled.MaxCount = 3;
        Test.Report("pooled: " + pooled.controlList.Count + " " + pooled.controlList[0].Name + " under " +
                    pooled.controlList[0].GetTransform().Parent.Name + " shown " + pooled.controlList[0].ActiveSelf +
                    "; manager under " + manager.GetTransform().Parent.Name + " at " +
                    manager.GetTransform().Position.x);
        pooled.goTemplate = 2;
        pooled.RebuildCells();
        Test.Report("switched: " + pooled.controlList.Count + " " + pooled.controlList[0].Name + ", slots kept " +
                    manager.poolDic[1].Count);
        pooled.ClearObject();
        SceneObject taken;
        bool known = manager.Get(1, out taken);
        Test.Report("cleared: count " + pooled.MaxCount + ", badges kept " + manager.poolDic[2].Count + ", taken " +
                    known + " " + taken.Name + " shown " + taken.ActiveSelf + ", unknown " +
                    manager.Get(3, out taken));
    }

    static LoopScrollView list;

    static void ListStart() {
        var row = SceneObject.Find("row");
        row.SetActive(false);
        var holder = new SceneObject("list");
        holder.SetActive(false);
        list = holder.AttachComponent<LoopScrollView>();
        list.itemTemplate = row;
        list.itemParent = SceneObject.Find("content");
        list.scrollView = SceneObject.Find("view").FindComponent<ScrollView>();
        holder.SetActive(true);
        var entries = new Engine.List<LoopItemData>();
        for (int i = 0; i < 1000; ++i) entries.Add(new Row(i));
        list.Init(entries, (item, data) => item.widget.Owner.Name = "row " + ((Row)data).number);
    }

    static void ListReport() {
        int misplaced = 0;
        foreach (LoopItemObject item in list.itemsList) {
            bool named = item.widget.Owner.Name == "row " + item.dataIndex;
            if (!named || item.widget.GetTransform().LocalPosition.y != -40 * item.dataIndex) ++misplaced;
        }
        Test.Report("list: " + list.firstItem.dataIndex + " to " + list.lastItem.dataIndex + " on " +
                    SceneObject.Find("content").GetTransform().ChildCount + " objects of at most " +
                    list.RealShowCount + ", misplaced " + misplaced);
    }

    static void BagStart() {
        Bag bag = SceneObject.Find("bag").AttachComponent<Bag>();
        bag.onInitializeItem = (cell, index) => {
            ++bag.told;
            Test.Report("bag: " + cell.Name + " shows " + index + ", marked " + cell.FindComponent<UIData>().mIndex +
                        ", told " + bag.told);
        };
    }

    static LoopRoolScrollView ring;

    static void RingStart() {
        var card = new SceneObject("card");
        card.AttachComponent<Sprite>().SetDimensions(40, 40);
        WidgetTools.AddWidgetCollider(card);
        var view = new SceneObject("ring");
        view.GetTransform().LocalPosition = new Vector3(100, 100, 0);
        view.AttachComponent<Panel>();
        ring = view.AttachComponent<LoopRoolScrollView>();
        ring.controlTemplate = card;
        ring.ScaleCurve = Curve.Linear(0, 0, 1, 1);
        ring.PositionCurve = Curve.Linear(0, -0.5f, 1, 0.5f);
        ring.IsLoop = true;
        ring.MaxShowCount = 5;
        foreach (SceneObject cell in ring.controlList) new Spin().InitDelegate(cell.FindComponent<LoopRoolScrollViewItem>());
        ring.Refresh(1);
        ring.OnDragLoopScrollItemState = started => Test.Report("ring: drag " + (started ? "starts" : "ends"));
        ring.MoveEnd = centre => Test.Report("ring: stops at " + centre.Owner.Name + " " + centre.v.ToString("F2"));
        Test.Report("ring: " + ring.Current.Owner.Name + " in the middle, inits " + Spin.inits + " depths " +
                    Spin.depths + ", delegate kept " + (ring.Current.GetItemDelegate() is Spin));
    }

    static void RingReport() {
        Test.Report("ring: stepped " + (Spin.drags > 10) + ", middle at x " + ring.Current.Owner.GetTransform().Position.x);
        EngineObject.DestroyImmediately(ring.Owner);
        Test.Report("ring: destroyed " + Spin.destroyed);
    }

    static EnhancelScrollView carousel;
    static Numbers bound = new Numbers();

    static void CarouselStart() {
        carousel = new SceneObject("carousel").AttachComponent<EnhancelScrollView>();
        carousel.controlTemplate = new SceneObject("face");
        carousel.Index = 10;
        carousel.PositionCurve = Curve.Linear(-1, -1, 1, 1);
        for (int i = 0; i < 3; ++i) carousel.controlList.Add(new SceneObject("card").AttachComponent<Card>().Owner);
        carousel.onInitializeItem = back => { if (!bound.Contains(back.index)) bound.Add(back.index); };
        carousel.scrollViewOnDragEnd = () => Test.Report("carousel: settles on " + carousel.Current.Owner.Name);
        carousel.Init(null);
        Test.Report("carousel: " + carousel.Current.Owner.Name + " in front, inits " + Card.inits + ", " +
                    carousel.items[0].dir + " " + carousel.items[0].v + " " + carousel.items[2].dir);
        carousel.Current.index = 9;
        carousel.OnForceCirculation(0.67f, true, true);
    }

    static void CarouselReport() {
        Test.Report("carousel: front " + carousel.Current.Owner.Name + " " + carousel.Current.v + ", bound to " +
                    string.Join(" ", bound) + ", turned by its own drags " + (Card.drags > 10) + " and depths " +
                    (Card.depths > 10));
    }

    static void Chat() {
        var line = new SceneObject("line");
        line.AttachComponent<Panel>();
        var chat = line.AttachComponent<UIChatConstent>();
        chat.lb_constent = MakeLabel(line, "text");
        chat.lb_constent2 = MakeLabel(line, "segments");
        var face = new SceneObject("face").AttachComponent<Sprite>();
        face.SetDimensions(24, 24);
        face.Owner.SetActive(false);
        chat.face = face;
        chat.FillData("[ff0000]红色[-]你好 [emoticon01]");
        chat.CreateFace();
        string first = chat.lbtext1;
        string filler = UIChatConstent.rpCharSpace1;
        Test.Report("chat: first " + first.TrimStart(filler[0]).Replace(UIChatConstent.replaceSpace, "<face>") +
                    " after filler " + (first.StartsWith(filler)) + "; second " +
                    chat.lbtext2.TrimEnd(filler[0]) + "; faces " + chat.FaceInfoList.Count + " " +
                    chat.FaceInfoList[0].m_name + " made " + chat.lb_constent.GetTransform().ChildCount + " " +
                    chat.lb_constent.GetTransform().GetChild(0).Owner.FindComponent<Sprite>().SpriteName);
    }

    static Label MakeLabel(SceneObject parent, string name) {
        var made = new SceneObject(name);
        made.GetTransform().SetParent(parent.GetTransform(), false);
        Label label = made.AttachComponent<Label>();
        label.Pivot = Pivot.TopLeft;
        label.Overflow = Overflow.ResizeHeight;
        label.FontSize = 20;
        label.SetDimensions(300, 20);
        return label;
    }

    static UIButtonExtend button;

    static void Button() {
        var made = new SceneObject("button");
        made.SetActive(false);
        made.GetTransform().LocalPosition = new Vector3(100, 100, 0);
        made.AttachComponent<Sprite>().SetDimensions(80, 40);
        made.FindComponent<Sprite>().SpriteName = "btn_normal";
        WidgetTools.AddWidgetCollider(made);
        var caption = new SceneObject("caption");
        caption.GetTransform().SetParent(made.GetTransform(), false);
        caption.AttachComponent<Label>().Text = "领取";
        button = made.AttachComponent<UIButtonExtend>();
        button.disabledSprite = "btn_grey";
        button.DisabledTime = 2;
        button.onClick += () => Test.Report("button: clicked, current " + (UIButtonExtend.current == button));
        made.SetActive(true);
        Test.Report("button: named " + button.ButtonName);
    }

    static void ButtonReport() {
        Test.Report("button: " + button.GetButtonName().Text + " " + button.Owner.FindComponent<Sprite>().SpriteName +
                    " clickable " + button.Owner.FindComponent<BoxCollider>().Enabled);
    }

    static ItemPicker picker;

    static void Pick() {
        var target = new SceneObject("bag button");
        target.GetTransform().Position = new Vector3(180, 20, 0);
        var parent = new SceneObject("flights");
        var template = new SceneObject("flying item");
        template.GetTransform().SetParent(parent.GetTransform(), false);
        template.SetActive(false);
        picker = parent.AttachComponent<ItemPicker>();
        picker.mTemplate = template;
        picker.mTarget = target.GetTransform();
        for (int i = 0; i < 2; ++i) {
            int flight = i;
            picker.Pick(new Vector3(20, 180, 0), target.GetTransform().Position,
                        clone => Test.Report("pick " + flight + ": flies " + clone.Name + " under " +
                                             clone.GetTransform().Parent.Name),
                        0.5f * (i + 1), () => Test.Report("pick failed"),
                        () => Test.Report("pick " + flight + ": landed, flying " + picker.ActiveCount));
        }
    }

    static void PickReport() {
        Test.Report("pick: running " + picker.ActiveCount + " pooled " + picker.PooledCount + " enabled " +
                    picker.Enabled);
    }

    static void Countdown() {
        var clock = new SceneObject("clock").AttachComponent<UICountDownTime>();
        clock.InitTime(3, () => Test.Report("countdown: " + clock.residueTime));
        AtlasLabelUtil.AddTextType(9, 7, "baoji", "+");
        AtlasLabelUtil.AddTextType(9, 1, "other", "-");
        Test.Report("damage text: " + AtlasLabelUtil.GetNumType(9) + " " + AtlasLabelUtil.GetTextName(9) + " " +
                    AtlasLabelUtil.GetOperatorType(9) + "; default " + AtlasLabelUtil.GetNumType(2) + " " +
                    AtlasLabelUtil.GetTextName(26));
    }
}
