#pragma once

#include <vector>

#include "base/list.h"

namespace qv::test {

/// The `id` of each row, in order; none for a null list.
template <class Row>
std::vector<int> IdsOf(const Ref<List<Ref<Row>>>& rows) {
    std::vector<int> ids;
    if (!rows) return ids;
    for (const auto& row : *rows) ids.push_back(row->id());
    return ids;
}

}  // namespace qv::test
