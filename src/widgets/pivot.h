#pragma once

#include "base/script.h"
#include "engine/maths/rect.h"

namespace qv::widgets {

/// The point of a rectangle that lies at its object's position.
enum class QV_SCRIPT Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The pivot as fractions of the size, from the bottom left. A number that names no pivot gives (0, 0).
inline engine::Vector2 OffsetOf(Pivot pivot) {
    const int index = static_cast<int>(pivot);
    if (index < 0 || index > 8) return {0, 0};
    const int row = index / 3;
    return {index % 3 * 0.5f, 1 - row * 0.5f};
}

/// The rectangle of that size whose point at `pivotOffset` is the origin.
inline engine::Rect AroundPivot(const engine::Vector2& size, const engine::Vector2& pivotOffset) {
    return {-pivotOffset.x * size.x, -pivotOffset.y * size.y, size.x, size.y};
}

}  // namespace qv::widgets
