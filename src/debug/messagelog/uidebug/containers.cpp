/*
 * Keeps the tree of display objects and walks it for drawing, layout, hit tests and destruction.
 * The order of `childList` is the drawing order, so hit tests run through it backwards to meet the
 * topmost child first. On the way down, drawing adds each container's position to the base, while
 * hit testing subtracts it from the point. The scroll view replaces both steps, as its children
 * live in scrolled coordinates.
 */
#include "debug/messagelog/uidebug/containers.h"

#include <algorithm>

#include "base/numbers.h"
#include "debug/messagelog/uidebug/stage.h"
#include "engine/render/texture.h"

namespace qv::UIDebug {

using engine::Gui;

Ref<DisplayObject> DisplayObjectContainer::AddChild(const Ref<DisplayObject>& child) {
    if (!child) return nullptr;
    // Leaving the old parent first keeps the child out of two lists. Adding a child again to the
    // same parent moves it to the end: a, b, c becomes b, c, a.
    if (const Ref<DisplayObjectContainer> old = child->parent.Lock()) old->RemoveChild(child);
    childList.push_back(child);
    child->parent = Ref<DisplayObjectContainer>(this);
    MarkLayoutDirty();
    return child;
}

Ref<DisplayObject> DisplayObjectContainer::RemoveChild(const Ref<DisplayObject>& child) {
    const auto found = std::find(childList.begin(), childList.end(), child);
    // A stranger is handed back untouched and keeps the parent it has.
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
    DrawBackGround(baseX, baseY);
    // Children get this container's corner as their base: with base 100 and `x` 10, a child at 5
    // lands at 115.
    RenderChildren(baseX + x, baseY + y);
}

void DisplayObjectContainer::RenderChildren(int baseX, int baseY) {
    // A handler may change the list while it is drawn.
    const std::vector<Ref<DisplayObject>> children = childList;
    for (const Ref<DisplayObject>& child : children) child->Render(baseX, baseY);
}

void DisplayObjectContainer::Destroy() {
    // Walks a copy, since a child may take itself out of the list while it is destroyed.
    const std::vector<Ref<DisplayObject>> children = childList;
    for (const Ref<DisplayObject>& child : children) child->Destroy();
    OnDestroy();
}

// The point is in the parent's coordinates. `path` grows from the outermost container to the
// deepest hit, and a hit on no child still counts as one on this container.
bool DisplayObjectContainer::HitTest(int px, int py, std::vector<Ref<DisplayObject>>& path) {
    if (!ContainsPoint(px, py)) return false;
    path.emplace_back(this);
    for (auto child = childList.rbegin(); child != childList.rend(); ++child) {
        if ((*child)->visible() && (*child)->HitTest(px - x, py - y, path)) break;
    }
    return true;
}

void DisplayObjectContainer::DoLayout() {
    // Children go first, so that this container's own layout can build on their new sizes.
    for (const Ref<DisplayObject>& child : childList) {
        if (auto* layoutChild = dynamic_cast<LayoutDisplayObject*>(child.Get())) layoutChild->DoLayout();
    }
    LayoutDisplayObject::DoLayout();
}

void DisplayObjectContainer::DrawBackGround(int baseX, int baseY) {
    if (!backgroundVisible || !backgroud || width() <= 0 || height() <= 0 || backgroundAlpha <= 0) return;
    const engine::Color tint = Gui::color;
    // Replaces the alpha and keeps the tint. `Gui::color` is global, so it is put back for
    // whatever is drawn next.
    Gui::color = {tint.r, tint.g, tint.b, backgroundAlpha};
    Gui::DrawTexture(ScreenRect(baseX, baseY), backgroud, backgroudScaleMode);
    Gui::color = tint;
}

void Group::OnInitLayout() {
    layout(New<ContainerLayout>());
}

void ScrollView::OnRender(int baseX, int baseY) {
    DrawBackGround(baseX, baseY);
    // The GUI returns the position after the user's scrolling, which must be kept for the next
    // pass. Inside the region the origin is the content's corner, hence the base of 0, 0 for the
    // children.
    scrollPosition = Gui::BeginScrollView(ScreenRect(baseX, baseY),
                                          {static_cast<float>(measuredWidth), static_cast<float>(measuredHeight)},
                                          scrollPosition, alwaysShowHorizontal, alwaysShowVertical);
    RenderChildren(0, 0);
    Gui::EndScrollView();
}

bool ScrollView::HitTest(int px, int py, std::vector<Ref<DisplayObject>>& path) {
    if (!ContainsPoint(px, py)) return false;
    path.emplace_back(this);
    // Undoes the scrolling in whole units: 12 below the top edge with a scroll of 30.7 is 42 in
    // the content.
    const int localX = px - x + Truncate(scrollPosition.x);
    const int localY = py - y + Truncate(scrollPosition.y);
    for (auto child = childList.rbegin(); child != childList.rend(); ++child) {
        if ((*child)->visible() && (*child)->HitTest(localX, localY, path)) break;
    }
    return true;
}

}  // namespace qv::UIDebug
