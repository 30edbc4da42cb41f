#pragma once

#include <string_view>

#include "base/dictionary.h"
#include "base/script.h"
#include "base/set.h"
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

    // The tables, filled once. The readers below read them as they stand, changes that a script makes included.
    /// How many images each atlas holds, by type and then area. An area without an entry, or with 0, has
    /// `mDefaultAtlasSplitCount`.
    QV_PROPERTY static const Ref<Dictionary<MapAtlasType, Ref<Dictionary<int, int>>>>& AtlasSplitConfigs();
    /// The offset in pixels of a frame, by area and then frame. A frame without an entry has none.
    QV_PROPERTY static const Ref<Dictionary<int, Ref<Dictionary<int, engine::Vector3>>>>& FrameOffset();
    /// The frames of each area that are drawn outside batches.
    QV_PROPERTY static const Ref<Dictionary<int, Ref<Set<int>>>>& IsIngoreBatches();

    /// How many images each atlas of an area holds: its entry of `AtlasSplitConfigs`, else the default.
    static int AtlasSplitCount(MapAtlasType type, int area);
};

}  // namespace qv
