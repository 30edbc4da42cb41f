/*
 * Offers one reusable list per element type, so that short-lived results need no new list each
 * time. A user clears the list, fills it, and reads it before calling code that may use the same
 * one.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/list.h"
#include "engine/maths/vector.h"
#include "engine/maths/vector2_int.h"

namespace qv {

/// Scratch lists, whose content lasts until their next user clears them. Main thread only.
class QV_SCRIPT TempData {
public:
    TempData() = delete;

    // The reference is const but the list is not: it can be filled and cleared, but not replaced
    // by another.
    static const Ref<List<int>> IntList;
    static const Ref<List<std::int64_t>> LongList;
    static const Ref<List<float>> FloatList;
    static const Ref<List<std::string>> StringList;
    static const Ref<List<engine::Vector3>> V3List;
    static const Ref<List<engine::Vector2>> V2List;
    static const Ref<List<engine::Vector2Int>> V2IntList;

    static void ClearIntList() { IntList->Clear(); }
    static void ClearLongList() { LongList->Clear(); }
    static void ClearFloatList() { FloatList->Clear(); }
    static void ClearStringList() { StringList->Clear(); }
    static void ClearV3List() { V3List->Clear(); }
    static void ClearV2List() { V2List->Clear(); }
    static void ClearV2IntList() { V2IntList->Clear(); }
    static void ClearAll();
};

}  // namespace qv
