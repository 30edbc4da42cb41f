/*
 * Creates the scratch lists during static initialization and can empty them all together.
 */
#include "core/utility/temp_data.h"

namespace qv {

// The order of initialization across source files is not fixed, so the static initializers of
// other files cannot count on these lists.
const Ref<List<int>> TempData::IntList = New<List<int>>();
const Ref<List<std::int64_t>> TempData::LongList = New<List<std::int64_t>>();
const Ref<List<float>> TempData::FloatList = New<List<float>>();
const Ref<List<std::string>> TempData::StringList = New<List<std::string>>();
const Ref<List<engine::Vector3>> TempData::V3List = New<List<engine::Vector3>>();
const Ref<List<engine::Vector2>> TempData::V2List = New<List<engine::Vector2>>();
const Ref<List<engine::Vector2Int>> TempData::V2IntList = New<List<engine::Vector2Int>>();

void TempData::ClearAll() {
    ClearIntList();
    ClearLongList();
    ClearFloatList();
    ClearStringList();
    ClearV3List();
    ClearV2List();
    ClearV2IntList();
}

}  // namespace qv
