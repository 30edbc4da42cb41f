/*
 * Lays out a grid's children in two ways, both built on the same cell counting. `Count` turns the
 * number of children into a place for each, and a `Reposition` scales those places by the cell
 * size. `MainSceneGrid` then shifts the whole block by its pivot, while `UIGridMainScene` starts
 * from the origin and lets the pivot choose only the side that vertical lines grow towards. Both
 * finish by calling `onReposition`, once the loop has handled the last child.
 */
#include "ui/lists/main_scene_grids.h"

#include <algorithm>

#include "engine/world/scene_object.h"
#include "widgets/spring_position.h"

namespace qv {

using engine::Vector3;
using widgets::GridArrangement;

namespace {

constexpr float kSpringStrength = 15;

/// The column and row of each child in turn, and the largest of each.
struct Cells {
    std::vector<std::pair<int, int>> places;
    // Zero-based, so these count the steps between cells, not the cells; both stay 0 for no
    // children or one.
    int lastColumn = 0;
    int lastRow = 0;
};

// `column` runs along a line and `row` counts lines, whatever the arrangement; callers swap them
// for vertical grids. Five children at 3 per line give (0,0), (1,0), (2,0), (0,1), (1,1), with
// last column 2 and last row 1.
Cells Count(std::size_t children, int maxPerLine) {
    Cells cells;
    int column = 0;
    int row = 0;
    for (std::size_t i = 0; i < children; ++i) {
        cells.places.emplace_back(column, row);
        cells.lastColumn = std::max(cells.lastColumn, column);
        cells.lastRow = std::max(cells.lastRow, row);
        // A limit of 0 or less never wraps: all children share row 0.
        if (maxPerLine <= 0 || column + 1 < maxPerLine) {
            ++column;
        } else {
            column = 0;
            ++row;
        }
    }
    return cells;
}

}  // namespace

void MainSceneGrid::Reposition() {
    // Cleared before the work, so that a request made by an `onReposition` handler is not wiped
    // out.
    repositionNow = false;
    const std::vector<Ref<engine::Transform>> children = GetChildList();
    const Cells cells = Count(children.size(), maxPerLine);
    const bool horizontal = arrangement == GridArrangement::Horizontal;
    const engine::Vector2 fraction = widgets::OffsetOf(pivot);
    const float across = static_cast<float>(horizontal ? cells.lastColumn : cells.lastRow);
    const float down = static_cast<float>(horizontal ? cells.lastRow : cells.lastColumn);
    // With cells 100 wide, last column 2 and a fraction of 0.5, a horizontal grid shifts x by
    // -100.
    const Vector3 shift(-cellWidth * across * fraction.x, cellHeight * down * (1 - fraction.y), 0);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto [column, row] = cells.places[i];
        const float a = static_cast<float>(horizontal ? column : row);
        const float b = static_cast<float>(horizontal ? row : column);
        const Vector3 place(cellWidth * a, -cellHeight * b, children[i]->LocalPosition().z);
        // Animated, the child springs to the plain place; otherwise it stands at the negated one.
        const Vector3 at = animateSmoothly ? place : Vector3(-place.x, -place.y, place.z);
        Place(*children[i], at + shift);
    }
    onReposition();
}

void UIGridMainScene::Reposition() {
    repositionNow = false;
    const std::vector<Ref<engine::Transform>> children = GetChildList();
    const Cells cells = Count(children.size(), maxPerLine);
    const bool horizontal = arrangement == GridArrangement::Horizontal;
    const float columnStep = !horizontal && pivot == widgets::Pivot::Right ? -cellWidth : cellWidth;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto [column, row] = cells.places[i];
        // Each child keeps its own z, so a layout leaves depth order along z alone.
        const Vector3 place = horizontal
                                  ? Vector3(cellWidth * static_cast<float>(column),
                                            -cellHeight * static_cast<float>(row), children[i]->LocalPosition().z)
                                  : Vector3(columnStep * static_cast<float>(row),
                                            -cellHeight * static_cast<float>(column), children[i]->LocalPosition().z);
        if (animateSmoothly) {
            widgets::SpringPosition::Begin(*children[i]->Owner(), place, kSpringStrength);
        } else {
            children[i]->LocalPosition(place);
        }
    }
    onReposition();
}

}  // namespace qv
