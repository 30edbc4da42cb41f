/*
 * Tests the map by random runs against a slot model and by small cases for growth, errors,
 * copying, the built-in cursor and keys that interfere. Entries are walked in slot order, and a
 * removed entry's slot goes to the next new key, so the order depends on earlier removals. Begin,
 * Next, Key and Value share one cursor inside the map, which GetKey, GetIndex and GetByIndex move
 * as well, so a search in mid-walk changes where the walk goes on.
 */
#include "containers/map.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <random>

#include <gmock/gmock.h>

#include "base/array.h"
#include "base/list.h"
#include "containers/hash_prime_numbers.h"
#include "map_fixtures.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using IntMap = Map<int, int>;
using ScriptKeyMap = Map<Ref<ScriptKey>, int>;

/// Slot order at its plainest: a row of places and a stack of the vacated ones.
struct SlotModel {
    using Entry = std::pair<int, int>;

    std::optional<Entry>* Find(int id) {
        const auto found = std::find_if(slots.begin(), slots.end(), [&](auto& s) { return s && s->first == id; });
        return found == slots.end() ? nullptr : &*found;
    }
    // A known id keeps its place. A new one takes the place vacated last, or a new place at the
    // end: after removing the ids in places 3 and 1, the next goes to 1, then 3.
    void Set(int id, int value) {
        if (auto* slot = Find(id)) {
            (*slot)->second = value;
        } else if (freed.empty()) {
            slots.push_back(Entry{id, value});
        } else {
            slots[freed.back()] = Entry{id, value};
            freed.pop_back();
        }
    }
    bool Remove(int id) {
        auto* slot = Find(id);
        if (!slot) return false;
        slot->reset();
        freed.push_back(slot - slots.data());
        return true;
    }
    std::vector<Entry> Entries() const {
        std::vector<Entry> entries;
        for (const auto& slot : slots) {
            if (slot) entries.push_back(*slot);
        }
        return entries;
    }

    std::vector<std::optional<Entry>> slots;
    std::vector<std::ptrdiff_t> freed;
};

// keyOf makes a new key for each call, so reference keys have to be found by equality, not by
// identity.
template <class K>
void RunAgainstModel(K (*keyOf)(int)) {
    std::mt19937 random(1);
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    Map<K, int> map(0);
    SlotModel model;
    for (int step = 0; step < 20000; ++step) {
        const int id = below(200);
        const int value = below(50);
        const K key = keyOf(id);
        const int choice = below(1000);
        if (choice < 2) {
            choice == 0 ? map.Clear() : map.Reset(value);
            model = {};
        } else if (choice < 300) {
            ASSERT_EQ(map.Remove(key), model.Remove(id));
        } else if (choice < 600 || model.Find(id)) {
            map.Item(key, value);
            model.Set(id, value);
        } else {
            map.Add(key, value);
            model.Set(id, value);
        }

        const int probe = below(200);
        const auto* expected = model.Find(probe);
        int found = -1;
        ASSERT_EQ(map.TryGetValue(keyOf(probe), found), expected != nullptr) << step;
        ASSERT_EQ(found, expected ? (*expected)->second : 0);
        if (step % 16 != 0) continue;

        const auto entries = model.Entries();
        ASSERT_EQ(map.Count(), std::ssize(entries));
        map.Begin();
        for (const auto& entry : entries) {
            ASSERT_TRUE(map.Next() && DefaultEquals(map.Key(), keyOf(entry.first)) && map.Value() == entry.second);
        }
        // The walk must be over before the searches below, which move the same cursor.
        ASSERT_FALSE(map.Next());
        const auto first = std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e.second == probe; });
        ASSERT_EQ(map.GetIndex(probe), first == entries.end() ? -1 : first - entries.begin());
        ASSERT_EQ(map.ContainsValue(probe), first != entries.end());
        ASSERT_EQ(map.GetByIndex(probe), probe < map.Count() ? entries[probe].second : 0);
    }
}

// Ids 6 and 7, for example, give 63000003 without and with the top bit. The largest product, 99 *
// 21000001 = 2079000099, still fits an int.
TEST(Map, RandomRunAgreesWithAModel) {
    // The int keys come in twos that differ only in the bit that the stored hash code gives up.
    RunAgainstModel<int>([](int id) { return id / 2 * 21000001 | (id % 2 ? INT_MIN : 0); });
    RunAgainstModel<std::string>([](int id) { return std::to_string(id); });
    // 200 ids share the four hash codes -2 to 1, which makes for long chains and negative codes.
    RunAgainstModel<Ref<ScriptKey>>([](int id) { return New<ScriptKey>(id); });
}

TEST(Map, GrowsThroughThePrimesAtNineTenths) {
    using Steps = std::vector<std::pair<int, int>>;  // Table length, and the entries that fill it.
    // A table is full at nine tenths of its length, rounded down but at least one entry: 12 takes
    // 10 and 1 takes 1. A first table is sized from the capacity, prime or not: 1111 would hold
    // 999, so 1000 entries get 1112.
    const std::pair<int, Steps> cases[] = {
        {10, {{12, 10}, {37, 33}, {109, 98}, {251, 225}, {557, 501}}},
        {0, {{1, 1}, {11, 9}, {37, 33}}},
        {9, {{11, 9}}},
        {1000, {{1112, 1000}}},
    };
    for (const auto& [capacity, steps] : cases) {
        detail::MapSlots slots(capacity);
        for (const auto& step : steps) {
            while (!slots.IsFull()) slots.Occupy(slots.Count());
            EXPECT_EQ(std::pair(slots.TableLength(), slots.Count()), step);
            slots.Grow({});
        }
    }
    for (const auto& [x, prime] : Steps{{-5, 11}, {11, 11}, {25, 37}, {13845164, 13845163}, {27690327, 27690337}}) {
        EXPECT_EQ(HashPrimeNumbers::ToPrime(x), prime);
    }
    // This is 2147117569, close below INT_MAX, and its only proper divisor above 1 is its root, so
    // a search that stops short of the root would call it prime.
    EXPECT_FALSE(HashPrimeNumbers::TestPrime(46337 * 46337));
}

TEST(Map, MisuseRaisesAndChangesNothing) {
    const auto map = Tens(2);
    EXPECT_EQ(Raised<ArgumentError>([&] { map->Add(1, 5); }),
              "An element with the same key already exists in the mapContainer.");
    EXPECT_THROW(map->Item(3), KeyNotFoundError);
    EXPECT_EQ(Raised<ArgumentOutOfRangeError>([&] { map->Reset(-1); }), "[size]");
    EXPECT_EQ(map->Item(1), 10);
    EXPECT_THAT(KeysOf(*map), ElementsAre(1, 2));

    EXPECT_EQ(Raised<ArgumentOutOfRangeError>([] { New<IntMap>(-1); }), "[capacity]");
    EXPECT_THROW(New<IntMap>(INT_MAX), OverflowError);
    EXPECT_EQ(Raised<ArgumentNullError>([] { New<IntMap>(Ref<IntMap>()); }), "[mapContainer]");
    EXPECT_EQ(Raised<Error>([] {
                  New<IntMap>(*ListOf({1, 2, 3}), *ListOf({1, 2}));
              }),
              "Key of the number not equal to value of the number");
    EXPECT_EQ(Raised<ArgumentNullError>([] { ScriptKeyMap().ContainsKey(nullptr); }), "[key]");
}

TEST(Map, CopiesKeepTheOrderButNotTheComparer) {
    const auto source = New<IntMap>(New<LastDigit>());
    for (const int key : {1, 2, 3}) source->Add(key, key);
    // Only last digits count here, so this writes to key 3, and removing 21 removes 1.
    source->Item(13, 7);
    source->Remove(21);
    EXPECT_EQ(source->Item(3), 7);

    IntMap copy(source);
    // With the default comparer 13 is a new key, and it comes last because the copy has no free
    // slot where 1 was.
    copy.Add(13, 0);
    EXPECT_THAT(KeysOf(copy), ElementsAre(2, 3, 13));

    const auto dictionary = New<Dictionary<int, int>>();
    for (const int key : {5, 15}) dictionary->Add(key, 1);
    EXPECT_THAT(KeysOf(*New<IntMap>(dictionary)), ElementsAre(5, 15));
    EXPECT_THROW(New<IntMap>(dictionary, source->Comparer()), ArgumentError);
    EXPECT_EQ(IntMap(*ListOf({4, 2}), *ListOf({40, 20})).Item(2), 20);
}

TEST(Map, PairsMatchByKeyAndValueAndCopyOutWhereTheyFit) {
    const auto map = Tens(3);
    EXPECT_FALSE(map->Remove({2, 21}));
    EXPECT_TRUE(map->Remove({2, 20}));

    const auto pairs = New<Array<IntMap::Pair>>(3);
    map->CopyTo(pairs, 1);
    EXPECT_THAT(pairs->Span(), ElementsAre(IntMap::Pair{}, IntMap::Pair{1, 10}, IntMap::Pair{3, 30}));

    const auto copyAt = [&](int index) { return Raised<ArgumentError>([&] { map->CopyTo(pairs, index); }); };
    EXPECT_EQ(copyAt(-1), "[index]");
    EXPECT_EQ(copyAt(2), "Destination array cannot hold the requested elements!");
    EXPECT_EQ(copyAt(4), "index larger than largest valid index of array");
    EXPECT_EQ(Raised<ArgumentNullError>([&] { map->CopyTo(nullptr, 0); }), "[array]");
    EXPECT_NO_THROW(IntMap().CopyTo(pairs, 3));
}

TEST(MapCursor, ReadsOnlyOnAnEntryOfAWalk) {
    const auto map = Tens(2);
    // Stepping works without Begin, but reading does not yet.
    EXPECT_TRUE(map->Next());
    EXPECT_EQ(Raised<Error>([&] { map->Key(); }), "Key must access in iterator");
    map->Begin();
    EXPECT_EQ(Raised<IndexOutOfRangeError>([&] { map->Key(); }), "iterator invalid");
    map->Next();
    map->Clear();
    EXPECT_EQ(Raised<IndexOutOfRangeError>([&] { map->Value(); }), "iterator invalid");
    EXPECT_FALSE(map->Next());
    EXPECT_EQ(Raised<Error>([&] { map->Value(); }), "Value must access in iterator");
}

TEST(MapCursor, WalksOnThroughRemovalAndGrowth) {
    const auto map = Tens(10);
    // Finding position 7 also puts the cursor on key 8, where the removal then leaves it reading
    // zeros.
    EXPECT_EQ(map->GetKey(7), 8);
    map->Remove(8);
    EXPECT_EQ(std::pair(map->Key(), map->Value()), std::pair(0, 0));
    map->Add(11, 0);  // Into the slot under the cursor.
    map->Add(12, 0);
    // 12 was added at the end, ahead of the cursor, while 11 sits in a slot the walk has already
    // reached.
    std::vector<int> rest;
    while (map->Next()) rest.push_back(map->Key());
    EXPECT_THAT(rest, ElementsAre(9, 10, 12));
}

TEST(MapCursor, AFailedSearchByPositionLeavesItOnTheLastEntry) {
    const auto map = Tens(3);
    EXPECT_EQ(map->GetByIndex(-1), 0);
    EXPECT_EQ(map->Key(), 3);
    EXPECT_EQ(map->GetIndex(20), 1);
    EXPECT_EQ(map->Key(), 2);
    EXPECT_EQ(map->GetIndex(5), -1);
    EXPECT_EQ(map->Key(), 3);
    EXPECT_FALSE(map->Next());
}

TEST(Map, SurvivesKeysThatRaiseOrChangeIt) {
    // With capacity 1 the second Add must grow the table and hash the stored key again, which is
    // when onHash of first runs.
    ScriptKeyMap map(1);
    const auto first = New<ScriptKey>(0);
    map.Add(first, 1);

    first->onHash = [] { throw FormatError(); };
    EXPECT_THROW(map.Add(New<ScriptKey>(1), 2), FormatError);
    EXPECT_EQ(map.Count(), 1);
    EXPECT_EQ(map.Item(first), 1);

    first->onHash = [&] { map.Reset(0); };
    // Growth finds its table replaced under it and must raise instead of writing into the new one.
    EXPECT_THROW(map.Add(New<ScriptKey>(1), 2), InvalidOperationError);
    EXPECT_EQ(map.Count(), 0);

    // The map's is the only reference to the key that is being asked.
    map.Add(New<ScriptKey>(4), 1);
    // Reset drops that reference while the key's Equals is running, so Remove must hold its own
    // until the call returns.
    map.GetKey(0)->onEquals = [&] { map.Reset(0); };
    EXPECT_THROW(map.Remove(New<ScriptKey>(4)), InvalidOperationError);
    EXPECT_EQ(map.Count(), 0);
}

TEST(Map, GrowthFindsAKeyWhoseHashHasChanged) {
    ScriptKeyMap map(1);
    const auto key = New<ScriptKey>(0);
    map.Add(key, 1);
    // Changes the hash code from -2 to -1; the next Add grows the table and asks the stored key
    // afresh, so the lookup by the new code succeeds.
    key->id = 1;
    map.Add(New<ScriptKey>(2), 2);
    EXPECT_TRUE(map.ContainsKey(key));
}

TEST(Map, ADroppedValueMayRefillIt) {
    using Owner = Map<int, Ref<ScriptKey>>;
    // Item drops only the value and key 0 stays, hence 51 where the others end with 50.
    const std::pair<void (*)(Owner&), int> drops[] = {
        {[](Owner& map) { map.Clear(); }, 50},
        {[](Owner& map) { map.Reset(3); }, 50},
        {[](Owner& map) { map.Remove(0); }, 50},
        {[](Owner& map) { map.Item(0, nullptr); }, 51},
    };
    for (const auto& [drop, count] : drops) {
        Owner map;
        map.Add(0, New<ScriptKey>(0));
        map.Item(0)->onDelete = [&] {
            for (int key = 1; key <= 50; ++key) map.Add(key, New<ScriptKey>(key));
        };
        // The destructor adds 50 entries in the middle of this call, so the map has to finish its
        // own change before it lets the value go.
        drop(map);
        EXPECT_EQ(map.Count(), count);
        EXPECT_EQ(map.Item(50)->id, 50);
    }
}

}  // namespace
}  // namespace qv::test
