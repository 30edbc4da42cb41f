#pragma once

#include <vector>

#include "base/list.h"

namespace qv::test {

/// The `id` of each row, in order.
template <class Row>
std::vector<int> IdsOf(const List<Ref<Row>>& rows) {
    std::vector<int> ids;
    for (const auto& row : rows) ids.push_back(row->id());
    return ids;
}

/// The same, and none for a null list; `IdsOf(*rows)` where a null list would be a fault.
template <class Row>
std::vector<int> IdsOf(const Ref<List<Ref<Row>>>& rows) {
    return rows ? IdsOf(*rows) : std::vector<int>{};
}

}  // namespace qv::test
