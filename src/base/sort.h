#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace qv {

/// A stable merge sort that stays in bounds whatever `less` answers. Use it in place of `std::sort` when the
/// comparison comes from a script, or compares floats that may be NaN. If `less` raises, the items are lost: sort a
/// copy where that matters.
template <class T, class Less>
void SafeSort(std::span<T> items, const Less& less) {
    constexpr std::size_t kInsertionLimit = 12;
    if (items.size() <= kInsertionLimit) {
        for (std::size_t i = 1; i < items.size(); ++i) {
            for (std::size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
        }
        return;
    }

    const std::size_t middle = items.size() / 2;
    SafeSort(items.first(middle), less);
    SafeSort(items.subspan(middle), less);
    if (!less(items[middle], items[middle - 1])) return;

    std::vector<T> left(std::make_move_iterator(items.begin()), std::make_move_iterator(items.begin() + middle));
    std::size_t right = middle;
    std::size_t out = 0;
    for (auto&& item : left) {
        while (right < items.size() && less(items[right], item)) items[out++] = std::move(items[right++]);
        items[out++] = std::move(item);
    }
}

}  // namespace qv
