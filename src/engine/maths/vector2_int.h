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
};

}  // namespace qv::engine
