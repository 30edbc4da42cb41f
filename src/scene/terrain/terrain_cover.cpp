#include "scene/terrain/terrain_cover.h"

#include <algorithm>

#include "base/numbers.h"
#include "engine/maths/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world/scene_object.h"
#include "scene/map/cs_terrain_data.h"
#include "scene/terrain/scene_chunk.h"
#include "scene/terrain/scene_chunk_command_buffer_receiver.h"
#include "scene/terrain/scene_chunk_util.h"
#include "scene/view/cs_scale_map_manager.h"

namespace qv {
namespace {

/// How far round each view the blocks must be drawn, in the map's pixels: a camera that moves after the blocks were
/// looked at in its frame, as its follow or clamp may, stays within it.
constexpr float kMarginX = 48;
constexpr float kMarginY = 32;

/// What a camera sees, in the space of `toSpace`'s result.
engine::Bounds ViewOf(const engine::Camera& camera, const engine::Matrix& toSpace) {
    engine::Bounds view(camera.ViewportToWorldPoint({0, 0, 0}), engine::Vector3(0));
    view.Include(camera.ViewportToWorldPoint({1, 0, 0}));
    view.Include(camera.ViewportToWorldPoint({0, 1, 0}));
    view.Include(camera.ViewportToWorldPoint({1, 1, 0}));
    return view.Transformed(toSpace);
}

}  // namespace

void TerrainCover::Update(const Meshes& meshes, bool changed) {
    const Ref<CSScaleMapManager> picture = CSScaleMapManager::Instance();
    mFound.clear();
    const bool hasPicture = FindSpans(*picture, mFound);
    // A new map or a new picture has it drawn again until it is looked at.
    if (!changed && mFound == mSpans && picture->CoveredByTerrain() == mCovered) return;
    std::swap(mSpans, mFound);
    Report(*picture, hasPicture && std::ranges::all_of(mSpans, [&](const Span& span) { return Hides(meshes, span); }));
}

void TerrainCover::Drop(engine::Vector2Int coord) {
    if (!mCovered || std::ranges::none_of(mSpans, [&](const Span& span) { return span.Contains(coord); })) return;
    Report(*CSScaleMapManager::Instance(), false);
}

bool TerrainCover::FindSpans(CSScaleMapManager& picture, std::vector<Span>& spans) {
    const Ref<engine::MeshRenderer> renderer = picture.PictureRenderer();
    const engine::Mesh* quad = renderer ? renderer->Geometry() : nullptr;
    if (!quad) return false;

    // Everything in the space of the blocks, which the drawer places under the parent of "Terrain2".
    const Ref<engine::Transform>& place = SceneChunkUtil::SceneChunkTerrain2;
    const Ref<engine::Transform> blocks = place ? place->Parent() : nullptr;
    const engine::Matrix toBlocks = blocks ? blocks->WorldToLocal() : engine::Matrix(1);
    const engine::Bounds area = quad->LocalBounds().Transformed(toBlocks * renderer->GetTransform()->LocalToWorld());
    const engine::Vector3 origin = SceneChunkUtil::SceneChunkOffset;
    const auto columns = static_cast<float>(CSTerrainData::TerrainColumns512X256);
    const auto rows = static_cast<float>(CSTerrainData::TerrainRows512X256);
    const int layer = renderer->Owner()->Layer();

    for (const engine::Camera* camera : engine::Camera::Active()) {
        if (!camera->ShowsLayer(layer)) continue;
        const engine::Bounds view = ViewOf(*camera, toBlocks);
        // The share of the picture in view, in blocks: x to the right and y down from the grid's top left corner.
        const float left = (std::max(view.Min().x - kMarginX, area.Min().x) - origin.x) / CSTerrainData::TERRAIN_WIDTH;
        const float right = (std::min(view.Max().x + kMarginX, area.Max().x) - origin.x) / CSTerrainData::TERRAIN_WIDTH;
        const float top = (origin.y - std::min(view.Max().y + kMarginY, area.Max().y)) / CSTerrainData::TERRAIN_HEIGHT;
        const float bottom =
            (origin.y - std::max(view.Min().y - kMarginY, area.Min().y)) / CSTerrainData::TERRAIN_HEIGHT;
        if (left >= right || top >= bottom) continue;  // None of it.
        // Not a number, too, is off the grid.
        if (!(left >= 0 && top >= 0 && right <= columns && bottom <= rows)) {
            spans.push_back({});
            continue;
        }
        spans.push_back({FloorToInt(left), FloorToInt(top), CeilToInt(right), CeilToInt(bottom), true});
    }
    return true;
}

bool TerrainCover::Hides(const Meshes& meshes, const Span& span) {
    if (!span.onGrid) return false;
    for (int x = span.xMin; x < span.xMax; ++x) {
        for (int y = span.yMin; y < span.yMax; ++y) {
            const Ref<SceneChunkMesh>* mesh = meshes.Find(SceneSectionChunk::DataAt({x, y}));
            if (!mesh || !(*mesh)->HidesItsPlace()) return false;
        }
    }
    return true;
}

void TerrainCover::Report(CSScaleMapManager& picture, bool covered) {
    mCovered = covered;
    picture.CoveredByTerrain(covered);
}

}  // namespace qv
