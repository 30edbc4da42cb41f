#include "ui/toolkit/sprite_name_order.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace qv {
namespace {

// The symbols in the order in which the scripts' runtime puts them, which is not their byte order.
constexpr std::string_view kSymbols = " !\"#$%&()*,./:;?@[\\]^_`{|}~+<=>";

// Control characters, then the symbols, then digits, then letters without their case, then the rest.
int Weight(unsigned char c) {
    if (c >= '0' && c <= '9') return 200 + (c - '0');
    if (c >= 'a' && c <= 'z') return 300 + (c - 'a');
    if (c >= 'A' && c <= 'Z') return 300 + (c - 'A');
    if (const std::size_t at = kSymbols.find(static_cast<char>(c)); at != std::string_view::npos) {
        return 128 + static_cast<int>(at);
    }
    if (c < 128) return c;
    return 400 + c;
}

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

/// The apostrophe and the hyphen, which count only once all else is equal.
bool IsIgnorable(char c) {
    return c == '\'' || c == '-';
}

std::string Others(std::string_view name) {
    std::string others;
    std::ranges::copy_if(name, std::back_inserter(others), [](char c) { return !IsIgnorable(c); });
    return others;
}

std::size_t IgnorablesAtTheEnd(std::string_view name) {
    const std::size_t last = name.find_last_not_of("'-");
    return last == std::string_view::npos ? name.size() : name.size() - 1 - last;
}

int Sign(bool after) {
    return after ? 1 : -1;
}

/// An apostrophe or a hyphen further to the front comes later; at one place the hyphen comes later; then more of them.
int CompareIgnorables(std::string_view left, std::string_view right) {
    for (std::size_t l = 0, r = 0;; ++l, ++r) {
        l = left.find_first_of("'-", l);
        r = right.find_first_of("'-", r);
        if (l == std::string_view::npos || r == std::string_view::npos)
            return l == r ? 0 : Sign(r == std::string_view::npos);
        if (l != r) return Sign(l < r);
        if (left[l] != right[r]) return Sign(left[l] == '-');
    }
}

}  // namespace

int CompareSpriteNames(const std::string& left, const std::string& right) {
    const std::string a = Others(left);
    const std::string b = Others(right);
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int difference = Weight(a[i]) - Weight(b[i]);
        if (difference != 0) return difference;
    }
    if (a.size() != b.size()) return Sign(a.size() > b.size());
    if (const std::size_t l = IgnorablesAtTheEnd(left), r = IgnorablesAtTheEnd(right); l != r) return Sign(l > r);
    for (std::size_t i = 0; i < common; ++i) {
        if (IsUpper(a[i]) != IsUpper(b[i])) return Sign(IsUpper(a[i]));
    }
    if (const int ignorables = CompareIgnorables(left, right); ignorables != 0) return ignorables;
    return left.compare(right);
}

void SortSpriteNames(std::vector<std::string>& names) {
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return CompareSpriteNames(a, b) < 0; });
}

}  // namespace qv
