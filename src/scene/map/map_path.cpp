#include "scene/map/map_path.h"

#include "base/format.h"
#include "base/numbers.h"

namespace qv {
namespace {

std::string AtlasName(MapAtlasType type, int area, int image) {
    return Format(MapPath::GetMapTypeNameString(type), area, image / SceneDefine::AtlasSplitCount(type, area));
}

}  // namespace

std::string MapPath::GetMapTypeNameString(MapAtlasType type) {
    switch (type) {
        case MapAtlasType::Tiles: return std::string(SceneDefine::mapTiles);
        case MapAtlasType::SmTiles: return std::string(SceneDefine::mapSmTiles);
        case MapAtlasType::Objects: return std::string(SceneDefine::mapObj);
    }
    return {};
}

std::string MapPath::GetAtlasPath(int type, int area, int imageId) {
    return AtlasName(static_cast<MapAtlasType>(type), WrappingAdd(area, 1), WrappingSubtract(imageId, 1));
}

std::string MapPath::GetAtlasPath(std::uint8_t type, int area, int imageId) {
    return AtlasName(static_cast<MapAtlasType>(type), area, imageId);
}

engine::Vector3 MapPath::GetFrameOffset(int area, int frameId) {
    Ref<Dictionary<int, engine::Vector3>> frames;
    engine::Vector3 offset(0);
    if (SceneDefine::FrameOffset()->TryGetValue(area, frames) && frames) frames->TryGetValue(frameId, offset);
    return offset;
}

bool MapPath::GetIsBatches(int area, int frameId) {
    Ref<Set<int>> frames;
    return !(SceneDefine::IsIngoreBatches()->TryGetValue(area, frames) && frames && frames->Contains(frameId));
}

}  // namespace qv
