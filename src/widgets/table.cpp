/*
 * Arranges child transforms in a grid whose columns and rows fit their contents. `Reposition` is
 * the one path to a layout, whether called directly, at the start or by `repositionNow`: it
 * collects and sorts the children, measures and places them, optionally constrains the result to
 * the panel, then raises `onReposition`. Only the children's local x and y are written.
 */
#include "widgets/table.h"

#include <algorithm>

#include "base/sort.h"
#include "engine/world/scene_object.h"
#include "widgets/scroll_view.h"
#include "widgets/widget_tools.h"

namespace qv::widgets {

using namespace engine;

std::vector<Ref<Transform>> Table::GetChildList() {
    std::vector<Ref<Transform>> children;
    for (const Ref<Transform>& child : GetTransform()->Children()) {
        if (!hideInactive || child->Owner()->ActiveSelf()) children.push_back(child);
    }
    SortBySorting(children);
    return children;
}

void Table::SortBySorting(std::vector<Ref<Transform>>& children) {
    // Sorts by a key, lowest first; the sort is stable, so children with equal keys keep their
    // order in the hierarchy.
    const auto by = [&](auto key) {
        std::stable_sort(children.begin(), children.end(),
                         [&](const Ref<Transform>& a, const Ref<Transform>& b) { return key(a) < key(b); });
    };
    switch (sorting) {
        case TableSorting::None: break;
        case TableSorting::Alphabetic: by([](const Ref<Transform>& t) { return t->Owner()->Name(); }); break;
        case TableSorting::Horizontal: by([](const Ref<Transform>& t) { return t->LocalPosition().x; }); break;
        // Negated because y grows upward: the highest child comes first.
        case TableSorting::Vertical: by([](const Ref<Transform>& t) { return -t->LocalPosition().y; }); break;
        case TableSorting::Custom:
            if (onCustomSort) {
                // A copy, so that the sort keeps one comparison even if the script replaces
                // `onCustomSort` while it runs.
                const Comparison compare = onCustomSort;
                // A script's comparison need not be consistent.
                SafeSort(std::span<Ref<Transform>>(children),
                         [&](const Ref<Transform>& a, const Ref<Transform>& b) { return compare(a, b) < 0; });
            } else {
                Sort(children);
            }
            break;
    }
}

void Table::Reposition() {
    // While the table is inactive or disabled the layout still runs, but `Init` waits for a later
    // call. The flag is set first, so that a `Reposition` from within `Init` does not run it
    // again.
    if (!mInitDone && IsActiveAndEnabled()) {
        mInitDone = true;
        Init();
    }
    // Cleared before the layout and its event, so that a handler can set it to ask for another
    // layout.
    repositionNow = false;
    RepositionVariableSize(GetChildList());
    if (keepWithinPanel) ScrollView::ConstrainWithinPanel(*GetTransform());
    onReposition();
}

void Table::OnStarted() {
    Reposition();
}

void Table::OnFrame() {
    if (repositionNow) Reposition();
}

void Table::DropReferences() {
    onCustomSort = {};
    onReposition = {};
}

void Table::Sort(std::vector<Ref<Transform>>& children) {
    std::stable_sort(children.begin(), children.end(), [](const Ref<Transform>& a, const Ref<Transform>& b) {
        return a->Owner()->Name() < b->Owner()->Name();
    });
}

void Table::RepositionVariableSize(const std::vector<Ref<Transform>>& children) {
    const std::size_t count = children.size();
    // One row holds all the children; the minimum of 1 keeps the divisions below valid when there
    // are none.
    const std::size_t perRow = columns > 0 ? static_cast<std::size_t>(columns) : std::max<std::size_t>(count, 1);
    // Rounds up: 7 children at 3 per row take (7 + 2) / 3 = 3 rows.
    const std::size_t rows = (count + perRow - 1) / perRow;
    std::vector<Rect> bounds(count);
    std::vector<float> widths(perRow, 0);
    std::vector<float> heights(rows, 0);
    for (std::size_t i = 0; i < count; ++i) {
        bounds[i] = WidgetTools::CalculateRelativeBounds(*children[i], *children[i]);
        widths[i % perRow] = std::max(widths[i % perRow], bounds[i].width);
        heights[i / perRow] = std::max(heights[i / perRow], bounds[i].height);
    }
    // Cell corners from the top-left of the whole, y growing downward.
    std::vector<float> lefts(perRow + 1, 0);
    // Widths of 50 and 30 with a padding of 5 give 0, 60 and 100; the extra last entry is the
    // total width.
    for (std::size_t c = 0; c < perRow; ++c) lefts[c + 1] = lefts[c] + widths[c] + 2 * padding.x;
    std::vector<float> tops(rows + 1, 0);
    for (std::size_t r = 0; r < rows; ++r) tops[r + 1] = tops[r] + heights[r] + 2 * padding.y;
    const Vector2 total(lefts.back(), tops.back());
    // Both offsets are used as fractions, with 0 at the left or bottom and 1 at the right or top.
    const Vector2 whole = OffsetOf(pivot);
    const Vector2 within = OffsetOf(cellAlignment);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t c = i % perRow;
        const std::size_t r = i / perRow;
        const Rect& own = bounds[i];
        const float cellWidth = widths[c];
        const float cellHeight = heights[r];
        // The child's bounds go to the point of its cell that the alignment names.
        const float x = lefts[c] + padding.x + (cellWidth - own.width) * within.x - own.x - total.x * whole.x;
        float y = 0;
        if (direction == TableDirection::Down) {
            // Rows descend from 0, so distances are negated. For a row at 20 with a padding of 5,
            // aligned and pivoted at the top, a child reaching 10 above its origin gets y = -25 -
            // 10 = -35.
            const float top = -(tops[r] + padding.y) - (cellHeight - own.height) * (1 - within.y);
            y = top - own.YMax() + total.y * (1 - whole.y);
        } else {
            // Rows climb from 0, so the child is placed by its bottom edge, and a pivot at the
            // bottom needs no shift.
            const float bottom = tops[r] + padding.y + (cellHeight - own.height) * within.y;
            y = bottom - own.y - total.y * whole.y;
        }
        Transform& child = *children[i];
        child.LocalPosition({x, y, child.LocalPosition().z});
    }
}

}  // namespace qv::widgets
