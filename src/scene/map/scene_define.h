#pragma once

#include <string_view>

#include "base/script.h"
#include "engine/maths/vector.h"

namespace qv {

enum class QV_SCRIPT MapAtlasType { Tiles = 1, SmTiles = 2, Objects = 3, Max = 3 };

/// Fixed facts about the art of tile maps: numbered images, grouped by area and cut into atlases of equal length.
class QV_SCRIPT SceneDefine {
public:
    SceneDefine() = delete;

    // Atlas names: {0} is the area and {1} the atlas's index.
    static constexpr std::string_view mapTiles = "{0}t{1}";
    static constexpr std::string_view mapSmTiles = "{0}s{1}";
    static constexpr std::string_view mapObj = "{0}o{1}";

    static constexpr int mDefaultAtlasSplitCount = 150;

    /// How many images each atlas of an area holds.
    static int AtlasSplitCount(MapAtlasType type, int area);
    /// In pixels; zero for most frames.
    static engine::Vector3 FrameOffset(int area, int frame);
    /// Whether the frame is drawn outside batches.
    static bool IsIngoreBatches(int area, int frame);
};

}  // namespace qv
