#pragma once

#include "base/slot_table.h"

namespace qv {

namespace detail {

struct KeyOfItem {
    template <class T>
    static const T& Get(const T& item) {
        return item;
    }
};

}  // namespace detail

/// A hash set that can be shared with scripts by identity, walked in slot order (see `SlotTable`).
template <class T>
class Set : public detail::SlotTable<T, T, detail::KeyOfItem> {
    using Table = detail::SlotTable<T, T, detail::KeyOfItem>;

public:
    Set() = default;
    explicit Set(Ref<EqualityComparer<T>> comparer) : Table(std::move(comparer)) {}

    bool Contains(const T& item) const { return Table::FindSlot(item, Table::HashOf(item)) != Table::kNone; }

    /// False if it was there already.
    bool Add(T item) {
        const int hash = Table::HashOf(item);
        if (Table::FindSlot(item, hash) != Table::kNone) return false;
        Table::Insert(std::move(item), hash);
        return true;
    }

    /// False if it was not there.
    bool Remove(const T& item) { return Table::Erase(item); }
};

}  // namespace qv
