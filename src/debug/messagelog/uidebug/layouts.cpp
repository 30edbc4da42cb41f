/*
 * Measures laid-out elements and places the children of containers. A change only records the
 * object with the stage; in the stage's pass SetLayoutDirty flags the layouts from that object up
 * to the root, and DoLayout then runs a layout only if it is flagged. Measured sizes are results,
 * and an explicit size on the object takes precedence wherever width() or height() is read.
 */
#include "debug/messagelog/uidebug/layouts.h"

#include <algorithm>

#include "base/numbers.h"
#include "debug/messagelog/uidebug/containers.h"
#include "debug/messagelog/uidebug/stage.h"

namespace qv::UIDebug {

// The target is held weakly, so a layout that outlives its object does nothing.
void LayoutBase::Layout() {
    const Ref<LayoutDisplayObject> object = target.Lock();
    if (!object) return;
    const engine::Vector2 size = object->style.Measure(object->content.text);
    object->measuredWidth = RoundToInt(size.x);
    object->measuredHeight = RoundToInt(size.y);
}

void ContainerLayout::Layout() {
    // The base call sets the size back to that of the content, so a group can shrink again before
    // the children stretch it. A child at x 30 with width 50 makes it at least 80 wide.
    LayoutBase::Layout();
    const auto container = As<DisplayObjectContainer>(target.Lock());
    if (!container) return;
    for (const Ref<DisplayObject>& child : container->childList) {
        container->measuredWidth = std::max(container->measuredWidth, child->x + child->width());
        container->measuredHeight = std::max(container->measuredHeight, child->y + child->height());
    }
}

// Heights come first, because Mid and Max read the container's height, which is the measured one
// unless an explicit height is set. With padding 2 and a tallest child of 20 the row is 24 high; a
// child of 10 then gets y 7 for Mid and 12 for Max.
void HorizontalLayout::Layout() {
    const Ref<LayoutDisplayObject> object = target.Lock();
    if (!object) return;
    object->measuredHeight = 0;
    const auto container = As<DisplayObjectContainer>(object);
    if (!container) return;
    for (const Ref<DisplayObject>& child : container->childList) {
        if (child->visible()) {
            container->measuredHeight = std::max(container->measuredHeight, child->height() + 2 * padding);
        }
    }
    // The measured width is not reset: a row only grows.
    int cursor = padding;
    for (const Ref<DisplayObject>& child : container->childList) {
        if (!child->includeInParentLayout() || (ignoreUnvisible && !child->visible())) continue;
        // A cursor still at the padding means the row is empty, so no gap is added. With padding
        // and gap 2, children of 50 and 30 land at x 2 and 54, and the row measures 86.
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
    object->measuredWidth = 0;
    object->measuredHeight = 0;
    const auto container = As<DisplayObjectContainer>(object);
    if (!container) return;
    int cursor = padding;
    int rowTop = padding;
    int rowHeight = 0;
    // Starts at -1 because the count goes up before the test: with a dimension of 3 the fourth
    // child reaches column 3 and breaks the row.
    int column = -1;
    for (const Ref<DisplayObject>& child : container->childList) {
        // A child outside the flow keeps its position but still stretches the measured size,
        // visible or not.
        if (!child->includeInParentLayout()) {
            container->measuredWidth = std::max(container->measuredWidth, child->x + child->width());
            container->measuredHeight = std::max(container->measuredHeight, child->y + child->height());
            continue;
        }
        if (ignoreUnvisible && !child->visible()) continue;
        ++column;
        bool breaks = dimension > 0 && column >= dimension;
        // With an explicit width of 100, padding and gap 2 and children of 45, the second would
        // end at 94 and stays; the third would end at 141 and opens a new row.
        if (!breaks && container->explictWidth != 0) {
            const int end = cursor == padding ? child->width() + padding : hGap + cursor + child->width();
            breaks = end > container->explictWidth;
        }
        if (breaks) {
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

// The former layout lets go of this object first, so it can no longer measure it. A null value
// only removes the layout and records nothing.
void LayoutDisplayObject::layout(const Ref<LayoutBase>& value) {
    if (_layout) _layout->target = nullptr;
    _layout = value;
    if (!value) return;
    MarkLayoutDirty();
    value->target = Ref<LayoutDisplayObject>(this);
}

void LayoutDisplayObject::MarkLayoutDirty() {
    if (const Ref<Stage> stage = Stage::instance()) stage->RecordLayoutDirty(Ref<LayoutDisplayObject>(this));
}

void LayoutDisplayObject::SetLayoutDirty() {
    if (_layout) _layout->dirty = true;
    // Ancestors are flagged too, because their measured size and the places of their children may
    // depend on this object.
    for (Ref<DisplayObjectContainer> up = parent.Lock(); up; up = up->parent.Lock()) {
        if (up->layout()) up->layout()->dirty = true;
    }
}

void LayoutDisplayObject::DoLayout() {
    if (!_layout || !_layout->dirty) return;
    _layout->Layout();
    _layout->dirty = false;
}

}  // namespace qv::UIDebug
