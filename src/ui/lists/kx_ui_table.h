#pragma once

#include "widgets/table.h"

namespace qv {

/// The widget library's table, laid out from the children of its child "menuGrid" rather than its own.
class QV_SCRIPT KxUITable : public widgets::Table {
public:
    KxUITable() = default;

    /// The children of "menuGrid", the active ones only when inactive ones are hidden, in the table's order; empty
    /// without such a child.
    std::vector<Ref<engine::Transform>> KxGetChildList();
    std::vector<Ref<engine::Transform>> GetChildList() override { return KxGetChildList(); }
};

}  // namespace qv
