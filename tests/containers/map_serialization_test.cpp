/*
 * Saves maps into a record of named values and restores them, checking order, comparer, table
 * length and version. A restored map takes its content from the record in OnDeserialization, and
 * gives the record up once that succeeds.
 */
#include "containers/map_serialization.h"

#include <gmock/gmock.h>

#include "map_fixtures.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using IntMap = Map<int, int>;

Ref<SerializationInfo> Saved(const IntMap& map) {
    auto info = New<SerializationInfo>();
    map.GetObjectData(info);
    return info;
}

Ref<SerializationInfo> RecordOf(const char* name, const Value& value) {
    auto info = New<SerializationInfo>();
    info->AddValue(name, value);
    return info;
}

/// The names in order, with the values that are numbers.
std::string Outline(const IntMap& map) {
    const auto info = Saved(map);
    std::string text;
    for (const auto& [name, value] : info->Values()) text += name + (value.Is<int>() ? value.ToString() : "") + " ";
    return text;
}

TEST(MapSerialization, RestoresOrderComparerAndTableLengthWithoutTheFreeSlots) {
    IntMap map(30, New<LastDigit>());
    for (const int key : {3, 1, 2}) map.Add(key, -key);
    map.Remove(3);
    // Three additions and a removal make version 4; restoring counts as one more change.
    EXPECT_EQ(Outline(map), "Version4 Comparer HashSize34 KeyValuePairs ");

    IntMap restored(Saved(map));
    restored.OnDeserialization();
    EXPECT_EQ(Outline(restored), "Version5 Comparer HashSize34 KeyValuePairs ");
    EXPECT_EQ(restored.Item(12), -2);
    // 4 comes last, so the slot of 3 was not restored as free; the second OnDeserialization must
    // do nothing, or 4 would be lost.
    restored.Add(4, 0);
    restored.OnDeserialization();
    EXPECT_THAT(KeysOf(restored), ElementsAre(1, 2, 4));
}

TEST(MapSerialization, MissingValuesHaveDefaults) {
    // Names are matched by case, so this 99 is ignored and each value falls back to its default.
    IntMap map(RecordOf("hashsize", 99));
    map.OnDeserialization();
    EXPECT_EQ(Outline(map), "Version1 Comparer HashSize10 KeyValuePairs ");
    EXPECT_FALSE(map.Comparer()->AreEqual(1, 11));
    EXPECT_EQ(Raised<ArgumentNullError>([&] { map.GetObjectData(nullptr); }), "[info]");
}

TEST(MapSerialization, ABadRecordRaisesAndIsKeptForAnotherTry) {
    const SerializationInfo::NamedValue misfits[] = {
        {"Version", nullptr}, {"HashSize", std::int64_t{11}}, {"Comparer", 1}, {"KeyValuePairs", ArrayOf({1})}};
    for (const auto& misfit : misfits) {
        EXPECT_THROW(IntMap(RecordOf(misfit.name.c_str(), misfit.value)).OnDeserialization(), InvalidCastError);
    }

    const auto pairs = ArrayOf<IntMap::Pair>({{1, 0}, {1, 0}});
    IntMap map(RecordOf("KeyValuePairs", pairs));
    EXPECT_THROW(map.OnDeserialization(), ArgumentError);
    // The record shares this array, so the edit reaches it; the next try must start afresh, as a
    // leftover key 1 would clash again.
    pairs[1].Key = 2;
    map.OnDeserialization();
    EXPECT_THAT(KeysOf(map), ElementsAre(1, 2));
}

}  // namespace
}  // namespace qv::test
