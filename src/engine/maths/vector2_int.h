#pragma once

#include "base/script.h"

namespace qv::engine {

/// A point on a grid.
struct QV_SCRIPT Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}

    bool operator==(const Vector2Int& other) const = default;
    /// As the scripts' own vector hashes.
    int GetHashCode() const { return static_cast<int>(static_cast<unsigned>(x) ^ (static_cast<unsigned>(y) << 2)); }
};

}  // namespace qv::engine
