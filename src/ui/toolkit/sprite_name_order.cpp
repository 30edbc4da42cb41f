#include "ui/toolkit/sprite_name_order.h"

#include <algorithm>

namespace qv {
namespace {

// Punctuation and symbols keep their byte order among themselves, below digits, below letters, below the rest.
int Weight(unsigned char c) {
    if (c >= '0' && c <= '9') return 200 + (c - '0');
    if (c >= 'a' && c <= 'z') return 300 + (c - 'a');
    if (c >= 'A' && c <= 'Z') return 300 + (c - 'A');
    if (c < 128) return c;
    return 400 + c;
}

bool IsUpper(unsigned char c) {
    return c >= 'A' && c <= 'Z';
}

}  // namespace

int CompareSpriteNames(const std::string& left, const std::string& right) {
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int difference = Weight(left[i]) - Weight(right[i]);
        if (difference != 0) return difference;
    }
    if (left.size() != right.size()) return left.size() < right.size() ? -1 : 1;
    for (std::size_t i = 0; i < common; ++i) {
        if (IsUpper(left[i]) != IsUpper(right[i])) return IsUpper(left[i]) ? 1 : -1;
    }
    return left.compare(right);
}

void SortSpriteNames(std::vector<std::string>& names) {
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return CompareSpriteNames(a, b) < 0; });
}

}  // namespace qv
