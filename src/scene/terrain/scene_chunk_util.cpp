/*
 * Converts block coordinates into positions, rectangles and picture paths, and passes loading and
 * release on to the resource manager. SetMapResTitles has to run before PicturePath, which builds
 * on the title it stores.
 */
#include "scene/terrain/scene_chunk_util.h"

#include <fmt/format.h>

#include "resources/cs_resource_manager.h"
#include "resources/update/versions.h"

namespace qv {

// "abc" becomes "abc/abc", and PicturePath then makes "abc/abc_24" for picture 24.
void SceneChunkUtil::SetMapResTitles(std::string_view value) {
    mapResTitle = fmt::format("{0}/{0}", value);
}

// Includes the anchor's offset, unlike SceneChunkPos2, whose result is relative to the terrain
// root. The picture number 0 is a filler, as only the coordinate is read.
engine::Vector3 SceneChunkUtil::SceneChunkPos(engine::Vector2Int coord) {
    return SceneChunkPos2({coord, 0}) + SceneChunkOffset;
}

// Rows go downwards: (3, 2) gives (1536, -512, 100).
engine::Vector3 SceneChunkUtil::SceneChunkPos2(const SceneChunkData& data) {
    return {static_cast<float>(data.Coord.x) * 512, -static_cast<float>(data.Coord.y) * 256, 100};
}

// For coord (5, 5), ranges 2 and 1 and offest 1 the result is 3, 4, 5, 4: the offest lengthens
// only the height.
RectInt SceneChunkUtil::GetRect(engine::Vector2Int coord, int rangeX, int rangeY, int offest) {
    // Wrapping, as the scripts' arithmetic does: they may pass anything.
    return {WrappingSubtract(coord.x, rangeX), WrappingSubtract(coord.y, rangeY),
            WrappingAdd(WrappingMultiply(rangeX, 2), 1),
            WrappingAdd(WrappingAdd(WrappingMultiply(rangeY, 2), offest), 1)};
}

engine::Vector3 SceneChunkUtil::GetCellLocalPostion(engine::Vector2Int coord) {
    return {static_cast<float>(coord.x) * 48, -static_cast<float>(coord.y) * 32, 0};
}

const std::string& SceneChunkUtil::IntToString(int num) {
    auto found = IntToStringDic.find(num);
    if (found == IntToStringDic.end()) found = IntToStringDic.emplace(num, std::to_string(num)).first;
    return found->second;
}

std::string SceneChunkUtil::PicturePath(const SceneChunkData& data) {
    return Versions::GetRelateName(fmt::format("{}_{}", mapResTitle, IntToString(data.ImgId)), ResourceType::Map);
}

// Null when there is no manager, so callers test the result before polling it.
Ref<CSResource> SceneChunkUtil::LoadResourceAsyn(const std::string& resPath) {
    const auto resources = CSResourceManager::Instance();
    return resources ? resources->AddQueue(resPath, ResourceType::Map, {}, 0, true) : nullptr;
}

void SceneChunkUtil::DestroyResource(const Ref<CSResource>& resource) {
    const auto resources = CSResourceManager::Instance();
    if (resource && resources) resources->DestroyResource(resource->Path, false, true, false);
}

}  // namespace qv
