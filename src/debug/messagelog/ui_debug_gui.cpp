/*
 * Keeps a tree of display objects and draws it through the immediate-mode GUI, with layout,
 * pointer events and a small event bus. A change to an object records it with the stage; at the
 * end of newFrame the stage marks the recorded objects and their ancestors dirty and lays the tree
 * out, children before parents. Drawing passes screen offsets down the tree, while a pointer event
 * collects the path from the stage to the deepest object hit and runs handlers from there upwards.
 * The current stage is shared state: without one, changes are not recorded and styles get no
 * defaults.
 */
#include "debug/messagelog/ui_debug_gui.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

namespace qv::UIDebug {

using engine::Gui;

namespace {

// The stage's surface of the immediate-mode GUI.
constexpr int kStageArea = 1420;
// Around the text of a framed control, as the immediate-mode GUI draws it.
constexpr engine::Vector2 kFramePadding{8, 6};
// Added to a toggle's measured width for its tick box.
constexpr float kToggleBox = 26;

// Draws with the style's size and normal colour; the state before is restored after.
template <class Draw>
void WithStyle(const Style& style, const engine::Color& textColor, const Draw& draw) {
    const float size = Gui::fontSize;
    const engine::Color color = Gui::color;
    Gui::fontSize = style.fontSize;
    Gui::color = textColor;
    draw();
    Gui::fontSize = size;
    Gui::color = color;
}

// Cuts toward zero: 10.9 gives 10, and -0.5 gives 0.
int Truncated(float value) {
    return static_cast<int>(value);
}

}  // namespace

// Measures at the style's font size and at scale 1, so that layout does not depend on the GUI's
// state at the time, then restores both. A toggle whose text is 40.4 wide gives 40.4 + 8 + 26 =
// 74.4, rounded to 74. A style of kind None, or a GUI not yet started, gives zero.
engine::Vector2 Style::Measure(std::string_view text) const {
    if (kind == Kind::None || !Gui::IsStarted()) return {};
    const float kept = Gui::fontSize;
    const float keptScale = Gui::scale;
    Gui::fontSize = fontSize;
    Gui::scale = 1;
    engine::Vector2 size = Gui::MeasureText(text) + kFramePadding;
    Gui::fontSize = kept;
    Gui::scale = keptScale;
    if (kind == Kind::Toggle) size.x += kToggleBox;
    return {std::round(size.x), std::round(size.y)};
}

// --- DisplayObject

DisplayObject::DisplayObject() : name("DisplayObject"), instanceId(++_instanceId) {}

// Kept apart from the constructor because it calls virtual methods, which would not reach a
// derived class's overrides from a base constructor.
void DisplayObject::Setup() {
    if (const Ref<Stage> stage = Stage::instance()) {
        // Comes before the two assignments below, since an override may replace the whole style
        // and would wipe them out.
        OnInitStyle();
        style.normalText = stage->defaultTextColor;
        style.fontSize = stage->defaultTextSize;
    }
    if (auto* layoutObject = dynamic_cast<LayoutDisplayObject*>(this)) layoutObject->OnInitLayout();
    // The constructor's explicit size takes effect now that the layout is there.
    if (explictWidth != 0 || explictHeight != 0) OnSizeChange();
}

void DisplayObject::width(int value) {
    explictWidth = value;
    OnSizeChange();
}

void DisplayObject::height(int value) {
    explictHeight = value;
    OnSizeChange();
}

void DisplayObject::visible(bool value) {
    // DrawMsg sets this on its rows at each redraw; returning on an equal value spares a layout
    // when nothing changed.
    if (value == _visible) return;
    _visible = value;
    MarkParentLayout();
}

void DisplayObject::includeInParentLayout(bool value) {
    if (value == _includeInParentLayout) return;
    _includeInParentLayout = value;
    MarkParentLayout();
}

// Takes a point in the parent's coordinates and counts both edges as inside: x 10 with width 20
// covers 10 to 30.
bool DisplayObject::ContainsPoint(int px, int py) const {
    return x <= px && px <= x + width() && y <= py && py <= y + height();
}

// The base is the parent's origin on screen; the object's own x and y are added as it draws. A
// hidden object skips its whole subtree.
void DisplayObject::Render(int baseX, int baseY) {
    if (!_visible) return;
    DrawBorder(baseX, baseY);
    OnRender(baseX, baseY);
}

void DisplayObject::OnSizeChange() {
    MarkParentLayout();
}

void DisplayObject::DrawBorder(int baseX, int baseY) {
    const Ref<Stage> stage = Stage::instance();
    if (!drawBorder && !(stage && stage->debugMode)) return;
    // Pixels from the bottom left.
    const auto screenHeight = static_cast<float>(engine::Screen::Height());
    // Lines are drawn with y pointing up, so the position is flipped: on a screen 720 high, an
    // object at y 100 and 30 high spans 590 to 620.
    const auto left = static_cast<float>(baseX + x);
    const auto bottom = screenHeight - static_cast<float>(baseY + y + height());
    const auto right = left + static_cast<float>(width());
    const auto top = bottom + static_cast<float>(height());
    const engine::Color red = engine::Color::Red();
    Gui::DrawLine({left, bottom}, {right, bottom}, red);
    Gui::DrawLine({right, bottom}, {right, top}, red);
    Gui::DrawLine({right, top}, {left, top}, red);
    Gui::DrawLine({left, top}, {left, bottom}, red);
    const Style label = stage ? stage->debugTextStyle : SkinStyle(Style::Kind::Label);
    WithStyle(label, label.normalText, [&] {
        // The label, unlike the lines, takes y from the top, so the position is used as it is.
        Gui::At({static_cast<float>(baseX + x + 4), static_cast<float>(baseY + y), static_cast<float>(width()),
                 static_cast<float>(height())});
        Gui::Label(std::to_string(instanceId));
    });
}

void DisplayObject::OnDestroy() {
    EventMouseDown = nullptr;
    EventMouseUp = nullptr;
    EventClick = nullptr;
}

// Adds itself to the path, which runs from the outermost object to the deepest. The true result
// stops the parent from trying the siblings underneath.
bool DisplayObject::HitTest(int px, int py, std::vector<Ref<DisplayObject>>& path) {
    if (!ContainsPoint(px, py)) return false;
    path.emplace_back(this);
    return true;
}

void DisplayObject::MarkParentLayout() {
    if (const Ref<DisplayObjectContainer> container = parent.Lock()) container->MarkLayoutDirty();
}

Style DisplayObject::SkinStyle(Style::Kind kind) {
    Style made;
    made.kind = kind;
    return made;
}

engine::Rect DisplayObject::ScreenRect(int baseX, int baseY) const {
    return {static_cast<float>(baseX + x), static_cast<float>(baseY + y), static_cast<float>(width()),
            static_cast<float>(height())};
}

// --- Layouts

void LayoutBase::Layout() {
    const Ref<LayoutDisplayObject> object = target.Lock();
    if (!object) return;
    const engine::Vector2 size = object->style.Measure(object->content.text);
    object->measuredWidth = RoundToInt(size.x);
    object->measuredHeight = RoundToInt(size.y);
}

// Leaves the children where they are and sizes the container to their furthest edges, hidden
// children included: one at x 10 and 100 wide, with another at x 200 and 50 wide, gives a width of
// 250.
void ContainerLayout::Layout() {
    LayoutBase::Layout();
    const auto container = As<DisplayObjectContainer>(target.Lock());
    if (!container) return;
    for (const Ref<DisplayObject>& child : container->childList) {
        container->measuredWidth = std::max(container->measuredWidth, child->x + child->width());
        container->measuredHeight = std::max(container->measuredHeight, child->y + child->height());
    }
}

void HorizontalLayout::Layout() {
    const Ref<LayoutDisplayObject> object = target.Lock();
    if (!object) return;
    object->measuredHeight = 0;
    const auto container = As<DisplayObjectContainer>(object);
    if (!container) return;
    // Heights come in a pass of their own, because the alignment below reads the container's
    // height, which may depend on them.
    for (const Ref<DisplayObject>& child : container->childList) {
        if (child->visible()) {
            container->measuredHeight = std::max(container->measuredHeight, child->height() + 2 * padding);
        }
    }
    // The measured width is not reset: a row only grows.
    int cursor = padding;
    for (const Ref<DisplayObject>& child : container->childList) {
        if (!child->includeInParentLayout() || (ignoreUnvisible && !child->visible())) continue;
        // A cursor still at the padding means that nothing has been placed, so no gap is added.
        // With padding 0, a gap of 10 and widths 50 and 30, the children land at 0 and 60 and the
        // row measures 90.
        child->x = cursor == padding ? padding : cursor + hGap;
        switch (align) {
            case Align::Min: child->y = padding; break;
            case Align::Mid: child->y = (container->height() - child->height()) / 2; break;
            case Align::Max: child->y = container->height() - padding - child->height(); break;
        }
        cursor = child->x + child->width();
        container->measuredWidth = std::max(container->measuredWidth, cursor + padding);
    }
}

void GridLayout::Layout() {
    const Ref<LayoutDisplayObject> object = target.Lock();
    if (!object) return;
    // Both sizes start again from zero, so a grid can shrink, while a row's width cannot.
    object->measuredWidth = 0;
    object->measuredHeight = 0;
    const auto container = As<DisplayObjectContainer>(object);
    if (!container) return;
    int cursor = padding;
    int rowTop = padding;
    int rowHeight = 0;
    int column = -1;
    for (const Ref<DisplayObject>& child : container->childList) {
        // A child outside the layout keeps its own position but still stretches the measured size,
        // so it stays within the scrollable content.
        if (!child->includeInParentLayout()) {
            container->measuredWidth = std::max(container->measuredWidth, child->x + child->width());
            container->measuredHeight = std::max(container->measuredHeight, child->y + child->height());
            continue;
        }
        if (ignoreUnvisible && !child->visible()) continue;
        ++column;
        bool breaks = dimension > 0 && column >= dimension;
        // An explicit width also wraps. With width 100, padding 0, a gap of 5 and children 60, 30
        // and 20 wide, the second ends at 95 and stays; the third would end at 120 and moves to
        // the next line.
        if (!breaks && container->explictWidth != 0) {
            const int end = cursor == padding ? child->width() + padding : hGap + cursor + child->width();
            breaks = end > container->explictWidth;
        }
        if (breaks) {
            // The next line starts below the tallest child of the one just finished: a row 20 high
            // with a vertical gap of 10 moves the top by 30.
            rowTop += rowHeight + vGap;
            rowHeight = 0;
            column = 0;
            child->x = padding;
        } else {
            child->x = cursor == padding ? padding : cursor + hGap;
        }
        child->y = rowTop;
        cursor = child->x + child->width();
        rowHeight = std::max(rowHeight, child->height());
        container->measuredWidth = std::max(container->measuredWidth, cursor + padding);
    }
    container->measuredHeight = std::max(container->measuredHeight, rowTop + rowHeight);
}

void SliderLayout::Layout() {
    const auto slider = As<Slider>(target.Lock());
    if (!slider) return;
    const engine::Vector2 caption = slider->textStyle.Measure(slider->text());
    slider->textWidth = RoundToInt(caption.x);
    slider->textHeight = RoundToInt(caption.y);
    // The bar takes what the caption leaves: with width 340, a caption of 68 and a gap of 4, it
    // starts at 72 and is 268 wide.
    slider->barLocalX = slider->textWidth != 0 ? slider->textWidth + slider->gap : 0;
    slider->barWidth = slider->explictWidth - slider->barLocalX;
    // Negative when the caption is taller than the slider: a height of 12 and a caption of 26 give
    // -7, so the caption stays centred and overhangs.
    slider->textLocalY = (slider->explictHeight - slider->textHeight) / 2;
    slider->measuredWidth = slider->explictWidth;
    slider->measuredHeight = slider->explictHeight;
}

// --- LayoutDisplayObject

void LayoutDisplayObject::layout(const Ref<LayoutBase>& value) {
    // The old layout lets go of this object, so that a later run of it finds no target and
    // returns.
    if (_layout) _layout->target = nullptr;
    _layout = value;
    if (!value) return;
    MarkLayoutDirty();
    value->target = Ref<LayoutDisplayObject>(this);
}

// Queues the object and does no layout yet, so many changes in one frame cost a single pass.
void LayoutDisplayObject::MarkLayoutDirty() {
    if (const Ref<Stage> stage = Stage::instance()) stage->RecordLayoutDirty(Ref<LayoutDisplayObject>(this));
}

// A new size can move siblings and stretch the containers above, so the flag goes up to the root.
// An ancestor without a layout is passed over and the climb goes on.
void LayoutDisplayObject::SetLayoutDirty() {
    if (_layout) _layout->dirty = true;
    for (Ref<DisplayObjectContainer> up = parent.Lock(); up; up = up->parent.Lock()) {
        if (up->layout()) up->layout()->dirty = true;
    }
}

void LayoutDisplayObject::DoLayout() {
    if (!_layout || !_layout->dirty) return;
    _layout->Layout();
    _layout->dirty = false;
}

// --- DisplayObjectContainer

Ref<DisplayObject> DisplayObjectContainer::AddChild(const Ref<DisplayObject>& child) {
    if (!child) return nullptr;
    // An object has one parent at a time. Adding a child again to the same container moves it to
    // the end of the list, which is drawn on top.
    if (const Ref<DisplayObjectContainer> old = child->parent.Lock()) old->RemoveChild(child);
    childList.push_back(child);
    child->parent = Ref<DisplayObjectContainer>(this);
    MarkLayoutDirty();
    return child;
}

Ref<DisplayObject> DisplayObjectContainer::RemoveChild(const Ref<DisplayObject>& child) {
    const auto found = std::find(childList.begin(), childList.end(), child);
    // A child that is not in this container is handed back unchanged, and its real parent keeps
    // it.
    if (found == childList.end()) return child;
    childList.erase(found);
    child->parent = nullptr;
    MarkLayoutDirty();
    return child;
}

int DisplayObjectContainer::GetChildIndex(const DisplayObject& child) const {
    for (std::size_t i = 0; i < childList.size(); ++i) {
        if (childList[i].Get() == &child) return static_cast<int>(i);
    }
    return -1;
}

void DisplayObjectContainer::OnInitStyle() {
    style = Style{};
    if (const Ref<Stage> stage = Stage::instance()) backgroud = stage->defaultBackgroudTexture;
}

void DisplayObjectContainer::OnRender(int baseX, int baseY) {
    // Drawn first, so that the children appear over it.
    DrawBackGround(baseX, baseY);
    RenderChildren(baseX + x, baseY + y);
}

void DisplayObjectContainer::RenderChildren(int baseX, int baseY) {
    // A handler may change the list while it is drawn.
    const std::vector<Ref<DisplayObject>> children = childList;
    for (const Ref<DisplayObject>& child : children) child->Render(baseX, baseY);
}

void DisplayObjectContainer::Destroy() {
    // Works on a copy, since a child's teardown may change the list. The children go before the
    // container's own handlers are cleared.
    const std::vector<Ref<DisplayObject>> children = childList;
    for (const Ref<DisplayObject>& child : children) child->Destroy();
    OnDestroy();
}

bool DisplayObjectContainer::HitTest(int px, int py, std::vector<Ref<DisplayObject>>& path) {
    if (!ContainsPoint(px, py)) return false;
    path.emplace_back(this);
    // Runs from the last child to the first, the reverse of drawing, so the topmost visible child
    // wins. If none is hit, the container itself ends the path.
    for (auto child = childList.rbegin(); child != childList.rend(); ++child) {
        if ((*child)->visible() && (*child)->HitTest(px - x, py - y, path)) break;
    }
    return true;
}

// Children first, because a container's layout reads their measured sizes and would otherwise use
// those of the previous pass.
void DisplayObjectContainer::DoLayout() {
    for (const Ref<DisplayObject>& child : childList) {
        if (auto* layoutChild = dynamic_cast<LayoutDisplayObject*>(child.Get())) layoutChild->DoLayout();
    }
    LayoutDisplayObject::DoLayout();
}

void DisplayObjectContainer::DrawBackGround(int baseX, int baseY) {
    if (!backgroundVisible || !backgroud || width() <= 0 || height() <= 0 || backgroundAlpha <= 0) return;
    const engine::Color tint = Gui::color;
    // Replaces the alpha and keeps the current tint; the old colour is put back for whatever is
    // drawn next.
    Gui::color = {tint.r, tint.g, tint.b, backgroundAlpha};
    Gui::DrawTexture(ScreenRect(baseX, baseY), backgroud, backgroudScaleMode);
    Gui::color = tint;
}

void Group::OnInitLayout() {
    layout(New<ContainerLayout>());
}

// --- ScrollView

void ScrollView::OnRender(int baseX, int baseY) {
    DrawBackGround(baseX, baseY);
    scrollPosition = Gui::BeginScrollView(ScreenRect(baseX, baseY),
                                          {static_cast<float>(measuredWidth), static_cast<float>(measuredHeight)},
                                          scrollPosition, alwaysShowHorizontal, alwaysShowVertical);
    // The scroll view sets its own origin, so the children are drawn from 0, 0 and not from the
    // view's place on screen.
    RenderChildren(0, 0);
    Gui::EndScrollView();
}

bool ScrollView::HitTest(int px, int py, std::vector<Ref<DisplayObject>>& path) {
    if (!ContainsPoint(px, py)) return false;
    path.emplace_back(this);
    // Adds the scroll offset to match what is on screen: in a view at y 75 scrolled down by 200, a
    // point at y 100 falls on content at 225.
    const int localX = px - x + Truncated(scrollPosition.x);
    const int localY = py - y + Truncated(scrollPosition.y);
    for (auto child = childList.rbegin(); child != childList.rend(); ++child) {
        if ((*child)->visible() && (*child)->HitTest(localX, localY, path)) break;
    }
    return true;
}

// --- Controls

Button::Button(int width, int height) {
    name = "Button";
    explictWidth = width;
    explictHeight = height;
}

void Button::label(std::string_view text) {
    // Rows are relabelled at each redraw, and an equal text must not cause a layout.
    if (text == content.text) return;
    content.text = text;
    MarkLayoutDirty();
}

void Button::OnRender(int baseX, int baseY) {
    // Taps are the stage's pointer events, not the button's own.
    WithStyle(style, style.normalText, [&] {
        Gui::At(ScreenRect(baseX, baseY));
        Gui::Button(content.text);
    });
}

void Button::OnInitLayout() {
    layout(New<LayoutBase>());
}

void ToggleButton::OnRender(int baseX, int baseY) {
    WithStyle(style, style.normalText, [&] {
        Gui::At(ScreenRect(baseX, baseY));
        // The GUI flips the state here, during drawing, so the later click handler reads the new
        // value. A plain button's result is ignored.
        selected = Gui::Toggle(selected, content.text);
    });
}

void Label::text(std::string_view value) {
    if (value == content.text) return;
    content.text = value;
    MarkLayoutDirty();
}

void Label::OnRender(int baseX, int baseY) {
    WithStyle(style, style.normalText, [&] {
        Gui::At(ScreenRect(baseX, baseY));
        Gui::Label(content.text);
    });
}

void Label::OnInitLayout() {
    layout(New<LayoutBase>());
}

void TextInput::OnRender(int baseX, int baseY) {
    std::string edited;
    WithStyle(style, style.normalText, [&] {
        Gui::At(ScreenRect(baseX, baseY));
        edited = Gui::TextField(content.text);
    });
    // Compared after drawing, so the handler runs with the GUI's style restored and the new text
    // already stored.
    if (edited == content.text) return;
    text(edited);
    if (onChange) onChange(*this);
}

void TextInput::OnDestroy() {
    onChange = nullptr;
    Label::OnDestroy();
}

void Bitmap::texture(const Ref<engine::Texture>& value) {
    if (value == content.image) return;
    content.image = value;
    MarkLayoutDirty();
}

void Bitmap::OnRender(int baseX, int baseY) {
    if (content.image) Gui::DrawTexture(ScreenRect(baseX, baseY), content.image, scaleMode);
}

void Bitmap::OnInitLayout() {
    layout(New<LayoutBase>());
}

Slider::Slider() {
    name = "Slider";
    explictWidth = 100;
    explictHeight = 12;
}

void Slider::text(std::string_view value) {
    if (value == content.text) return;
    content.text = value;
    MarkLayoutDirty();
}

void Slider::OnInitStyle() {
    style = SkinStyle(Style::Kind::Slider);
    // Setup fills in the defaults for `style` alone, so the caption's style has to fetch its size
    // and colour from the stage here.
    textStyle = SkinStyle(Style::Kind::Label);
    if (const Ref<Stage> stage = Stage::instance()) {
        textStyle.fontSize = stage->defaultTextSize;
        textStyle.normalText = stage->defaultTextColor;
    }
}

void Slider::OnRender(int baseX, int baseY) {
    WithStyle(textStyle, textStyle.normalText, [&] {
        Gui::At({static_cast<float>(baseX + x), static_cast<float>(baseY + y + textLocalY),
                 static_cast<float>(textWidth), static_cast<float>(textHeight)});
        Gui::Label(content.text);
    });
    Gui::At({static_cast<float>(baseX + x + barLocalX), static_cast<float>(baseY + y), static_cast<float>(barWidth),
             static_cast<float>(height())});
    // A caption as wide as the slider leaves no bar; at least 1 keeps the width passed on
    // positive.
    const float moved = Gui::HorizontalSlider(value, 0, 1, static_cast<float>(std::max(barWidth, 1)));
    if (moved == value) return;
    // Stored before the handler runs, since UpdateBgAlhpa reads the value from the slider.
    value = moved;
    if (onChange) onChange(*this);
}

void Slider::OnInitLayout() {
    layout(New<SliderLayout>());
}

void Slider::OnDestroy() {
    onChange = nullptr;
    LayoutDisplayObject::OnDestroy();
}

// --- Stage

Ref<Stage> Stage::Create() {
    // The style is not set up here but at the first RenderStage, which gives the host time to
    // assign its defaults.
    Ref<Stage> stage = New<Stage>();
    mInstance = stage;
    // The stage is the root of each hit path, so a click on any object in the tree ends up here as
    // well.
    stage->EventClick = BindWeak(stage, &Stage::CancleFocus);
    return stage;
}

Stage::Stage() {
    name = "Stage";
    childList.reserve(100);
    needLayoutDic.reserve(100);
    // The measured size gives the stage its bounds, and a point outside them hits nothing.
    measuredWidth = engine::Screen::Width();
    measuredHeight = engine::Screen::Height();
}

void Stage::OnInitStyle() {
    debugTextStyle = SkinStyle(Style::Kind::Label);
    debugTextStyle.normalText = engine::Color::Red();
    // A texture that the host has already assigned is kept.
    if (!defaultBackgroudTexture) defaultBackgroudTexture = engine::Texture2D::White();
}

void Stage::newFrame() {
    const engine::Vector2 pointer = engine::Input::PointerPosition();
    if (engine::Input::WasPointerPressed(0)) {
        MouseDown(Truncated(pointer.x), Truncated(pointer.y));
    } else if (engine::Input::IsPointerHeld(0)) {
        MouseHold();
    } else if (engine::Input::WasPointerReleased(0)) {
        MouseUp(Truncated(pointer.x), Truncated(pointer.y));
    }
    measuredWidth = engine::Screen::Width();
    measuredHeight = engine::Screen::Height();
    // Comes last, so that the hit tests above use the positions that were just drawn, and the
    // handlers' changes are placed before the next draw.
    Layout();
}

void Stage::RenderStage() {
    if (!initialized) {
        // Nothing is drawn on the first event.
        initialized = true;
        // Must precede the callback: the containers built there copy the default background
        // texture, which is filled in here if the host gave none.
        OnInitStyle();
        if (OnStageInit) OnStageInit();
        return;
    }
    if (!visible()) return;
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height())};
    // The area covers the whole screen, so the tree's coordinates are screen pixels from the top
    // left.
    Gui::Area(kStageArea, screen, [this] {
        DrawBorder(0, 0);
        OnRender(0, 0);
    });
}

void Stage::Layout() {
    if (needLayoutDic.empty()) return;
    // Flags are set for the recorded objects first, and then one pass over the tree handles them
    // together, however many share an ancestor.
    for (const Ref<LayoutDisplayObject>& object : needLayoutDic) object->SetLayoutDirty();
    // Emptied before the pass, so that anything recorded while it runs is kept for the next one.
    needLayoutDic.clear();
    DoLayout();
}

void Stage::OnDestroy() {
    // The list holds strong references, and the stage itself gets in when a child is added to it,
    // so leaving it filled would keep the stage alive.
    needLayoutDic.clear();
    DisplayObjectContainer::OnDestroy();
}

// Keeps an object once, however often it changes within a frame.
void Stage::RecordLayoutDirty(const Ref<LayoutDisplayObject>& object) {
    if (std::find(needLayoutDic.begin(), needLayoutDic.end(), object) == needLayoutDic.end()) {
        needLayoutDic.push_back(object);
    }
}

std::vector<Ref<DisplayObject>> Stage::HitPath(int px, int py) {
    const engine::Vector2 point = BottomUpToUpBottom(px, py);
    std::vector<Ref<DisplayObject>> path;
    HitTest(Truncated(point.x) + x, Truncated(point.y) + y, path);
    return path;
}

void Stage::MouseDown(int px, int py) {
    clickPos = {static_cast<float>(px), static_cast<float>(py)};
    // The path holds references, so the objects on it outlive a handler that removes or destroys
    // them.
    const std::vector<Ref<DisplayObject>> path = HitPath(px, py);
    if (path.empty()) {
        // Zero stands for no press, so the release that follows is not taken for a click.
        clickedInstanceId = 0;
        return;
    }
    DisplayObject& hit = *path.back();
    for (auto object = path.rbegin(); object != path.rend(); ++object) {
        // Called through a copy, because the handler may clear or replace the original while it
        // runs, as OnDestroy does.
        if (const PointerHandler handler = (*object)->EventMouseDown) handler(**object, hit);
    }
    clickedInstanceId = hit.instanceId;
}

void Stage::MouseUp(int px, int py) {
    const std::vector<Ref<DisplayObject>> path = HitPath(px, py);
    if (!path.empty()) {
        DisplayObject& hit = *path.back();
        // A click needs the press and the release to have the same deepest object. Pressing on a
        // row's text and releasing on its fold button sends EventMouseUp but no EventClick.
        const bool click = hit.instanceId == clickedInstanceId;
        // Runs from the deepest object outwards and tells each handler which object was hit, so a
        // row can tell its button from its text.
        for (auto object = path.rbegin(); object != path.rend(); ++object) {
            if (click) {
                if (const PointerHandler handler = (*object)->EventClick) handler(**object, hit);
            }
            if (const PointerHandler handler = (*object)->EventMouseUp) handler(**object, hit);
        }
    }
    clickedInstanceId = 0;
}

// Takes the keyboard from a text field when the click lands elsewhere. A target with a click
// handler of its own leaves the focus alone.
void Stage::CancleFocus(DisplayObject& /*owner*/, DisplayObject& target) {
    // A text field keeps the keyboard that the click on it gave it.
    if (target.EventClick || dynamic_cast<TextInput*>(&target) || !Gui::IsStarted()) return;
    Gui::ClearFocus();
}

engine::Vector2 Stage::BottomUpToUpBottom(int px, int py) const {
    // The pointer's y counts from the bottom and the tree's from the top: on a screen 720 high,
    // 700 becomes 20.
    return {static_cast<float>(px), static_cast<float>(engine::Screen::Height() - py)};
}

// --- EventTarget

const Ref<EventTarget>& EventTarget::instance() {
    // Lives until the program ends, so a listener stays registered until Off removes it.
    static const Ref<EventTarget> bus = New<EventTarget>();
    return bus;
}

void EventTarget::On(std::string_view e, const Handler& handler) {
    auto entry = std::find_if(dic.begin(), dic.end(), [&](const EventCallBack& callBack) { return callBack.e == e; });
    if (entry == dic.end()) entry = dic.insert(dic.end(), EventCallBack{std::string(e), {}});
    // Removes an equal handler first, so registering twice still gives one call per event and
    // moves the handler to the end of the order.
    Off(e, handler);
    entry = std::find_if(dic.begin(), dic.end(), [&](const EventCallBack& callBack) { return callBack.e == e; });
    entry->callBack.push_back(handler);
}

// An unknown name or handler changes nothing. On admits no duplicates, so removing the first match
// is enough.
void EventTarget::Off(std::string_view e, const Handler& handler) {
    for (EventCallBack& entry : dic) {
        if (entry.e != e) continue;
        const auto found = std::find(entry.callBack.begin(), entry.callBack.end(), handler);
        if (found != entry.callBack.end()) entry.callBack.erase(found);
    }
}

// Calls the handlers in the order of registration with the same argument; a name without an entry
// does nothing.
void EventTarget::Emit(std::string_view e, const Value& argument) {
    for (const EventCallBack& entry : dic) {
        if (entry.e != e) continue;
        // A handler may register or remove handlers.
        const std::vector<Handler> handlers = entry.callBack;
        for (const Handler& handler : handlers) handler(argument);
        // A name has one entry, so the search can end. It also has to: a handler that registers a
        // new name may reallocate the list under this loop.
        return;
    }
}

}  // namespace qv::UIDebug
