#pragma once

#include <vector>

#include "engine/maths/color.h"
#include "engine/maths/matrix.h"

namespace qv::widgets {

/// A widget's quads, four vertices each, in its own space and again in its panel's. The lists keep their storage
/// when cleared, so refilling a widget allocates nothing once it has been drawn.
struct Geometry {
    std::vector<engine::Vector3> verts;
    std::vector<engine::Vector2> uvs;
    std::vector<engine::Color32> cols;
    /// `verts` in the panel's space.
    std::vector<engine::Vector3> panelVerts;

    Geometry();

    bool HasVertices() const { return !verts.empty(); }
    void Clear();

    void AddQuad(const engine::Vector2& min, const engine::Vector2& max, const engine::Vector2& uvMin,
                 const engine::Vector2& uvMax, engine::Color32 color);

    /// Moves only: rotation and scale are left out.
    void ApplyTranslation(const engine::Vector3& offset);
    void ApplyTransform(const engine::Matrix& toPanel);

    /// Appends the panel-space quads.
    void WriteTo(std::vector<engine::Vector3>& v, std::vector<engine::Vector2>& u,
                 std::vector<engine::Color32>& c) const;
};

}  // namespace qv::widgets
