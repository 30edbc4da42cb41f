#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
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
//
// This file holds the element that everything is made of; `layouts.h` the laid-out element and the layouts,
// `containers.h` the objects with children, `controls.h` the buttons, texts, bitmaps and sliders, `stage.h` the root
// and `event_target.h` the named events.
namespace qv::UIDebug {

class DisplayObjectContainer;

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

class DisplayObject;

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

    /// Draws with the style's size and the given text colour; the state before is restored after.
    template <class Draw>
    static void WithStyle(const Style& style, const engine::Color& textColor, const Draw& draw) {
        const float size = engine::Gui::fontSize;
        const engine::Color color = engine::Gui::color;
        engine::Gui::fontSize = style.fontSize;
        engine::Gui::color = textColor;
        draw();
        engine::Gui::fontSize = size;
        engine::Gui::color = color;
    }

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

}  // namespace qv::UIDebug
