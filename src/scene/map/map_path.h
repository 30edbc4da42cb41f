#pragma once

#include <cstdint>
#include <string>

#include "scene/map/scene_define.h"

namespace qv {

/// Where the images of a tile map are found, and how they are drawn.
class QV_SCRIPT MapPath {
public:
    MapPath() = delete;

    /// The pattern of a type's atlas names; empty for an unknown type, as its atlas names are.
    static std::string GetMapTypeNameString(MapAtlasType type);
    /// The atlas of an image, with areas counted from 0 and images from 1.
    static std::string GetAtlasPath(int type, int area, int imageId);
    /// The same with areas counted from 1 and images from 0.
    static std::string GetAtlasPath(std::uint8_t type, int area, int imageId);

    /// The frame's entry of `SceneDefine.FrameOffset`, else none.
    static engine::Vector3 GetFrameOffset(int area, int frameId);
    /// False for a frame that `SceneDefine.IsIngoreBatches` holds.
    static bool GetIsBatches(int area, int frameId);
};

}  // namespace qv
