#pragma once

#include <cctype>
#include <cstddef>
#include <string_view>

// The order in which the debug pages list names: as people read them, not by their bytes.
namespace qv::reading_order {

/// Where a character falls: spaces and punctuation, then digits, then letters, then what lies beyond ASCII.
inline int Rank(unsigned char c) {
    if (std::isalpha(c)) return 3;
    if (std::isdigit(c)) return 2;
    return c < 0x80 ? 1 : 4;
}

/// Below 0, 0 or above 0 as `a` comes before, with or after `b` when letters are compared without regard to case.
inline int CompareFolded(std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (Rank(x) != Rank(y)) return Rank(x) < Rank(y) ? -1 : 1;
        const int folded = std::tolower(x) - std::tolower(y);
        if (folded != 0) return folded;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

/// Letters compare without regard to case first; of names that differ only in case, lower case comes first. Only
/// equal names are equivalent, so equal names stay next to each other once sorted.
inline bool Before(std::string_view a, std::string_view b) {
    if (const int folded = CompareFolded(a, b); folded != 0) return folded < 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) != 0;
    }
    return false;
}

}  // namespace qv::reading_order
