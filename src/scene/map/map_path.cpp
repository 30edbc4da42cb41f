/*
 * Turns the number of a map image into the name of the atlas that holds it, and looks up how
 * single frames are drawn. Both overloads of `GetAtlasPath` end in `AtlasName`, which counts areas
 * from 1 and images from 0.
 */
#include "scene/map/map_path.h"

#include <cstdint>

#include "base/format.h"
#include "base/numbers.h"

namespace qv {
namespace {

// The division drops the remainder: image 520 of the objects of area 1, at 260 to an atlas, is in
// atlas 2, named "1o2".
std::string AtlasName(MapAtlasType type, int area, int image) {
    // Scripts may write any count into the tables; the least image over -1 wraps as their arithmetic does, where
    // the division of ints would stop the program.
    const auto index = static_cast<std::int64_t>(image) / SceneDefine::AtlasSplitCount(type, area);
    return Format(MapPath::GetMapTypeNameString(type), area, static_cast<int>(index));
}

}  // namespace

std::string MapPath::GetMapTypeNameString(MapAtlasType type) {
    switch (type) {
        case MapAtlasType::Tiles: return std::string(SceneDefine::mapTiles);
        case MapAtlasType::SmTiles: return std::string(SceneDefine::mapSmTiles);
        case MapAtlasType::Objects: return std::string(SceneDefine::mapObj);
    }
    // Reached when a plain number that is no `MapAtlasType` was cast to one.
    return {};
}

std::string MapPath::GetAtlasPath(int type, int area, int imageId) {
    // Shifts both counts: type 3, area 0, image 261 becomes area 1, image 260, hence "1o1".
    return AtlasName(static_cast<MapAtlasType>(type), WrappingAdd(area, 1), WrappingSubtract(imageId, 1));
}

std::string MapPath::GetAtlasPath(std::uint8_t type, int area, int imageId) {
    return AtlasName(static_cast<MapAtlasType>(type), area, imageId);
}

engine::Vector3 MapPath::GetFrameOffset(int area, int frameId) {
    Ref<Dictionary<int, engine::Vector3>> frames;
    engine::Vector3 offset(0);
    // The inner table is tested too, since a script may have set it to null.
    if (SceneDefine::FrameOffset()->TryGetValue(area, frames) && frames) frames->TryGetValue(frameId, offset);
    return offset;
}

bool MapPath::GetIsBatches(int area, int frameId) {
    Ref<Set<int>> frames;
    return !(SceneDefine::IsIngoreBatches()->TryGetValue(area, frames) && frames && frames->Contains(frameId));
}

}  // namespace qv
