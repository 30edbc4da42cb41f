#pragma once

#include <vector>

#include "base/event.h"
#include "widgets/pivot.h"
#include "widgets/widget_container.h"

namespace qv::engine {
class Transform;
}  // namespace qv::engine

namespace qv::widgets {

enum class QV_SCRIPT GridArrangement {
    /// Fills a row, then the next one below.
    Horizontal,
    /// Fills a column, then the next one to the right.
    Vertical,
};

/// Lays its children out in cells of one size, from the top-left corner, moved so that `pivot` of the whole lies at
/// its object. A change of the children or the settings shows after `Reposition`, which runs by itself at the start
/// and in the frame after `repositionNow` is set.
class QV_SCRIPT Grid : public WidgetContainer {
public:
    Grid() = default;

    GridArrangement arrangement = GridArrangement::Horizontal;
    /// Cells per line; 0 or less for one line.
    int maxPerLine = 0;
    float cellWidth = 200;
    float cellHeight = 200;
    widgets::Pivot pivot = widgets::Pivot::TopLeft;
    /// Orders the children by name.
    bool sorted = false;
    bool hideInactive = true;
    /// Springs the children to their cells rather than moving them at once.
    bool animateSmoothly = false;
    /// Keeps the whole within its panel's clip region.
    bool keepWithinPanel = false;
    bool repositionNow = false;
    /// Raised after each layout.
    Event<> onReposition{this};

    /// The children that it lays out, in order.
    virtual std::vector<Ref<engine::Transform>> GetChildList() const;
    /// Lays them out now.
    virtual void Reposition();

protected:
    void OnStarted() override { Reposition(); }
    void OnFrame() override;
    void DropReferences() override { onReposition = {}; }
    /// Puts a child at its place: at once, or with a spring.
    void Place(engine::Transform& child, const engine::Vector3& position) const;
};

}  // namespace qv::widgets
