#pragma once

#include <compare>

#include "engine/render/batcher.h"
#include "engine/render/property_block.h"

namespace qv::engine {

class Camera;

/// Finds what a camera sees, among the renderers and this frame's one-frame draws, and puts it in order.
class DrawQueue {
public:
    void AddForFrame(Mesh& mesh, const Matrix& localToWorld, Material& material, int layer,
                     const Ref<PropertyBlock>& block);
    void EndFrame();

    /// Good until the next call, or the next callback.
    std::span<const DrawItem> Gather(const Camera& camera);

private:
    struct OneFrameDraw {
        Ref<Mesh> mesh;
        Matrix localToWorld;
        Ref<Material> material;
        int layer;
        PropertyValues overrides;
    };

    /// The members are compared in their order.
    struct Rank {
        int sortingOrder;
        int queue;
        float nearness;
        std::uint32_t age;
        std::uint32_t item;

        auto operator<=>(const Rank&) const = default;  // NOLINT(modernize-use-nullptr): the compiler's own 0
    };

    struct View;

    void Consider(const View& view, const DrawItem& item, int sortingOrder, std::uint32_t age);

    // Those past the count are spare, and keep their storage.
    std::vector<OneFrameDraw> mOneFrameDraws;
    std::size_t mOneFrameCount = 0;

    std::vector<DrawItem> mSeen;
    std::vector<Rank> mRanks;
    std::vector<DrawItem> mOrdered;
};

}  // namespace qv::engine
