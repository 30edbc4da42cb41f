/*
 * Implements the element that the whole tree is built from: text measuring, size and visibility
 * changes, hit testing and drawing. A change of size or visibility places nothing at once; it only
 * marks a layout, which the stage's next pass works through. Drawing hands the parent's screen
 * origin down, and the element adds its own x and y to it. Measuring and drawing text borrow
 * global state of the immediate-mode GUI and put it back afterwards.
 */
#include "debug/messagelog/uidebug/display_object.h"

#include <cmath>

#include "debug/messagelog/uidebug/stage.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

namespace qv::UIDebug {

using engine::Gui;

namespace {

// Around the text of a framed control, as the immediate-mode GUI draws it.
constexpr engine::Vector2 kFramePadding{8, 6};
constexpr float kToggleBox = 26;

}  // namespace

// The size is taken at scale 1, whatever scale the GUI has at the moment, and comes back as zero
// for Kind::None or before the GUI has started. A text of 40.3 by 18 gives 48 by 24 with the
// padding, and 74 by 24 as a toggle, because rounding comes last.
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

// The increment comes first, so no object gets id 0, which the stage's clickedInstanceId uses for
// "nothing pressed".
DisplayObject::DisplayObject() : name("DisplayObject"), instanceId(++_instanceId) {}

// Runs after construction because a virtual call from this base constructor would not reach the
// derived class's OnInitStyle or OnInitLayout. Without a stage the style is left as it is.
void DisplayObject::Setup() {
    if (const Ref<Stage> stage = Stage::instance()) {
        OnInitStyle();
        // Written after OnInitStyle, so the stage's normal colour and text size win over what an
        // override chose; its hover and active colours stay.
        style.normalText = stage->defaultTextColor;
        style.fontSize = stage->defaultTextSize;
    }
    if (auto* layoutObject = dynamic_cast<LayoutDisplayObject*>(this)) layoutObject->OnInitLayout();
    // The constructor's explicit size takes effect now that the layout is there.
    if (explictWidth != 0 || explictHeight != 0) OnSizeChange();
}

// Setting 0 goes back to the measured width, since the getter takes 0 as unset.
void DisplayObject::width(int value) {
    explictWidth = value;
    OnSizeChange();
}

void DisplayObject::height(int value) {
    explictHeight = value;
    OnSizeChange();
}

void DisplayObject::visible(bool value) {
    if (value == _visible) return;
    _visible = value;
    MarkParentLayout();
}

void DisplayObject::includeInParentLayout(bool value) {
    if (value == _includeInParentLayout) return;
    _includeInParentLayout = value;
    MarkParentLayout();
}

// An object at x 10 with width 20 holds 10 and 30 alike, so two objects that touch share their
// common edge.
bool DisplayObject::ContainsPoint(int px, int py) const {
    return x <= px && px <= x + width() && y <= py && py <= y + height();
}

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
    const auto left = static_cast<float>(baseX + x);
    // The lines count y upwards, so the object's lower edge is subtracted from the screen height:
    // on a screen of 1000, an object at 100 with height 50 gets bottom 850 and top 900.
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

// The path holds references, so an object stays alive while handlers run along the path, even if
// one of them takes it out of the tree.
bool DisplayObject::HitTest(int px, int py, std::vector<Ref<DisplayObject>>& path) {
    if (!ContainsPoint(px, py)) return false;
    path.emplace_back(this);
    return true;
}

void DisplayObject::MarkParentLayout() {
    if (const Ref<DisplayObjectContainer> container = parent.Lock()) container->MarkLayoutDirty();
}

// Beyond the kind, everything stays at the defaults of Style: size 18 and white text.
Style DisplayObject::SkinStyle(Style::Kind kind) {
    Style made;
    made.kind = kind;
    return made;
}

engine::Rect DisplayObject::ScreenRect(int baseX, int baseY) const {
    return {static_cast<float>(baseX + x), static_cast<float>(baseY + y), static_cast<float>(width()),
            static_cast<float>(height())};
}

}  // namespace qv::UIDebug
