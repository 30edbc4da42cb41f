#pragma once

#include <vector>

#include "base/object.h"
#include "engine/maths/color.h"
#include "engine/maths/vector.h"

namespace qv::engine {
class Mesh;
}  // namespace qv::engine

namespace qv {

/// Growable vertex, texture-coordinate, colour and index lists that are written to a mesh at their present lengths.
class QV_SCRIPT CSGeometry final : public Object {
public:
    CSGeometry() = default;

    std::vector<engine::Vector3> verts;
    std::vector<engine::Vector2> uvs;
    std::vector<engine::Color32> cols;
    std::vector<int> indices;

    /// Writes the vertices, the coordinates, the indices and the colours, in that order.
    void UpdateGeometry(const Ref<engine::Mesh>& mesh);
    /// Empties the lists and keeps their storage.
    void Clear();
    QV_PROPERTY const Ref<engine::Mesh>& LastMesh() const { return mMesh; }

private:
    Ref<engine::Mesh> mMesh;
};

}  // namespace qv
