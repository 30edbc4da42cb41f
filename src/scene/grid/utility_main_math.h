#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/array.h"
#include "base/dictionary.h"
#include "base/list.h"
#include "base/set.h"
#include "engine/maths/vector.h"

namespace qv {

/// Takes the tables' packed texts apart, and does a little geometry.
///
/// The splitters give an empty result for an empty text, and skip a part that is not the number asked for.
class QV_SCRIPT UtilityMainMath {
public:
    UtilityMainMath() = delete;

    static std::vector<std::string> StrToStrArr(std::string_view str, char16_t divide);
    /// Splits at `split1`, and each part at `split2`.
    static Ref<List<Ref<List<std::string>>>> SplitStringToStringLists(std::string_view str, char16_t split1,
                                                                      char16_t split2);
    static Ref<List<Ref<List<int>>>> SplitStringToIntLists(std::string_view str, char16_t split1, char16_t split2);

    static Ref<List<int>> SplitStringToIntList(std::string_view str, char16_t split);
    static Ref<List<std::int64_t>> SplitStringToLongList(std::string_view str, char16_t split);
    // These two refill `list`.
    static void SplitStringToIntList(std::string_view str, char16_t split, List<int>& list);
    static void SplitStringToLongList(std::string_view str, char16_t split, List<std::int64_t>& list);

    // Pairs are separated by `split1`, a key from its value by `split2`. The first pair of a key wins.
    static Ref<Dictionary<int, int>> SplitStringToIntDic(std::string_view str, char16_t split1, char16_t split2);
    static Ref<Dictionary<int, std::string>> SplitStringToIntStrDic(std::string_view str, char16_t split1,
                                                                    char16_t split2);

    /// Takes the parts two by two, as whole numbers.
    static Ref<List<engine::Vector2>> SplitToVec2List(std::string_view str, char16_t split);
    static Ref<Set<int>> SplitToHashSetInt(std::string_view str, char16_t split);

    /// The number before the first "d", or 0.
    static float GetSundryFloatValue(std::string_view str);
    /// Little-endian; 0 if the array ends too soon.
    static int ReadInt(const Bytes& mirroyBytes, int offset);
    /// The least power of two that is not below `cap`, from 1 to 2^30.
    static int TableSizeFor(int cap);

    /// Positive when `p` is to the left of the line from `a` to `b`.
    static float GetCross(engine::Vector2 a, engine::Vector2 b, engine::Vector2 p);
    /// Whether `p` is inside the convex quadrilateral or on its edge.
    static bool IsPointIn(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Vector2 d,
                          engine::Vector2 p);
    /// By the even-odd rule.
    static bool IsPointInPolygon(engine::Vector2 point, const List<engine::Vector2>& polygon);

    /// Points `distance` apart, in whole units, from one step after `from` until `to` is reached or passed. They are
    /// in `TempData::V3List`. Null unless `distance` is positive.
    QV_NATIVE static Ref<List<engine::Vector3>> SampleLine(engine::Vector2 from, engine::Vector2 to, int distance);
    /// `SampleLine` from the centre of the cell (x1, y1) of the current map to that of (x2, y2). Null unless both cells
    /// are on the map and `distance` is positive.
    static Ref<List<engine::Vector3>> GetLinePointList(int x1, int y1, int x2, int y2, int distance);
};

}  // namespace qv
