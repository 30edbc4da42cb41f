#pragma once

#include <glm/vector_relational.hpp>

#include "base/script.h"
#include "engine/maths/matrix.h"
#include "engine/maths/vector.h"

namespace qv::engine {

/// A box along the axes. Its faces belong to it, so a flat one still contains and meets things.
struct QV_SCRIPT Bounds {
    Vector3 center{};
    /// Half the size.
    Vector3 extents{};

    Bounds() = default;
    Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

    static Bounds FromCorners(const Vector3& min, const Vector3& max) { return {(min + max) * 0.5f, max - min}; }

    QV_PROPERTY Vector3 Min() const { return center - extents; }
    QV_PROPERTY Vector3 Max() const { return center + extents; }
    QV_PROPERTY Vector3 Size() const { return extents * 2.0f; }

    bool Contains(const Vector3& point) const { return Intersects({point, Vector3(0)}); }
    bool Intersects(const Bounds& other) const {
        return glm::all(glm::lessThanEqual(Min(), other.Max())) && glm::all(glm::lessThanEqual(other.Min(), Max()));
    }

    /// Grows just enough to hold the point or the box.
    void Include(const Vector3& point) { Include(Bounds(point, Vector3(0))); }
    void Include(const Bounds& other) {
        *this = FromCorners(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
    }

    /// The smallest box around this one's image.
    Bounds Transformed(const Matrix& matrix) const {
        const Vector4 reach =
            glm::abs(matrix[0] * extents.x) + glm::abs(matrix[1] * extents.y) + glm::abs(matrix[2] * extents.z);
        return {MultiplyPoint(matrix, center), Vector3(reach) * 2.0f};
    }

    bool operator==(const Bounds& other) const = default;
};

}  // namespace qv::engine
