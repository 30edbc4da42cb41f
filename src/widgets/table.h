#pragma once

#include <vector>

#include "base/callback.h"
#include "base/event.h"
#include "engine/maths/vector.h"
#include "widgets/pivot.h"
#include "widgets/widget_container.h"

namespace qv::engine {
class Transform;
}  // namespace qv::engine

namespace qv::widgets {

enum class QV_SCRIPT TableDirection { Down, Up };

enum class QV_SCRIPT TableSorting { None, Alphabetic, Horizontal, Vertical, Custom };

/// Lays its children out in rows and columns sized to fit them: each column as wide as its widest cell, each row as
/// tall as its tallest, with `padding` around every cell. `pivot` of the whole lies at its object; `cellAlignment`
/// places each child within its cell. It lays out at the start and in the frame after `repositionNow` is set.
class QV_EXTENSIBLE Table : public WidgetContainer {
public:
    /// Below 0 when the first goes before the second.
    using Comparison = Callback<int(const Ref<engine::Transform>& a, const Ref<engine::Transform>& b)>;

    Table() = default;

    /// Cells per row; 0 or less for one row.
    int columns = 0;
    TableDirection direction = TableDirection::Down;
    TableSorting sorting = TableSorting::None;
    widgets::Pivot pivot = widgets::Pivot::TopLeft;
    widgets::Pivot cellAlignment = widgets::Pivot::TopLeft;
    bool hideInactive = true;
    /// Keeps the whole within its panel's clip region, and its panel's scroll view's bars up to date.
    bool keepWithinPanel = false;
    /// Around each cell, on x and y.
    engine::Vector2 padding{0, 0};
    bool repositionNow = false;
    /// For `TableSorting::Custom`.
    Comparison onCustomSort;
    /// Raised after each layout.
    Event<> onReposition{this};

    /// The children that it lays out, in order.
    virtual std::vector<Ref<engine::Transform>> GetChildList();
    /// Lays them out now.
    virtual void Reposition();

protected:
    void OnStarted() override;
    void OnFrame() override;
    void DropReferences() override;
    /// Runs once, before the first layout.
    virtual void Init() {}
    /// Orders the children for `TableSorting::Custom` without `onCustomSort`: by name.
    virtual void Sort(std::vector<Ref<engine::Transform>>& children);
    /// Orders the children by `sorting`.
    void SortBySorting(std::vector<Ref<engine::Transform>>& children);
    /// Lays out these transforms, children of its object or not, in its rows and columns.
    void RepositionVariableSize(const std::vector<Ref<engine::Transform>>& children);

private:
    bool mInitDone = false;
};

}  // namespace qv::widgets
