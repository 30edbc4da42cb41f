#pragma once

#include "base/list.h"

namespace qv {

/// Entry `index` of a list column (`IntList`, `IntListJingHao`); 0 for an absent list or an index outside it.
template <class IntListMessage>
int EntryOrZero(const Ref<IntListMessage>& column, int index) {
    if (!column) return 0;
    const List<int>& entries = *column->list();
    return index >= 0 && index < entries.Count() ? entries[index] : 0;
}

}  // namespace qv
