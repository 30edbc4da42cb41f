#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "base/value.h"
#include "engine/gui/gui.h"
#include "engine/maths/color.h"
#include "engine/maths/vector.h"

namespace qv::engine {
class Texture;
}

// A small retained-mode GUI drawn through the immediate-mode one: display objects in a tree under one screen-sized
// stage, laid out once a frame where something changed, with pointer events that run along the path of the hit.
// Coordinates are whole pixels from the top left of the screen, y down; each object's `x` and `y` are relative to
// its parent. It serves the message-log window.
namespace qv::UIDebug {

class DisplayObject;
class DisplayObjectContainer;
class LayoutDisplayObject;

/// Which control of the immediate-mode GUI draws an object, with its text's size and colours.
struct Style {
    enum class Kind { None, Button, Toggle, Label, TextField, Slider };

    Kind kind = Kind::None;
    float fontSize = 18;
    engine::Color normalText{1, 1, 1, 1};
    engine::Color hoverText{1, 1, 1, 1};
    engine::Color activeText{1, 1, 1, 1};

    /// The size of a text in this style, padding included, rounded to whole pixels.
    engine::Vector2 Measure(std::string_view text) const;
};

struct Content {
    std::string text;
    Ref<engine::Texture> image;
};

/// (the object that owns the handler, the object really hit).
using PointerHandler = Callback<void(DisplayObject&, DisplayObject&)>;

class DisplayObject : public Object {
public:
    DisplayObject();

    Weak<DisplayObjectContainer> parent;
    Style style;
    Content content;
    /// Outlines this object.
    bool drawBorder = false;
    /// The class's name unless set.
    std::string name;
    int x = 0;
    int y = 0;
    /// 0 is unset.
    int explictWidth = 0;
    int explictHeight = 0;
    int measuredWidth = 0;
    int measuredHeight = 0;
    PointerHandler EventMouseDown;
    PointerHandler EventMouseUp;
    PointerHandler EventClick;
    /// Unique, from 1 on.
    const int instanceId;

    /// Gives the object its style and layout, once made: `Make` does it.
    void Setup();

    int width() const { return explictWidth != 0 ? explictWidth : measuredWidth; }
    int height() const { return explictHeight != 0 ? explictHeight : measuredHeight; }
    void width(int value);
    void height(int value);
    bool visible() const { return _visible; }
    void visible(bool value);
    bool includeInParentLayout() const { return _includeInParentLayout; }
    void includeInParentLayout(bool value);

    /// Both edges included; the point is in the parent's coordinates.
    bool ContainsPoint(int px, int py) const;
    /// The origin is the parent's on the screen.
    void Render(int baseX, int baseY);

    virtual void OnInitStyle() {}
    virtual void OnSizeChange();
    virtual void DrawBorder(int baseX, int baseY);
    virtual void OnRender(int /*baseX*/, int /*baseY*/) {}
    virtual void Destroy() { OnDestroy(); }
    /// Drops the handlers, which may hold what holds this object.
    virtual void OnDestroy();
    /// Appends itself to `path` when the point, in the parent's coordinates, is inside.
    virtual bool HitTest(int px, int py, std::vector<Ref<DisplayObject>>& path);

protected:
    void MarkParentLayout();
    /// The stage's style of `kind`, when there is a stage.
    static Style SkinStyle(Style::Kind kind);
    /// The rectangle at a parent origin, for `Gui::At`.
    engine::Rect ScreenRect(int baseX, int baseY) const;

private:
    bool _includeInParentLayout = true;
    bool _visible = true;
    static inline int _instanceId = 0;
};

/// Makes an object and sets it up, as every object of this GUI is made.
template <class T, class... Args>
Ref<T> Make(Args&&... arguments) {
    Ref<T> made = New<T>(std::forward<Args>(arguments)...);
    made->Setup();
    return made;
}

/// Lays out its target; it runs only while dirty, and leaves itself clean.
class LayoutBase : public Object {
public:
    Weak<LayoutDisplayObject> target;
    bool dirty = true;

    /// The target's measured size is that of its content in its style.
    virtual void Layout();
};

/// A group's layout: its content, and every child's extent, visible or not.
class ContainerLayout : public LayoutBase {
public:
    bool ignoreUnvisible = true;
    void Layout() override;
};

enum class Align { Min = 0, Mid = 1, Max = 2 };

/// Children in a row. The measured width only grows.
class HorizontalLayout final : public ContainerLayout {
public:
    int padding = 2;
    int hGap = 2;
    Align align = Align::Min;
    void Layout() override;
};

/// Children in rows of `dimension` (0: no limit), wrapped at an explicit width.
class GridLayout final : public ContainerLayout {
public:
    int padding = 2;
    int hGap = 2;
    int vGap = 2;
    int dimension = 0;
    void Layout() override;
};

class LayoutDisplayObject : public DisplayObject {
public:
    LayoutDisplayObject() { name = "LayoutDisplayObject"; }
    const Ref<LayoutBase>& layout() const { return _layout; }
    void layout(const Ref<LayoutBase>& value);
    /// Records it for the next layout pass.
    void MarkLayoutDirty();
    /// Marks the layouts of this object and of every ancestor.
    void SetLayoutDirty();
    void OnSizeChange() override { MarkLayoutDirty(); }
    virtual void OnInitLayout() {}
    virtual void DoLayout();

private:
    Ref<LayoutBase> _layout;
};

class DisplayObjectContainer : public LayoutDisplayObject {
public:
    DisplayObjectContainer() { name = "DisplayObjectContainer"; }
    Ref<engine::Texture> backgroud;
    engine::ScaleMode backgroudScaleMode = engine::ScaleMode::ScaleAndCrop;
    bool backgroundVisible = false;
    float backgroundAlpha = 1;
    /// Kept for its owners; hit tests do not read it.
    bool mouseChildren = true;
    std::vector<Ref<DisplayObject>> childList;

    /// Moves it from its old parent to the end of this one; null changes nothing.
    Ref<DisplayObject> AddChild(const Ref<DisplayObject>& child);
    Ref<DisplayObject> RemoveChild(const Ref<DisplayObject>& child);
    /// -1 when it is not a child of this one.
    int GetChildIndex(const DisplayObject& child) const;

    void OnInitStyle() override;
    void OnRender(int baseX, int baseY) override;
    void Destroy() override;
    bool HitTest(int px, int py, std::vector<Ref<DisplayObject>>& path) override;
    void DoLayout() override;
    virtual void DrawBackGround(int baseX, int baseY);

protected:
    void RenderChildren(int baseX, int baseY);
};

class Group final : public DisplayObjectContainer {
public:
    Group() { name = "Group"; }
    void OnInitLayout() override;
};

class Panel : public DisplayObjectContainer {
public:
    Panel() { name = "Panel"; }
    bool modal = false;
};

class ScrollView final : public DisplayObjectContainer {
public:
    ScrollView() { name = "ScrollView"; }
    engine::Vector2 scrollPosition{};
    bool alwaysShowHorizontal = false;
    bool alwaysShowVertical = false;

    void OnRender(int baseX, int baseY) override;
    bool HitTest(int px, int py, std::vector<Ref<DisplayObject>>& path) override;
};

class Button : public LayoutDisplayObject {
public:
    Button(int width, int height);
    const std::string& label() const { return content.text; }
    void label(std::string_view text);
    void OnInitStyle() override { style = SkinStyle(Style::Kind::Button); }
    void OnRender(int baseX, int baseY) override;
    void OnInitLayout() override;
};

class ToggleButton final : public Button {
public:
    ToggleButton(int width, int height) : Button(width, height) { name = "ToggleButton"; }
    bool selected = false;
    void OnInitStyle() override { style = SkinStyle(Style::Kind::Toggle); }
    void OnRender(int baseX, int baseY) override;
};

class Label : public LayoutDisplayObject {
public:
    Label() { name = "Label"; }
    const std::string& text() const { return content.text; }
    void text(std::string_view value);
    engine::Color color() const { return style.normalText; }
    void color(const engine::Color& value) { style.normalText = value; }
    void OnInitStyle() override { style = SkinStyle(Style::Kind::Label); }
    void OnRender(int baseX, int baseY) override;
    void OnInitLayout() override;
};

class TextInput final : public Label {
public:
    TextInput() { name = "TextInput"; }
    Callback<void(TextInput&)> onChange;
    void OnInitStyle() override { style = SkinStyle(Style::Kind::TextField); }
    void OnRender(int baseX, int baseY) override;
    void OnDestroy() override;
};

class Bitmap final : public LayoutDisplayObject {
public:
    Bitmap() { name = "Bitmap"; }
    engine::ScaleMode scaleMode = engine::ScaleMode::StretchToFill;
    const Ref<engine::Texture>& texture() const { return content.image; }
    void texture(const Ref<engine::Texture>& value);
    void OnRender(int baseX, int baseY) override;
    void OnInitLayout() override;
};

class Slider final : public LayoutDisplayObject {
public:
    Slider();
    /// From 0 to 1.
    float value = 0;
    int gap = 2;
    Callback<void(Slider&)> onChange;
    int barLocalX = 0;
    int textLocalY = 0;
    int barWidth = 0;
    int textWidth = 0;
    int textHeight = 0;
    Style textStyle;

    const std::string& text() const { return content.text; }
    void text(std::string_view value);
    void OnInitStyle() override;
    void OnRender(int baseX, int baseY) override;
    void OnInitLayout() override;
    void OnDestroy() override;
};

/// The slider's caption, then its bar.
class SliderLayout final : public LayoutBase {
public:
    void Layout() override;
};

/// The screen-sized root. There is one at a time: `instance`, which its owner clears after destroying it.
class Stage final : public DisplayObjectContainer {
public:
    /// Becomes `instance`; its style is set up on the first GUI event.
    static Ref<Stage> Create();
    Stage();

    static Ref<Stage> instance() { return mInstance.Lock(); }
    static void ClearInstance() { mInstance = nullptr; }

    /// Outlines every object.
    bool debugMode = false;
    Ref<engine::Texture> defaultBackgroudTexture;
    bool initialized = false;
    /// Runs once, on the first GUI event.
    Action OnStageInit;
    engine::Color defaultTextColor{1, 1, 1, 1};
    float defaultTextSize = 14;
    engine::Vector2 clickPos{};
    int clickedInstanceId = 0;
    Style debugTextStyle;

    /// Once a frame: the pointer's presses and releases, the screen's size, then the layout pass.
    void newFrame();
    /// On each GUI event; the first only sets the stage up.
    void RenderStage();
    void Layout();
    void RecordLayoutDirty(const Ref<LayoutDisplayObject>& object);
    /// Positions with y up.
    void MouseDown(int px, int py);
    void MouseHold() {}
    void MouseUp(int px, int py);
    /// The stage's click handler: a target without one of its own, unless it is a text field, takes the keyboard away.
    void CancleFocus(DisplayObject& owner, DisplayObject& target);
    engine::Vector2 BottomUpToUpBottom(int px, int py) const;
    /// What lies under a point with y up, from the stage to the deepest visible object that holds it.
    std::vector<Ref<DisplayObject>> HitPath(int px, int py);

    void OnInitStyle() override;
    /// Forgets the objects waiting for a layout pass, which would otherwise keep the stage and its children alive.
    void OnDestroy() override;

private:
    static inline Weak<Stage> mInstance;
    std::vector<Ref<LayoutDisplayObject>> needLayoutDic;
};

/// Named events: a handler is registered once, and runs in the order of registration.
class EventTarget final : public Object {
public:
    using Handler = Callback<void(const Value&)>;

    static const Ref<EventTarget>& instance();

    void On(std::string_view e, const Handler& handler);
    void Off(std::string_view e, const Handler& handler);
    void Emit(std::string_view e, const Value& argument);

private:
    struct EventCallBack {
        std::string e;
        std::vector<Handler> callBack;
    };
    std::vector<EventCallBack> dic;
};

}  // namespace qv::UIDebug
