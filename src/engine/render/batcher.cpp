/*
 * Merges consecutive draw items into batches over one shared vertex store and index list. For an
 * item, `Join` continues the last batch or opens another, then its indices and vertices are
 * appended there. Earlier batches are not reopened, so the batches keep the order of the items.
 * Vertices are moved to view space here and carry their item's numbers and texture slot, so items
 * that differ only in those can share a batch. The next `Build` overwrites the result.
 */
#include "engine/render/batcher.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <tuple>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace qv::engine {
namespace {

Texture* TextureOf(const DrawItem& item, int id, Texture* fallback) {
    // An empty reference counts as not set, so the search goes on from the overrides to the
    // material.
    for (const PropertyValues* values : {item.overrides, &item.material->Values()}) {
        const Ref<Texture>* texture = values->textures.Find(id);
        if (texture && !texture->IsEmpty()) return texture->Get();
    }
    return fallback;
}

Vector4 NumberOf(const DrawItem& item, const ShaderProperty& property, const Texture& main) {
    // Computed from the texture in use, whatever the overrides or the material say: 256 by 128
    // gives (1/256, 1/128, 256, 128).
    if (property.id == kMainTexelSizeId) {
        const Vector2 size(main.Width(), main.Height());
        return {1.0f / size, size};
    }
    if (const Vector4* value = item.overrides->numbers.Find(property.id)) return *value;
    if (const Vector4* value = item.material->Values().numbers.Find(property.id)) return *value;
    if (const Vector4* value = GlobalProperties().Find(property.id)) return *value;
    return property.fallback;
}

auto SamplingOf(const Texture& texture) {
    return std::tuple(texture.Filter(), texture.Wrap(), std::has_single_bit<unsigned>(texture.Width()),
                      std::has_single_bit<unsigned>(texture.Height()));
}

}  // namespace

// `Build` follows these pointers without a test, so its items must have passed this one.
bool DrawItem::CanDraw(const Mesh* mesh, const Material* material) {
    return mesh && mesh->IsDrawable() && material && material->GetShader();
}

void Batcher::Build(std::span<const DrawItem> items, const Matrix& worldToView, int pass) {
    mVertexBytes = 0;
    mIndices.clear();
    mBatches.clear();
    mWhite = Texture2D::White().Get();

    for (const DrawItem& item : items) {
        Texture& main = *TextureOf(item, kMainTextureId, mWhite);
        if (main.IsDestroyed()) continue;  // Its bundle has been unloaded: a gap is better than a white box.
        const int slot = Join(item, pass, main);
        // Comes before the vertices, because the item's first index is derived from
        // `mVertexBytes`, which `AppendVertices` moves on.
        AppendIndices(*item.mesh);
        AppendVertices(item, worldToView, main, slot);
    }
}

/// Makes the last batch one that can take the item, and gives the slot of its main texture there.
int Batcher::Join(const DrawItem& item, int pass, Texture& main) {
    const Shader* shader = item.material->GetShader().Get();
    const std::uint32_t keywordBits = item.material->KeywordBits();
    // Zeroed, so that the entries a shader does not use compare equal.
    decltype(Batch::otherTextures) others{};
    std::ranges::transform(shader->Source().textures, others.begin(),
                           [&](const ShaderProperty& property) { return TextureOf(item, property.id, mWhite); });

    std::size_t vertexOffset = mVertexBytes;
    if (!mBatches.empty() && mBatches.back().shader == shader) {
        Batch& last = mBatches.back();
        if (last.keywordBits == keywordBits && last.otherTextures == others) {
            // Tested last, as it may take a slot in the batch, which is right only if the item
            // really joins.
            if (const int slot = SlotIn(last, main); slot >= 0) return slot;
        }
        // Successive batches with one shader share an offset and count on. Say 10 vertices of 40
        // bytes lie behind offset 0: the next batch keeps offset 0 and its vertices start at 10.
        // With another shader it would get offset 400 and start at 0.
        vertexOffset = last.vertexOffset;
    }
    mBatches.push_back({shader, pass, keywordBits, others, {&main}, 1, vertexOffset, mIndices.size(), 0});
    return 0;
}

/// Takes a free slot if need be; -1 if the batch cannot have the texture.
int Batcher::SlotIn(Batch& batch, Texture& main) const {
    for (int slot = 0; slot < batch.mainTextureCount; ++slot) {
        if (batch.mainTextures[slot] == &main) return slot;
    }
    if (batch.mainTextureCount >= limits.textures) return -1;
    // Slot 0 stands for the whole batch, since the later textures had to match it to get in.
    if (limits.likeTexturesOnly && SamplingOf(main) != SamplingOf(*batch.mainTextures[0])) return -1;
    batch.mainTextures[batch.mainTextureCount] = &main;
    return batch.mainTextureCount++;
}

void Batcher::AppendIndices(const Mesh& mesh) {
    Batch& batch = mBatches.back();
    // Divides evenly, since everything from the offset on was written with this shader's stride.
    const auto base = (mVertexBytes - batch.vertexOffset) / BatchVertex::StrideFor(batch.shader->Source());
    for (const int index : mesh.Indices()) mIndices.push_back(static_cast<std::uint32_t>(base + index));
    batch.indexCount += mesh.Indices().size();
}

void Batcher::AppendVertices(const DrawItem& item, const Matrix& worldToView, const Texture& main, int slot) {
    const ShaderSource& shader = mBatches.back().shader->Source();
    std::array<Vector4, ShaderSource::kMostNumbers> numbers;
    std::ranges::transform(shader.numbers, numbers.begin(),
                           [&](const ShaderProperty& property) { return NumberOf(item, property, main); });

    const std::size_t stride = BatchVertex::StrideFor(shader);
    const auto positions = item.mesh->Positions().first(item.mesh->UsedVertexCount());
    const std::size_t end = mVertexBytes + positions.size() * stride;
    // Twice the need, so that growing step by step seldom copies. `next` is taken only after this,
    // as resizing may move the bytes.
    if (end > mVertices.size()) mVertices.resize(end * 2);

    const Matrix localToView = worldToView * *item.localToWorld;
    const auto uvs = item.mesh->Uvs();
    const auto colors = item.mesh->Colors();
    std::byte* next = mVertices.data() + mVertexBytes;
    for (std::size_t i = 0; i < positions.size(); ++i, next += stride) {
        const BatchVertex vertex{Vector2(MultiplyPoint(localToView, positions[i])), Vector2(positions[i]),
                                 i < uvs.size() ? uvs[i] : Vector2(0),
                                 i < colors.size() ? colors[i] : Color32(255, 255, 255), slot};
        std::memcpy(next, &vertex, sizeof vertex);
        // The rest of the stride holds the item's numbers, repeated behind each of its vertices.
        std::memcpy(next + sizeof vertex, numbers.data(), stride - sizeof vertex);
    }
    mVertexBytes = end;
}

}  // namespace qv::engine
