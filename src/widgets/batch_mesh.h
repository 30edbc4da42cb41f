#pragma once

#include <span>
#include <vector>

#include "engine/maths/color.h"
#include "engine/maths/vector.h"

namespace qv::engine {
class Mesh;
}  // namespace qv::engine

namespace qv::widgets {

/// The vertices of one batch of quads on their way into a mesh. Both widget stacks fill their draw calls with it.
class BatchMesh {
public:
    /// Batches with this many vertices or more are not drawn.
    static constexpr int kMostVertices = 65000;
    /// Index arrays beyond this many are dropped from the shared cache, oldest first.
    static constexpr int kMostCachedIndexArrays = 10;

    std::vector<engine::Vector3> verts;
    std::vector<engine::Vector2> uvs;
    std::vector<engine::Color32> cols;

    /// Whether the buffers make whole quads, with a uv and a colour for each vertex.
    bool IsValid() const;
    /// Puts the buffers into the mesh and empties them, keeping their storage. Buffers that are invalid or too long
    /// leave the mesh empty. Answers whether it has something to draw.
    bool Upload(engine::Mesh& mesh);
    void Clear();

    /// Six indices to a quad (v, v+1, v+2, v+2, v+3, v), shared through a small cache of arrays.
    static std::span<const int> QuadIndices(int vertexCount);
};

}  // namespace qv::widgets
