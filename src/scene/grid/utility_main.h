#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/list.h"
#include "scene/grid/cs_cell.h"

namespace qv {

/// Small services round the map: places of cells, the door of a blocked area, and texts of numbers.
class QV_SCRIPT UtilityMain {
public:
    UtilityMain() = delete;

    // The main player's cell.
    static inline int mainPlayerCoordX = 0;
    static inline int mainPlayerCoordY = 0;
    static void SetMainCoord(int x, int y);

    /// The centre of a cell in the map's space, whether or not the map has it, moved by the camera's rest place.
    static engine::Vector3 GetWorldPos(int x, int y);
    static engine::Vector3 GetMainPlayerWorldPos() { return GetWorldPos(mainPlayerCoordX, mainPlayerCoordY); }
    /// The map's cell; outside the map, a new one without a node.
    static Ref<CSCell> GetCell(int x, int y);
    static engine::Vector2 GetCellWorldPosition(int x, int y) { return GetCell(x, y)->WorldPosition(); }

    /// The cells of the door that was chosen last.
    static inline Ref<List<Ref<CSCell>>> doorList = New<List<Ref<CSCell>>>();
    /// Chooses the door of that row of the blocked-area table; none when the table lacks it.
    static void InitBlockArea(int blockId);
    /// Chooses the door by the `coord` text of its table row. The list of the door before is emptied.
    QV_NATIVE static void SetDoor(std::string_view coord);
    /// Closes or opens the door, as `CSBlockAreaManager` does its area.
    static void SetBlockAreaCross(bool blocked);

    static std::string LongToString(std::int64_t number) { return std::to_string(number); }
    /// Empty for a negative number.
    static std::string GetIntToString(int number) { return number < 0 ? std::string() : LongToString(number); }
    /// With zeros in front, up to `count` characters.
    static std::u16string StringConvertString(std::u16string_view text, int count);

    /// Whether models build the switchable part of a `ModelStructure` slot, `Wing` or `Reserved`. Both are off.
    QV_NATIVE static bool IsOpenPart(int slot);

    /// The local x and y scales of the transform and all its ancestors, multiplied.
    static engine::Vector2 GetObjScale(const Ref<engine::Transform>& transform);
};

}  // namespace qv
