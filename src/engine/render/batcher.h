#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/maths/color.h"
#include "engine/maths/matrix.h"
#include "engine/render/shader_source.h"

namespace qv::engine {

class Material;
class Mesh;
class Shader;
class Texture;
struct PropertyValues;

/// One mesh to draw. It holds nothing, so no callback may run between making it and drawing it.
struct DrawItem {
    /// Whether these two give anything to draw. The batcher takes no others.
    static bool CanDraw(const Mesh* mesh, const Material* material);

    const Mesh* mesh;
    const Matrix* localToWorld;
    const Material* material;
    const PropertyValues* overrides;
};

/// The start of every vertex. One `Vector4` for each of the shader's number properties follows, which is why no
/// difference in their values ends a batch.
struct BatchVertex {
    Vector2 viewPosition;
    Vector2 localPosition;
    Vector2 uv;
    Color32 color;
    /// Which of the batch's main textures it shows.
    std::int32_t slot;

    static std::size_t StrideFor(const ShaderSource& shader) {
        return sizeof(BatchVertex) + shader.numbers.size() * sizeof(Vector4);
    }
};

struct BatchLimits {
    static constexpr int kMostTextures = 14;

    /// How many main textures one draw may have, from 1 to `kMostTextures`.
    int textures = 8;
    /// Whether they must agree in filter, wrapping and which of their sides are powers of two.
    bool likeTexturesOnly = false;
};

/// One draw call.
struct Batch {
    const Shader* shader;
    int pass;
    std::uint32_t keywordBits;
    std::array<Texture*, ShaderSource::kMostTextures> otherTextures;

    std::array<Texture*, BatchLimits::kMostTextures> mainTextures;
    int mainTextureCount;

    /// The byte at which the vertex with index 0 starts. Neighbouring batches of one shader share it.
    std::size_t vertexOffset;
    std::size_t firstIndex;
    std::size_t indexCount;
};

/// Turns meshes into as few draw calls as their order allows. It needs no graphics device.
class Batcher {
public:
    BatchLimits limits;

    /// Replaces the earlier result, in its storage.
    void Build(std::span<const DrawItem> items, const Matrix& worldToView, int pass);

    std::span<const std::byte> Vertices() const { return {mVertices.data(), mVertexBytes}; }
    std::span<const std::uint32_t> Indices() const { return mIndices; }
    std::span<const Batch> Batches() const { return mBatches; }

private:
    int Join(const DrawItem& item, int pass, Texture& main);
    int SlotIn(Batch& batch, Texture& main) const;
    void AppendIndices(const Mesh& mesh);
    void AppendVertices(const DrawItem& item, const Matrix& worldToView, const Texture& main, int slot);

    std::vector<std::byte> mVertices;
    std::size_t mVertexBytes = 0;
    std::vector<std::uint32_t> mIndices;
    std::vector<Batch> mBatches;
    Texture* mWhite = nullptr;
};

}  // namespace qv::engine
