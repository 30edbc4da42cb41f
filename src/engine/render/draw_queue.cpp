/*
 * Culls and sorts what one camera is to draw. One-frame draws collect in reused slots, stay there
 * for each Gather of the frame so that several cameras can show them, and are let go by EndFrame.
 * Gather sends both sources through Consider, which appends to mSeen and mRanks in step. The small
 * ranks are sorted instead of the items, and their indices then pick the items out in order.
 */
#include "engine/render/draw_queue.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/world/scene_object.h"

namespace qv::engine {
namespace {

/// A renderer's age is its instance id, so among equals the one-frame draws come last.
constexpr std::uint32_t kFirstOneFrameAge = 1u << 31;

}  // namespace

struct DrawQueue::View {
    Matrix fromWorld;
    float nearClip;
    float farClip;

    /// False too if any coordinate is not a number, which keeps those out of the sort.
    bool Shows(const Bounds& local, const Matrix& localToWorld) const {
        // In view space the picture spans -1 to 1 in x and y, while z is held against the clip
        // planes. With planes at 1 and 100, a box from z 95 to 110 is shown, since it overlaps the
        // range.
        const Bounds seen = local.Transformed(fromWorld * localToWorld);
        const Vector3 min = seen.Min();
        const Vector3 max = seen.Max();
        return min.x <= 1 && max.x >= -1 && min.y <= 1 && max.y >= -1 && min.z <= farClip && max.z >= nearClip;
    }
};

void DrawQueue::AddForFrame(Mesh& mesh, const Matrix& localToWorld, Material& material, int layer,
                            const Ref<PropertyBlock>& block) {
    if (mOneFrameCount == mOneFrameDraws.size()) mOneFrameDraws.emplace_back();
    OneFrameDraw& draw = mOneFrameDraws[mOneFrameCount++];
    draw.mesh = &mesh;
    draw.localToWorld = localToWorld;
    draw.material = &material;
    draw.layer = layer;
    PropertyBlock::CopyTo(draw.overrides, block);
}

void DrawQueue::EndFrame() {
    // The exchange sets the count to 0 and yields the old one, so just the slots in use are
    // cleared.
    for (OneFrameDraw& draw : std::span(mOneFrameDraws).first(std::exchange(mOneFrameCount, 0))) {
        draw.mesh = nullptr;
        draw.material = nullptr;
        draw.overrides.Clear();
    }
}

std::span<const DrawItem> DrawQueue::Gather(const Camera& camera) {
    mSeen.clear();
    mRanks.clear();
    const View view{camera.WorldToView(), camera.nearClip, camera.farClip};

    for (Renderer* renderer : Renderer::Active()) {
        if (!camera.ShowsLayer(renderer->Owner()->Layer())) continue;
        const DrawItem item{renderer->Geometry(), &renderer->GetTransform()->LocalToWorld(),
                            renderer->SharedMaterial().Get(), &renderer->Overrides()};
        Consider(view, item, renderer->SortingOrder(), renderer->InstanceId());
    }
    for (std::uint32_t i = 0; i < mOneFrameCount; ++i) {
        const OneFrameDraw& draw = mOneFrameDraws[i];
        if (!camera.ShowsLayer(draw.layer)) continue;
        // These pointers lead into mOneFrameDraws, which a further AddForFrame may move as it
        // grows.
        Consider(view, {draw.mesh.Get(), &draw.localToWorld, draw.material.Get(), &draw.overrides}, 0,
                 kFirstOneFrameAge + i);
    }

    std::sort(mRanks.begin(), mRanks.end());
    mOrdered.clear();
    for (const Rank& rank : mRanks) mOrdered.push_back(mSeen[rank.item]);
    return mOrdered;
}

void DrawQueue::Consider(const View& view, const DrawItem& item, int sortingOrder, std::uint32_t age) {
    if (!DrawItem::CanDraw(item.mesh, item.material)) return;
    if (!view.Shows(item.mesh->LocalBounds(), *item.localToWorld)) return;

    // The world's z as it stands: taking the camera's from it would round small steps away.
    const float nearness = -(*item.localToWorld)[3].z;
    // Smaller ranks are drawn first: z 5 gives -5 and z 2 gives -2, so the farther one goes under
    // the nearer. The index must be taken before the item is pushed.
    mRanks.push_back(
        {sortingOrder, item.material->RenderQueue(), nearness, age, static_cast<std::uint32_t>(mSeen.size())});
    mSeen.push_back(item);
}

}  // namespace qv::engine
