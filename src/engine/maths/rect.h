#pragma once

#include "base/script.h"
#include "engine/maths/vector.h"

namespace qv::engine {

/// A rectangle, given by its corner with the least coordinates and its size.
struct QV_SCRIPT Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}

    static constexpr Rect FromEdges(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    QV_PROPERTY constexpr float XMax() const { return x + width; }
    QV_PROPERTY constexpr float YMax() const { return y + height; }
    QV_PROPERTY Vector2 Position() const { return {x, y}; }
    QV_PROPERTY Vector2 Size() const { return {width, height}; }
    QV_PROPERTY Vector2 Center() const { return {x + width / 2, y + height / 2}; }

    /// The lower edges are inside and the upper ones are not, so neighbours share no point.
    bool Contains(const Vector2& point) const {
        return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
    }

    /// Touching is not overlapping.
    constexpr bool Overlaps(const Rect& other) const {
        return other.x < XMax() && other.XMax() > x && other.y < YMax() && other.YMax() > y;
    }

    bool operator==(const Rect& other) const = default;
};

}  // namespace qv::engine
