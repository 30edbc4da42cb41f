/*
 * Looks "menuGrid" up afresh on each call, then filters and sorts its children through the
 * inherited hideInactive and SortBySorting, so the base table's settings still govern the result.
 */
#include "ui/lists/kx_ui_table.h"

#include "engine/world/scene_object.h"

namespace qv {

std::vector<Ref<engine::Transform>> KxUITable::KxGetChildList() {
    std::vector<Ref<engine::Transform>> children;
    const Ref<engine::Transform> grid = GetTransform()->Find("menuGrid");
    if (!grid) return children;
    for (const Ref<engine::Transform>& child : grid->Children()) {
        if (!hideInactive || (child && child->Owner()->ActiveSelf())) children.push_back(child);
    }
    SortBySorting(children);
    return children;
}

}  // namespace qv
