using System;
using Engine;
using Widgets;

// A script's own component, which generic look-ups must find as itself.
class Marker : Component {
    public int hits;
}

// The interface framework as the scripts use it: layers, tips, effect players, timers, clones, cell data, dragging
// and the binder of a template.
static class UiFramework {
    static SceneObject Child(SceneObject parent, string name) {
        var child = new SceneObject(name);
        child.GetTransform().SetParent(parent.GetTransform(), false);
        return child;
    }

    static SceneObject PanelObject(string name, int depth) {
        var panel = new SceneObject(name);
        panel.AttachComponent<Panel>().Depth = depth;
        return panel;
    }

    static int Depth(SceneObject panel) { return panel.FindComponent<Panel>().Depth; }

    static Label firstLabel;

    // The first label of the scripting guide: made on an object of its own, and parented under the panel afterwards.
    static void FirstLabel() {
        SceneObject root = new SceneObject("Hello");
        root.Layer = SceneObject.kUiLayer;
        root.GetTransform().SetParent(SceneObject.Find("UI Root").GetTransform(), false);
        Panel panel = root.AttachComponent<Panel>();
        firstLabel = new SceneObject("Label").AttachComponent<Label>();
        firstLabel.GetTransform().SetParent(root.GetTransform(), false);
        firstLabel.Text = "你好";
        Test.Report("label: under its panel " + (firstLabel.OwnerPanel == panel));
    }

    static void FirstLabelShown() {
        Test.Report("label: visible " + firstLabel.IsVisible + ", the panel's widgets " +
                    firstLabel.OwnerPanel.WidgetCount);
    }

    static void Layers() {
        new SceneObject("UI Root");
        var layers = UILayerMgr.Instance;
        layers.LayerInit();
        var a = PanelObject("A", 5);
        var b = PanelObject("B", 1200);
        var c = PanelObject("C", 0);
        layers.SetLayer(a, UILayerType.Window);
        layers.SetLayer(b, UILayerType.Window);
        layers.SetLayer(c, UILayerType.Window);
        Test.Report("window: " + Depth(a) + " " + Depth(b) + " " + Depth(c) + " recorded " + layers.RecordedDepth("C") +
                    " under " + c.GetTransform().Parent.Name);
        var low = PanelObject("Low", 0);
        layers.SetLayerDown(low, UILayerType.Tips);
        var high = PanelObject("High", 0);
        layers.SetLayerMaxDown(high, UILayerType.Window, 3);
        Test.Report("edges: " + Depth(low) + " " + Depth(high));

        var group = PanelObject("Group", 410);
        var inner = Child(group, "Inner");
        inner.AttachComponent<Panel>();
        layers.SetLayer(a.GetTransform(), group);
        Test.Report("group: " + Depth(group) + " " + Depth(inner) + " recorded " + layers.RecordedDepth("Group"));

        var root = new SceneObject("holder");
        var slot = Child(root, "slot");
        var added = UtilityObj.GetOrAdd<Marker>(root.GetTransform(), "slot");
        added.hits = 7;
        var found = UtilityObj.GetObject<Marker>(root.GetTransform(), "slot");
        var asObject = UtilityObj.GetObject<SceneObject>(root.GetTransform(), "slot");
        Test.Report("look-ups: " + (found == added) + " " + found.hits + " " + (asObject == slot) + " " +
                    (UtilityObj.GetObject<Marker>(root.GetTransform(), "missing") == null) + " " +
                    (UtilityObj.Get<Marker>(root.GetTransform(), "slot") == added) + " " +
                    (UtilityObj.Get<Panel>(root.GetTransform(), "slot") == null) + " max " +
                    UtilityObj.GetMaxDepth(root));
    }

    // A field of the panel's own type is filled once through a typed slot, and kept after.
    static Transform cachedSlot;
    static Label cachedLabel;

    static void TypedSlots() {
        var root = new SceneObject("slots");
        var slot = Child(root, "slot");
        Label label = slot.AttachComponent<Label>();
        Transform first = UtilityObj.Get<Transform>(root.GetTransform(), "slot", ref cachedSlot);
        Label found = UtilityObj.Get<Label>(root.GetTransform(), "slot", ref cachedLabel);
        Child(root, "other");
        Transform kept = UtilityObj.Get<Transform>(root.GetTransform(), "other", ref cachedSlot);
        Label none = null;
        UtilityObj.Get<Label>(root.GetTransform(), "other", ref none);
        Test.Report("slots: " + (first == slot.GetTransform()) + " " + (cachedSlot == first) + " " + (found == label) +
                    " " + (cachedLabel == label) + " kept " + (kept == first) + " none " + (none == null));
    }

    // A panel coded in script is named after its own class until it is given another name.
    static void PanelNames() {
        var shop = new ShopPanel();
        var nested = new Outer.InnerPanel();
        string before = shop.name + " " + nested.name;
        shop.name = "";
        Test.Report("names: " + before + " [" + shop.name + "]");
    }

    static void Tips() {
        string[] texts = {"背包已满", "金币不足", "等级不够", "体力不足", "已经装备", "无法交易", "第七条"};
        foreach (var text in texts) UITips.ShowTips(text, 2, ColorType.NewQualityRed);
        var shown = UITipsViewPool.Instance.GetTipsList(UITipsViewPool.TipsViewType.Down);
        Test.Report("down: " + shown.Count + " first " + shown[0].Label.Text + " last " + shown[5].Label.Text);
        for (int index = 0; index < shown.Count; ++index) firstViews.Add(shown[index]);

        var center = UITipsViewPool.Instance.PopUITipPanel<UITipsViewCenter>(UITipsViewPool.TipsViewType.Center);
        center.ShowTips("居中", 5);
        center.SetTipSize(18, 32);
        Test.Report("center: " + center.Label.Text + " font " + center.Label.FontSize + " strip " +
                    center.Background.Height + " layer " + center.PanelLayerType);
    }

    static System.Collections.Generic.List<UITipsViewBase> firstViews = new System.Collections.Generic.List<UITipsViewBase>();

    static void TipsClosed() {
        var shown = UITipsViewPool.Instance.GetTipsList(UITipsViewPool.TipsViewType.Down);
        Test.Report("after closing: " + shown.Count);
        UITips.ShowRedTips("再来一条");
        Test.Report("again: " + shown.Count + " reused " + firstViews.Contains(shown[0]) + " alpha " +
                    shown[0].Panel.Alpha + " " + shown[0].Label.Text);
    }

    static void Effects() {
        var host = new SceneObject("icon");
        var effects = EffectMainManager.Instance;
        int id = EffectMainManager.IdOf(host);
        var texture = effects.GetEffectPlay<UITexturePlay>(id);
        var particle = effects.GetEffectPlay<UIParticlePlay>(id);
        Test.Report("players: " + (texture != null) + " " + (particle == null) + " " + effects.IsContains(id) + " " +
                    (effects.GetEffectPlay<UITexturePlay>(id) == texture));
        effects.Recycle(id);
        Test.Report("recycled: " + effects.IsContains(id));

        var queued = new SceneObject("queued");
        var queue = queued.AttachComponent<RenderQueue>();
        queue.renderQueue = 3100;
        queue.sortingStage = 12;
        queue.Reset();
        Test.Report("queue: " + queue.renderQueue + " " + queue.sortingStage + " " +
                    queued.AttachComponent<UISetRenderQueue>().renderQueue);
    }

    static UICloneObjects clones;
    static SceneObject timerHost;

    static void Helpers() {
        timerHost = new SceneObject("timers");
        UIInvoke.Invoke(timerHost, 1, () => Test.Report("invoked first"));
        var timer = UIInvoke.Invoke(timerHost, 0.2f, () => Test.Report("invoked second"));
        Test.Report("invoke pending: " + UIInvoke.IsInvoke(timer) + " repeating " + UIInvoke.IsInvokeRepeating(timer));
        UIRoutineManager.instance.DelayRun(() => Test.Report("delayed run"), 0.5f);

        var bag = new SceneObject("bag");
        Child(bag, "grid");
        var template = Child(bag, "cell");
        clones = new UICloneObjects(bag.GetTransform(), "grid", template);
        clones.CurMaxCount = 5;
        clones.CurMaxCount = 2;
        Test.Report("clones: " + clones.mCurControlList.Count + " under " + clones.transform.Name + " template shown " +
                    template.ActiveSelf + " of " + clones.sceneObject.Name);
        clones.DestroyFirst();
        clones.DestroyAll();
        clones.CurMaxCount = 2;
        Test.Report("clones after parking: " + clones.mCurControlList.Count);
        clones.Destroy();

        var shown = new SceneObject("shown");
        UIStaticMethod.CustomActive(shown, false);
        UIStaticMethod.CustomActive(shown.AttachComponent<UIData>(), true);
        Test.Report("custom active: " + shown.ActiveSelf);
    }

    static void Cells() {
        var bag = new SceneObject("bag");
        var item = Child(bag, "item");
        var source = item.AttachComponent<UIData>();
        source.ID = 3;
        source.Type = 1;
        source.ItemId = 5;
        source.pos = 2;
        source.mIndex = 9;
        source.Data = "sword";
        var slot = Child(bag, "slot").AttachComponent<UIData>();
        slot.Type = 2;
        slot.pos = 7;
        var drag = item.AttachComponent<UIDragDropCollection>();
        drag.cloneOnDrag = true;
        drag.InitAction((code, data) => {
            var text = "sent " + code;
            if (data == null) {
                text += " without data";
            } else {
                foreach (var value in data) text += " " + (int)value;
            }
            Test.Report(text);
        }, (count, items) => Test.Report("batch " + count));

        // The pointer presses the item, drags and lets go over the slot, as the event camera tells them.
        var touch = EventCamera.currentTouch;
        touch.pressed = item;
        item.SendMessage("OnDragStart");
        var copy = touch.pressed;
        copy.SendMessage("OnDrag", new Vector2(3, 4));
        touch.current = slot.Owner;
        copy.SendMessage("OnDragEnd");
        var copied = copy.FindComponent<UIData>();
        Test.Report("copy: " + (copy != item) + " item " + copied.ItemId + " pos " + copied.pos + " index " +
                    copied.mIndex);

        var circle = new SceneObject("skill").AttachComponent<UIDragAndDropSkillCircle>();
        circle.isBaseDrag = false;
        circle.InitEvent(started => Test.Report("circle start"), (delta, moved) => Test.Report("circle drag " + delta.x),
                         (surface, released) => Test.Report("circle release on " + surface.Name),
                         ended => Test.Report("circle end"));
        touch.pressed = circle.Owner;
        touch.current = null;
        circle.Owner.SendMessage("OnDragStart");
        circle.Owner.SendMessage("OnDrag", new Vector2(6, 0));
        touch.current = slot.Owner;
        circle.Owner.SendMessage("OnDragEnd");
    }

    // The panel that the host made from a template's text form.
    static void Binder() {
        var binder = SceneObject.Find("bound panel").FindComponent<ScriptBinder>();
        var title = binder.GetObject("title") as Label;
        Test.Report("binder: " + (title != null ? title.Text : "no label") + " " + binder.GetObject("box").Name + " " +
                    (binder.GetObject("none") == null) + " " + binder.GetScript<Panel>("box").Depth);
        string walked = "";
        for (var value = binder.GetValue(); value != null; value = binder.GetValue()) walked += value.GetType().Name + " ";
        binder.ResetValue();
        Test.Report("walked: " + walked + "then " + binder.GetValue().GetType().Name);
    }
}

class ShopPanel : UIBaseMain {}

class Outer {
    public class InnerPanel : UIBaseMain {}
}
