/*
 * Checks the ways to read a map other than by key: enumerators, the live key and value views, and
 * the untyped wrapper that trades in Value. All of them share the map they were made from, so the
 * tests change the map and watch the reader. An enumerator refuses to step on after a change, a
 * view follows it, and the untyped side checks types at run time.
 */
#include "containers/map_views.h"

#include <exception>

#include <gmock/gmock.h>

#include "containers/untyped_map.h"
#include "map_fixtures.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using IntMap = Map<int, int>;
using Pair = IntMap::Pair;

const std::string kMisfit = "Cannot copy source collection elements to destination array [array]";

// Takes the walk by value, so the caller's enumerator stays where it was. The entry it stands on
// is skipped, because MoveNext runs before the first read.
template <class Enumerator>
auto Rest(Enumerator walk) {
    std::vector<std::decay_t<decltype(walk.Current())>> items;
    while (walk.MoveNext()) items.push_back(walk.Current());
    return items;
}

TEST(MapEnumerator, WalksInSlotOrderAndACopyWalksOnByItself) {
    // Slots hold 1, 2, 3, 4; key 5 takes the slot freed last, that of key 2, so the walk goes 1,
    // 5, 4.
    const auto map = Tens(4);
    map->Remove(3);
    map->Remove(2);
    map->Add(5, 50);

    auto walk = map->GetEnumerator();
    ASSERT_TRUE(walk.MoveNext());
    // Removing an absent key and reading by index are no changes, so the walk stays valid.
    map->Remove(9);
    map->GetByIndex(2);
    EXPECT_THAT(Rest(walk), ElementsAre(Pair{5, 50}, Pair{4, 40}));
    EXPECT_EQ(walk.CurrentValue(), 10);
    EXPECT_EQ(walk.Entry(), (DictionaryEntry{1, 10}));
}

TEST(MapEnumerator, RefusesToGoOnAfterAnyChange) {
    // Item(1, 10) stores the value key 1 already has: a write counts as a change even if nothing
    // differs.
    void (*const changes[])(IntMap&) = {
        [](IntMap& map) { map.Add(9, 0); }, [](IntMap& map) { map.Item(1, 10); }, [](IntMap& map) { map.Remove(1); },
        [](IntMap& map) { map.Clear(); },   [](IntMap& map) { map.Reset(4); },
    };
    for (const auto change : changes) {
        const auto map = Tens(1);
        // Run to its end first, which shows that even a finished walk still looks for changes.
        auto walk = map->GetEnumerator();
        while (walk.MoveNext()) continue;
        change(*map);
        EXPECT_EQ(Raised<InvalidOperationError>([&] { walk.MoveNext(); }), "out of sync");
        EXPECT_EQ(Raised<InvalidOperationError>([&] { walk.Reset(); }), "out of sync");
    }
}

TEST(MapEnumerator, OffAnEntryOnlyCurrentCanBeRead) {
    auto walk = Tens(1)->GetEnumerator();
    const auto read = [&] { return Raised<InvalidOperationError>([&] { walk.CurrentKey(); }); };
    EXPECT_EQ(read(), "Current is not valid");
    EXPECT_TRUE(walk.MoveNext());
    EXPECT_FALSE(walk.MoveNext());
    EXPECT_FALSE(walk.MoveNext());
    EXPECT_EQ(read(), "Current is not valid");
    walk.Reset();
    EXPECT_EQ(read(), "Current is not valid");
    EXPECT_EQ(Rest(walk).size(), 1u);
    walk.Dispose();
    EXPECT_THROW(walk.MoveNext(), ObjectDisposedError);
    // Rest walked a copy, so this pair dates from the first MoveNext. Neither the end, Reset nor
    // Dispose wipes it, and Current does not check the position as CurrentKey does.
    EXPECT_EQ(walk.Current(), (Pair{1, 10}));
}

TEST(MapView, IsLiveAndReadOnly) {
    const auto map = Tens(1);
    const auto keys = map->Keys();
    const auto values = map->Values();
    map->Add(2, 20);
    EXPECT_EQ(keys->Count(), 2);
    EXPECT_THAT(Rest(keys->GetEnumerator()), ElementsAre(1, 2));
    EXPECT_THAT(Rest(values->GetEnumerator()), ElementsAre(10, 20));
    EXPECT_TRUE(keys->Contains(2) && values->Contains(20));
    EXPECT_FALSE(keys->Contains(20) || values->Contains(2));
    EXPECT_EQ(Raised<NotSupportedError>([&] { keys->Remove(1); }), "this is a read-only collection");
    EXPECT_EQ(Raised<ArgumentNullError>([] { New<IntMap::KeyCollection>(nullptr); }), "[mapContainer]");

    const auto untyped = values->GetUntypedEnumerator();
    EXPECT_THROW(untyped->UntypedCurrent(), InvalidOperationError);
    untyped->MoveNext();
    EXPECT_EQ(untyped->UntypedCurrent(), Value(10));
}

TEST(MapView, CopiesIntoAnyArrayThatCanHoldItsElements) {
    Map<int, Ref<Object>> map;
    // The map is still empty: the element type is refused even with nothing to copy.
    EXPECT_EQ(Raised<ArgumentError>([&] { map.Keys()->UntypedCopyTo(New<Array<Ref<ScriptKey>>>(), 0); }), kMisfit);
    map.Add(1, New<ScriptKey>(7));
    map.Add(2, New<Object>());

    const auto ints = New<Array<int>>(3);
    const auto anything = New<Array<Value>>(2);
    map.Keys()->UntypedCopyTo(ints, 1);
    map.Keys()->UntypedCopyTo(anything, 0);
    EXPECT_THAT(ints->Span(), ElementsAre(0, 1, 2));
    EXPECT_THAT(anything->Span(), ElementsAre(Value(1), Value(2)));
    EXPECT_EQ(Raised<ArgumentError>([&] { map.Keys()->UntypedCopyTo(New<Array<std::int64_t>>(2), 0); }), kMisfit);
    // One slot is left for two values, and objects do not fit into ints either; the message shows
    // that room is checked before type.
    EXPECT_EQ(Raised<ArgumentError>([&] { map.Values()->UntypedCopyTo(ints, 2); }),
              "Destination array cannot hold the requested elements!");

    // A Ref<Object> may hold a ScriptKey, so this copy starts and fails at the second value. The
    // first stays in the array, and the cast error travels nested in the ArgumentError.
    const auto narrower = New<Array<Ref<ScriptKey>>>(2);
    try {
        map.Values()->UntypedCopyTo(narrower, 0);
        ADD_FAILURE() << "The second value is of another class.";
    } catch (const ArgumentError& error) {
        EXPECT_THROW(std::rethrow_if_nested(error), InvalidCastError);
    }
    EXPECT_EQ(narrower[0]->id, 7);
}

TEST(UntypedMap, TakesOnlyKeysAndValuesOfTheExactTypes) {
    const auto map = New<Map<std::int64_t, int>>();
    const Ref<UntypedDictionary> face = New<UntypedMap<std::int64_t, int>>(map);
    // A plain 1 becomes an int Value, which is no key of this map, so Remove(1) below leaves the
    // entry alone.
    const Value key = std::int64_t{1};
    face->Add(key, 5);
    face->Item(key, 6);
    face->Remove(1);
    EXPECT_EQ(face->Item(key), Value(6));
    EXPECT_FALSE(face->Contains(1));
    // Reading with a null, mistyped or unknown key gives null, while Contains and Add raise on a
    // null key.
    for (const Value& absent : {Value(), Value(1), Value(std::int64_t{2})}) EXPECT_TRUE(face->Item(absent).IsNull());

    EXPECT_EQ(Raised<ArgumentNullError>([&] { face->Contains(nullptr); }), "[key]");
    EXPECT_EQ(Raised<ArgumentNullError>([&] { face->Add(nullptr, "bad"); }), "[key]");
    // Both arguments are wrong; the key is reported first.
    EXPECT_EQ(Raised<ArgumentError>([&] { face->Item(1, "bad"); }), "not of type: long [key]");
    EXPECT_EQ(Raised<ArgumentError>([&] { face->Item(key, nullptr); }), "not of type: int [value]");
    face->Remove(key);
    EXPECT_EQ(map->Count(), 0);

    const auto objects = New<Map<int, Ref<ScriptKey>>>();
    // Null is accepted where the map holds references, unlike the int above.
    UntypedMap(objects).Add(1, nullptr);
    EXPECT_TRUE(objects->ContainsValue(nullptr));
}

TEST(UntypedMap, HandsOutEntriesOrPairs) {
    const UntypedMap face(Tens(1));
    const auto entries = face.GetEnumerator();
    // Before the first step Key gives the default key, while Entry raises.
    EXPECT_EQ(entries->Key(), Value(0));
    EXPECT_THROW(entries->Entry(), InvalidOperationError);
    entries->MoveNext();
    EXPECT_EQ(entries->UntypedCurrent().As<DictionaryEntry>(), (DictionaryEntry{1, 10}));

    const auto pairs = New<Array<Pair>>(1);
    const auto untypedEntries = New<Array<DictionaryEntry>>(1);
    const auto anything = New<Array<Value>>(1);
    for (const UntypedArray& array : {UntypedArray(pairs), {untypedEntries}, {anything}}) face.UntypedCopyTo(array, 0);
    EXPECT_EQ(pairs[0], (Pair{1, 10}));
    EXPECT_EQ(untypedEntries[0], (DictionaryEntry{1, 10}));
    // An array of Value receives typed pairs, though the enumerator above hands out
    // DictionaryEntry.
    EXPECT_EQ(anything[0].As<Pair>(), (Pair{1, 10}));
    EXPECT_EQ(Raised<ArgumentError>([&] { face.UntypedCopyTo(New<Array<int>>(1), 0); }), kMisfit);
    EXPECT_EQ(Raised<ArgumentNullError>([&] { face.UntypedCopyTo(nullptr, 0); }), "[array]");

    const CollectionDebuggerView view(Tens(2));
    EXPECT_EQ(view.ToString(), "Count=2");
    EXPECT_THAT(view.Items()->Span(), ElementsAre(Pair{1, 10}, Pair{2, 20}));
}

}  // namespace
}  // namespace qv::test
