/*
 * Runs a MultiDictionary beside a plain vector of keys and their values and compares the two after
 * every step. Two more tests pin down what such a run does not show: which list object a new key
 * receives, and when an open walk is refused.
 */
#include "containers/multi_dictionary.h"

#include <algorithm>
#include <random>

#include <gmock/gmock.h>

#include "map_fixtures.h"

namespace qv::test {
namespace {

using testing::ElementsAreArray;
using Multi = MultiDictionary<std::string, int>;

TEST(MultiDictionary, RandomRunAgreesWithAModel) {
    // The fixed seed repeats the same run, and 12 keys with 3 values make hits, duplicates and
    // emptied keys frequent.
    std::mt19937 random(2);
    Multi multi;
    std::vector<std::pair<std::string, std::vector<int>>> model;
    for (int step = 0; step < 10000; ++step) {
        const std::string key = std::to_string(random() % 12);
        const int value = static_cast<int>(random() % 3);
        auto entry = std::find_if(model.begin(), model.end(), [&](auto& e) { return e.first == key; });
        const bool present = entry != model.end();
        const std::vector<int> values = present ? entry->second : std::vector<int>();
        const auto position = std::find(values.begin(), values.end(), value) - values.begin();
        const bool contained = position < std::ssize(values);
        ASSERT_EQ(multi.ContainsKey(key), present);
        ASSERT_EQ(multi.Contains(key, value), contained);
        ASSERT_THAT(multi.GetAll(key)->Span(), ElementsAreArray(values));

        // Of 200 outcomes, 1 clears, 19 remove a key, 100 remove one value and 80 add.
        const auto choice = random() % 200;
        if (choice == 0) {
            multi.Clear();
            model.clear();
        } else if (choice < 20) {
            ASSERT_EQ(multi.Remove(key), present);
            if (present) model.erase(entry);
        } else if (choice < 120) {
            ASSERT_EQ(multi.Remove(key, value), contained);
            // Only the first of equal values goes, and a key goes with its last value.
            if (contained) entry->second.erase(entry->second.begin() + position);
            if (contained && entry->second.empty()) model.erase(entry);
        } else {
            multi.Add(key, value);
            // An absent key has entry at the end, so it walks last even if it was there before.
            // The iterator is taken anew because the insertion may move the vector's storage.
            if (!present) entry = model.insert(entry, {key, {}});
            entry->second.push_back(value);
        }

        ASSERT_EQ(multi.Count(), std::ssize(model));
        auto walk = multi.GetEnumerator();
        for (const auto& expected : model) {
            ASSERT_TRUE(walk.MoveNext());
            ASSERT_EQ(walk.Current().Key, expected.first);
            ASSERT_TRUE(std::ranges::equal(walk.Current().Value->Span(), expected.second));
        }
        ASSERT_FALSE(walk.MoveNext());
    }
}

TEST(MultiDictionary, NewKeysGetTheListsOfRemovedOnesOldestFirst) {
    Multi multi;
    for (const char* key : {"a", "b"}) multi.Add(key, 1);
    const auto a = multi.Item("a");
    const auto b = multi.Item("b");
    // The list of b is set aside before that of a, so key c gets it. The 9 added meanwhile is gone
    // by then, so a list is emptied on reuse.
    multi.Remove("b", 1);
    multi.Remove("a");
    b->Add(9);
    multi.Add("c", 2);
    EXPECT_TRUE(multi.GetDictionary()["c"] == b);
    EXPECT_EQ(b->Count(), 1);

    multi.Clear();
    multi.Add("d", 3);
    // Clear drops the spare lists too. Holding a and b keeps new lists from getting their
    // addresses.
    EXPECT_TRUE(multi.Item("d") != a && multi.Item("d") != b);
}

TEST(MultiDictionary, AWalkEndsAtClearAndIsRefusedAfterAddOrRemove) {
    Multi multi;
    multi.Add("a", 1);
    const auto walk = multi.GetUntypedEnumerator();
    walk->MoveNext();
    walk->Reset();
    EXPECT_EQ(walk->UntypedCurrent().As<Multi::Pair>().Key, "a");
    multi.Clear();
    EXPECT_FALSE(walk->MoveNext());
    EXPECT_EQ(walk->Current().Key, "");

    // The dictionary is empty, so both removals find nothing and still invalidate the walk. After
    // Clear, MoveNext just returned false.
    void (*const changes[])(Multi&) = {[](Multi& m) { m.Remove("x"); }, [](Multi& m) { m.Remove("x", 1); },
                                       [](Multi& m) { m.Add("x", 1); }};
    for (const auto change : changes) {
        auto open = multi.GetEnumerator();
        change(multi);
        EXPECT_EQ(Raised<InvalidOperationError>([&] { open.MoveNext(); }),
                  "MultiDictionary was modified; enumeration operation may not execute. ");
    }
    EXPECT_THROW(Multi::Enumerator().Reset(), ObjectDisposedError);
}

}  // namespace
}  // namespace qv::test
