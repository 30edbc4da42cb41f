using System;
using System.Collections;
using System.Text;
using Engine;
using MainProject.QvFramework;

// Script classes that derive from native classes which are not components: native code makes, keeps and calls them.

// A message of the scripts' own: field 1 a varint, field 2 a text.
class Greeting : IMessage {
    public int number;
    public string text = "";
    public static int finalized;

    ~Greeting() { ++finalized; }

    public override void MergeFrom(CodedInputStream input) {
        uint tag;
        while ((tag = input.ReadTag()) != 0) {
            if (tag == 8) {
                number = input.ReadInt32();
            } else if (tag == 18) {
                text = input.ReadString();
            } else {
                input.SkipLastField();
            }
        }
    }

    public override void WriteTo(CodedOutputStream output) {
        output.WriteTag(8);
        output.WriteInt32(number);
        output.WriteTag(18);
        output.WriteString(text);
    }

    public override int CalculateSize() {
        return 2 + CodedOutputStream.ComputeInt32Size(number) + CodedOutputStream.ComputeStringSize(text);
    }
}

// Forgets to say how long it is.
class Unsized : IMessage {
    public override void MergeFrom(CodedInputStream input) {}
    public override void WriteTo(CodedOutputStream output) {}
}

class MeasureError : Exception {
    public MeasureError(string message) : base(message) {}
}

class Unmeasurable : IMessage {
    public static MeasureError thrown;
    public override void MergeFrom(CodedInputStream input) {}
    public override void WriteTo(CodedOutputStream output) {}
    public override int CalculateSize() { throw thrown = new MeasureError("too long to tell"); }
}

static class Messages {
    static string Hex(Engine.Array<byte> bytes) {
        var text = new StringBuilder();
        foreach (byte item in bytes) text.Append(item.ToString("x2"));
        return text.ToString();
    }

    static void RoundTrip() {
        var greeting = new Greeting { number = 150, text = "hi" };
        Engine.Array<byte> bytes = ProtoExtension.ToBytesArray(greeting);
        Test.Report("encoded " + Hex(bytes));
        var parser = new MessageParser(() => new Greeting());
        IMessage decoded = parser.ParseFrom(bytes);
        var again = decoded as Greeting;
        Test.Report("decoded " + (again != null) + " " + again.number + " " + again.text + " new "
                    + !ReferenceEquals(again, greeting));
    }

    static void Missing() {
        try {
            ProtoExtension.ToBytesArray(new Unsized());
            Test.Report("no error");
        } catch (NotSupportedException error) {
            Test.Report(error.Message);
        }
    }

    // What the connection's parse thread made with the script's parser reaches the script, which answers it.
    static void Listen() { HotNetInfoMsg.AddMsg(21, new MessageParser(() => new Greeting())); }

    static void Answer(object message) {
        var greeting = ((NetInfo)message).obj as Greeting;
        Test.Report("received " + greeting.number + " " + greeting.text);
        CSNetwork.Instance.SendMsg(22, new Greeting { number = greeting.number + 1, text = greeting.text + "!" });
    }

    static void Crossing() {
        try {
            ProtoExtension.ToBytesArray(new Unmeasurable());
            Test.Report("no error");
        } catch (MeasureError error) {
            Test.Report("caught " + error.Message + " same " + ReferenceEquals(error, Unmeasurable.thrown));
        }
    }
}

// An effect player of the scripts' own, which the effect manager makes and keeps.
class Glow : UIEffectPlayBase {
    public static int finalized;
    public int madeBy;
    public int colour;

    public Glow() { madeBy = 1; }
    ~Glow() { ++finalized; }

    public override void Destroy() {
        Test.Report("destroy " + colour + " " + resName);
        base.Destroy();
        Test.Report("after base " + resName.Length);
    }
}

static class Effects {
    static void Make() {
        Glow glow = EffectMainManager.Instance.GetEffectPlay<Glow>(5);
        glow.colour = 7;
        glow.resName = "spark";
        Test.Report("made " + glow.madeBy + " " + glow.GetType().Name);
    }

    static void Find() {
        Glow glow = EffectMainManager.Instance.GetEffectPlay<Glow>(5);
        Test.Report("kept " + (glow != null) + " " + glow.colour + " finalized " + Glow.finalized);
    }

    static void Recycle() { EffectMainManager.Instance.Recycle(5); }
    static void Finalized() { Test.Report("finalized " + Glow.finalized); }
}

// A panel coded in script: native code reads its properties and runs its steps.
class Board : UIBaseMain {
    public static Board made;

    public override bool Cached { get { return true; } }
    public override UILayerType PanelLayerType { get { return UILayerType.Tips; } }
    public override void OnPanelDestroy() { Test.Report("panel destroyed " + name); }

    static object Make() {
        made = new Board();
        made.name = "board";
        return made;
    }
}

// A load that a routine waits for, done on the third asking.
class Ready : Waitable {
    public int asked;
    public override bool IsDone { get { return ++asked >= 3; } }
}

class Waiter : Component {
    void OnStarted() { StartRoutine(Wait()); }

    IEnumerator Wait() {
        var ready = new Ready();
        yield return ready;
        Test.Report("ready after " + ready.asked);
    }

    static void Start() { new SceneObject("waiter").AttachComponent<Waiter>(); }
}

// A component that answers the widget messages.
class Clicky : Component {
    void OnClick() { Test.Report("click"); }
    void OnPress(bool down) { Test.Report("press " + down); }
    void OnDrag(Vector2 delta) { Test.Report("drag " + delta.x + " " + delta.y); }
    void OnToggleClick(SceneObject toggled) { Test.Report("toggle " + toggled.Name); }

    static void Start() { new SceneObject("clicky").AttachComponent<Clicky>(); }
}

// Items that order themselves, in a list that lives in native code.
class Rank : IComparable<Rank> {
    public int value;
    public Rank(int value) { this.value = value; }
    public int CompareTo(Rank other) { return value.CompareTo(other.value); }
}

// Items that compare for equality but have no order of their own.
class Tag : IEquatable<Tag> {
    public int value;
    public Tag(int value) { this.value = value; }
    public bool Equals(Tag other) { return other != null && other.value == value; }
}

static class Ranking {
    static string Text(CSBetterList<Rank> list) {
        var text = new StringBuilder();
        foreach (Rank rank in list) text.Append(rank.value);
        return text.ToString();
    }

    static void Sort() {
        var list = new CSBetterList<Rank>();
        foreach (int value in new[] { 3, 1, 2 }) list.Add(new Rank(value));
        list.Sort();
        Test.Report("own order " + Text(list));
        list.Sort((left, right) => right.value - left.value);
        Test.Report("script's comparison " + Text(list));
        Rank kept = list[0];
        Test.Report("rank found same " + list.Contains(kept) + " equal " + list.Contains(new Rank(kept.value)));
        var tags = new CSBetterList<Tag>();
        foreach (int value in new[] { 3, 1, 2 }) tags.Add(new Tag(value));
        try {
            tags.Sort();
            Test.Report("level " + tags.size + " found " + tags.Contains(new Tag(1)));
        } catch (InvalidOperationException) {
            Test.Report("tags have no order");
        }
        var plain = new Engine.List<object> { new object(), new object() };
        try {
            plain.Sort();
            Test.Report("sorted what has no order");
        } catch (InvalidOperationException) {
            Test.Report("no order");
        }
    }
}

// A carousel cell of the scripts' own: the scroll view's drag reaches its "OnDrag", and its depth goes through the
// native base once.
class Cell : EnhancelScrollViewItem {
    public override void Drag(float value, float distance) { Test.Report("Drag is not the cell's"); }
    public void OnDrag(float value, float distance) { Test.Report("on drag " + value + " " + distance); }

    public override int SetSpriteDepth(int depth) {
        int given = base.SetSpriteDepth(depth);
        Test.Report("depth " + depth + " gave " + given);
        return given + 100;
    }

    static void Start() { new SceneObject("cell").AttachComponent<Cell>(); }
}

// The component look-ups of a scene object with script classes as their type arguments.
class Counted : Component {
    public static int created;
    void OnCreated() { ++created; }
}

class Part : Component {}
class Piece : Part {}

static class LookUps {
    static void Run() {
        new SceneObject("active").AttachComponent<Counted>();
        Test.Report("active attach " + Counted.created);
        var inactive = new SceneObject("inactive");
        inactive.SetActive(false);
        inactive.AttachComponent<Counted>();
        Test.Report("inactive attach " + Counted.created);
        inactive.SetActive(true);
        Test.Report("activated " + Counted.created);

        var holder = new SceneObject("holder");
        holder.AttachComponent<Piece>();
        Test.Report("base finds derived " + (holder.FindComponent<Part>() != null));
        Part first = holder.AttachComponent<Part>();
        holder.AttachComponent<Part>();
        Test.Report("first of two " + ReferenceEquals(holder.FindComponent<Part>(), first));
        Counted[] none = holder.FindComponentsInChildren<Counted>();
        Test.Report("none " + (none != null ? none.Length.ToString() : "null"));
    }
}

// A component class whose native base scripts may not extend: the host has no adaptor of that base to attach.
class Stray : CSLoopAudio {
    static void Attach() {
        var holder = new SceneObject("stray");
        try {
            holder.AttachComponent<Stray>();
            Test.Report("attached");
        } catch (InvalidOperationException error) {
            Test.Report(error.Message);
        }
        Test.Report("components " + holder.FindComponents<Component>().Length);
    }
}

// A component on an object that outlives the domain that made it.
class Ticking : Component {
    void OnFrame() { Test.Report("tick " + Owner.Name); }
    void OnDestroyed() { Test.Report("destroyed"); }

    static void Start() { new SceneObject("ticking").AttachComponent<Ticking>(); }
}

// Spare data of the scripts' own, which a native pool disposes as it takes it back.
class Spare : LoopItemData, IDisposable {
    public int uses;
    public void Dispose() { Test.Report("disposed after " + uses); uses = 0; }
}

class Unkept : LoopItemData {}

static class Spares {
    static void Cycle() {
        Spare spare = QWPoolManager.Pop<Spare>();
        spare.uses = 2;
        QWPoolManager.Push<Spare>(spare);
        Test.Report("same again " + ReferenceEquals(QWPoolManager.Pop<Spare>(), spare) + " uses " + spare.uses);
        QWPoolManager.Push<Unkept>(new Unkept());
        Test.Report("without a dispose " + (QWPoolManager.Pop<Unkept>() != null));
    }
}

// Panels that take over the steps that carry data: each overload reaches the script's method of its own parameters,
// and the base's reaches the native one.
class Pages : UIBaseMain {
    public override void SelectChildPanel(int type) { Test.Report("pages " + type); }
    public override void SelectChildPanel(int type, int subType) { Test.Report("pages " + type + " sub " + subType); }

    public override void SelectChildPanel(int type, object[] data) {
        Test.Report("pages " + type + " data " + Joined(data));
        base.SelectChildPanel(type, data);
    }

    public override void RefreshData(object[] data) {
        Test.Report("pages refresh " + Joined(data));
        base.RefreshData(data);
    }

    public static string Joined(object[] data) { return data.Length + ":" + string.Join(",", data); }

    static object Make() { return new Pages(); }
}

// Takes over only the overload with data: the other of two parameters stays native.
class DataPage : UIBaseMain {
    public override void SelectChildPanel(int type, object[] data) {
        Test.Report("data page " + type + " data " + Pages.Joined(data));
    }

    static object Make() { return new DataPage(); }
}

// A data object of the scripts' own: native code's callback reaches it as a delegate, which it keeps through the
// native load and calls.
class Loader : CSDataBase {
    public override void LoadResource(string name, int resType, CSDataBase.OnLoadedCallBack callBack) {
        base.LoadResource(name, resType, callBack);
        Test.Report("load " + name + " " + resType + " kept " + (onLoadedCallBack == callBack));
        callBack(this);
    }

    static object Make() { return new Loader(); }
}

// A data object and its holder of the scripts' own: what native code runs of them, the holder's teardown too, runs
// their overrides, and each base call reaches the native operation.
class Keeper : CSDataBase {
    public override void CSUpdate() { Test.Report("keeper update"); }

    public override void CSOnDestroy() {
        Test.Report("keeper destroy");
        base.CSOnDestroy();
    }

    public override void RemoveAllEvent() { Test.Report("keeper remove events"); }

    static object Make() { return new Keeper(); }

    // The script's own calls through the interface and the base find the overrides as well.
    static void Call(object kept) {
        ICSComponentBase face = (ICSComponentBase)kept;
        face.CSUpdate();
        ((CSDataBase)kept).CSOnDestroy();
    }
}

class Holder : CSComponentBase {
    public override void CSUpdate() { Test.Report("holder update"); }

    public override void CSOnDestroy() {
        Test.Report("holder destroy");
        base.CSOnDestroy();
    }

    public override void CSOnDestroy(bool isDestroyObject) {
        Test.Report("holder destroy " + isDestroyObject + " alive " + (Owner != null));
        base.CSOnDestroy(isDestroyObject);
    }

    static void Start() { new SceneObject("holder").AttachComponent<Holder>().Data = new Keeper(); }
}

// Script classes of the widgets and lists whose methods share the names of native operations: native code that runs
// those operations runs the native ones, and a script's own call runs its method.
class Rows : Widgets.Table {
    public override Transform[] GetChildList() {
        Test.Report("rows child list");
        Transform[] children = base.GetChildList();
        System.Array.Reverse(children);
        return children;
    }
    public override void Reposition() { Test.Report("rows reposition"); }
}

class Slide : Widgets.Slider {
    public override void ForceUpdate() { Test.Report("slide force update"); }
    public override float Value { set { Test.Report("slide value " + value); } }
}

class Centre : Widgets.CenterOnChild {
    public override void Recenter() { Test.Report("centre recenter"); }
}

class Scrolls : Widgets.ScrollView {
    public override void ResetPosition() { Test.Report("scrolls reset position"); }
    public override void Scroll(float notches) { Test.Report("scrolls scroll " + notches); }
}

class Drags : Widgets.DragDropItem {
    public override void StartDragging() { Test.Report("drags start dragging"); }
}

class Wraps : Widgets.WrapContent {
    public override void Wrap() { Test.Report("wraps wrap"); }
}

class Ring : LoopRoolScrollViewItem {
    public override int SetSpriteDepth(int depth) {
        Test.Report("ring depth " + depth);
        return -1;
    }
}

class Bags : BagWrapContent {
    public override void UpdateItem(Transform cell, int listIndex) { Test.Report("bags update item " + listIndex); }
}

static class Widgetry {
    static void Start() {
        var rows = new SceneObject("rows");
        foreach (string name in new[] { "a", "b", "c" }) {
            new SceneObject(name).GetTransform().SetParent(rows.GetTransform(), false);
        }
        rows.AttachComponent<Rows>();
        new SceneObject("slide").AttachComponent<Slide>();
        new SceneObject("centre").AttachComponent<Centre>();
        new SceneObject("scrolls").AttachComponent<Scrolls>();
        new SceneObject("drags").AttachComponent<Drags>().interactable = false;
        new SceneObject("wraps").AttachComponent<Wraps>();
        new SceneObject("ring").AttachComponent<Ring>();
        new SceneObject("bags").AttachComponent<Bags>();
    }

    // The script's own calls.
    static void Call() {
        SceneObject.Find("scrolls").FindComponent<Scrolls>().Scroll(2);
        Test.Report("ring gave " + SceneObject.Find("ring").FindComponent<Ring>().SetSpriteDepth(4));
    }
}
