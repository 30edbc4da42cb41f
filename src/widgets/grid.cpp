/*
 * Places child transforms in equal cells in two passes. The first gives each listed child a cell
 * and notes the furthest column and row; the second shifts all places by the pivot and moves the
 * children, at once or by spring. Fitting into the panel and the event come last.
 */
#include "widgets/grid.h"

#include <algorithm>

#include "engine/world/scene_object.h"
#include "widgets/scroll_view.h"
#include "widgets/spring_position.h"

namespace qv::widgets {

using namespace engine;

namespace {

constexpr float kSpringStrength = 15;

}  // namespace

std::vector<Ref<Transform>> Grid::GetChildList() const {
    std::vector<Ref<Transform>> children;
    for (const Ref<Transform>& child : GetTransform()->Children()) {
        if (!hideInactive || child->Owner()->ActiveSelf()) children.push_back(child);
    }
    if (sorted) {
        // Stable, so children of equal name keep their order under the parent.
        std::stable_sort(children.begin(), children.end(), [](const Ref<Transform>& a, const Ref<Transform>& b) {
            return a->Owner()->Name() < b->Owner()->Name();
        });
    }
    return children;
}

void Grid::Reposition() {
    // Cleared first, so a request made during the layout, say by a handler of the event, still
    // holds for the next frame.
    repositionNow = false;
    const std::vector<Ref<Transform>> children = GetChildList();
    int column = 0;
    int row = 0;
    int lastColumn = 0;
    int lastRow = 0;
    std::vector<Vector3> places;
    places.reserve(children.size());
    for (const Ref<Transform>& child : children) {
        const float z = child->LocalPosition().z;
        places.push_back(
            arrangement == GridArrangement::Horizontal
                ? Vector3(cellWidth * static_cast<float>(column), -cellHeight * static_cast<float>(row), z)
                : Vector3(cellWidth * static_cast<float>(row), -cellHeight * static_cast<float>(column), z));
        lastColumn = std::max(lastColumn, column);
        lastRow = std::max(lastRow, row);
        // Column counts along a line and row counts lines, whichever way the lines run. With 3 per
        // line, the fourth child gets column 0, row 1.
        if (maxPerLine <= 0 || column + 1 < maxPerLine) {
            ++column;
        } else {
            column = 0;
            ++row;
        }
    }
    const Vector2 fraction = OffsetOf(pivot);
    const float across = static_cast<float>(arrangement == GridArrangement::Horizontal ? lastColumn : lastRow);
    const float down = static_cast<float>(arrangement == GridArrangement::Horizontal ? lastRow : lastColumn);
    // Measured between the first and last cells' origins, not their outer edges. Three columns and
    // two rows of 200 by 200 with a fraction of (0.5, 0.5) shift by (-200, 100).
    const Vector3 shift(-cellWidth * across * fraction.x, cellHeight * down * (1 - fraction.y), 0);
    for (std::size_t i = 0; i < children.size(); ++i) Place(*children[i], places[i] + shift);
    if (keepWithinPanel) ScrollView::ConstrainWithinPanel(*GetTransform());
    onReposition();
}

void Grid::OnFrame() {
    if (repositionNow) Reposition();
}

void Grid::Place(Transform& child, const Vector3& position) const {
    if (animateSmoothly) {
        SpringPosition::Begin(*child.Owner(), position, kSpringStrength);
    } else {
        child.LocalPosition(position);
    }
}

}  // namespace qv::widgets
