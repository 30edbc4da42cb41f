#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/maths/bounds.h"
#include "engine/maths/color.h"
#include "engine/maths/rect.h"
#include "engine/world/engine_object.h"

namespace qv::engine {

/// Triangles, kept in memory and cheap to change every frame. The four lists are copied in, in any order.
///
/// A vertex without a uv has (0, 0), and one without a colour is white. While an index names a vertex that has no
/// position, the mesh is not drawn. Vertices past the highest index cost nothing.
class QV_SCRIPT Mesh final : public EngineObject {
public:
    Mesh() = default;

    QV_PROPERTY QV_STORED std::span<const Vector3> Positions() const { return mPositions; }
    QV_PROPERTY void Positions(std::span<const Vector3> positions);
    QV_PROPERTY QV_STORED std::span<const Vector2> Uvs() const { return mUvs; }
    QV_PROPERTY void Uvs(std::span<const Vector2> uvs);
    QV_PROPERTY QV_STORED std::span<const Color32> Colors() const { return mColors; }
    QV_PROPERTY void Colors(std::span<const Color32> colors);
    /// Three to a triangle, wound either way. Another count, or a negative index, raises the argument error.
    QV_PROPERTY QV_STORED std::span<const int> Indices() const { return mIndices; }
    QV_PROPERTY void Indices(std::span<const int> indices);

    /// Makes it one white rectangle at z 0, which shows the part `uv` of its texture.
    void Quad(const Rect& area, const Rect& uv);
    /// The same with the whole texture.
    void Quad(const Rect& area) { Quad(area, {0, 0, 1, 1}); }
    /// Empties the four lists and keeps their storage.
    void Clear();
    /// Another mesh of the same name with copies of the four lists.
    QV_NATIVE Ref<Mesh> Copy() const;

    QV_PROPERTY int VertexCount() const { return static_cast<int>(mPositions.size()); }
    /// The box around the vertices up to the highest index. It is always up to date.
    QV_PROPERTY const Bounds& LocalBounds() const;

    QV_NATIVE bool IsDrawable() const { return mUsedVertices > 0 && mUsedVertices <= mPositions.size(); }
    /// One more than the highest index.
    QV_NATIVE std::size_t UsedVertexCount() const { return mUsedVertices; }

    QV_NATIVE ObjectKind CensusKind() const override { return ObjectKind::Mesh; }
    QV_NATIVE std::int64_t MemoryBytes() const override;

private:
    void Dismantle() override { Clear(); }

    std::vector<Vector3> mPositions;
    std::vector<Vector2> mUvs;
    std::vector<Color32> mColors;
    std::vector<int> mIndices;
    std::size_t mUsedVertices = 0;
    mutable std::optional<Bounds> mBounds;
};

/// A mesh's four lists while they are being filled.
struct MeshLists {
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color32> colors;
    std::vector<int> indices;

    void AddVertex(const Vector3& position, const Vector2& uv, Color32 color) {
        positions.push_back(position);
        uvs.push_back(uv);
        colors.push_back(color);
    }
    /// Adds a rectangle at z 0, which shows the part `uv` of its texture.
    void AddQuad(const Rect& area, const Rect& uv, Color32 color);

    void CopyTo(Mesh& mesh) const;
    /// Keeps the storage.
    void Clear();
};

}  // namespace qv::engine
