/*
 * Checks a list whose storage may be longer than its count, with spare slots behind the items that
 * keep old contents for reuse. The random run compares items and spares after each step, so a
 * change that gets only the items right is caught too. The smaller cases cover whole lists,
 * searches, sorting, the cursor, a size written from outside, and callbacks that change the list
 * while it works.
 */
#include "containers/cs_better_list.h"

#include <climits>
#include <cmath>

#include <gmock/gmock.h>

#include "base/value.h"
#include "sequence_fixtures.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

Ref<CSBetterList<int>> BetterListOf(std::initializer_list<int> items) {
    auto list = New<CSBetterList<int>>();
    list->AddRange(*ListOf(items));
    return list;
}

/// The items and the spares behind them, kept apart.
struct ListModel {
    std::vector<int> items;
    std::vector<int> spares;

    int Count() const { return static_cast<int>(items.size()); }
    int Spare(std::size_t i) const { return i < spares.size() ? spares[i] : 0; }

    // The item takes the room of the first spare: 1, 2 with spares 7, 8 becomes 5, 1, 2 with spare
    // 8 after inserting 5 at 0. An index outside the items appends.
    void Insert(int index, int item) {
        items.insert(InRange(index, items.size()) ? items.begin() + index : items.end(), item);
        if (!spares.empty()) spares.erase(spares.begin());
    }
    // The slot set free at the end of the items is zeroed and becomes the first spare: 1, 2, 3
    // with spare 8 turns into 2, 3 with spares 0, 8 for index 0.
    void RemoveAt(int index) {
        if (!InRange(index, items.size())) return;
        items.erase(items.begin() + index);
        spares.insert(spares.begin(), 0);
    }
    // Unlike RemoveAt, this keeps the values: cutting 1, 2, 3 to one item leaves 2, 3 as the first
    // spares.
    void Shorten(int count) {
        count = std::clamp(count, 0, Count());
        spares.insert(spares.begin(), items.begin() + count, items.end());
        items.resize(count);
    }
    int IndexOf(int item) const {
        const auto found = std::find(items.begin(), items.end(), item);
        return found == items.end() ? -1 : static_cast<int>(found - items.begin());
    }
    std::vector<int> Storage() const {
        std::vector<int> storage = items;
        storage.insert(storage.end(), spares.begin(), spares.end());
        return storage;
    }
};

TEST(CSBetterList, RandomRunAgreesWithAModelOfItemsAndSpares) {
    Dice dice;
    CSBetterList<int> list;
    ListModel model;
    for (int step = 0; step < 20'000; ++step) {
        const int item = dice(1, 40);
        // Reaches past both ends, where removal does nothing and insertion appends.
        const int index = dice(-2, model.Count() + 1);
        switch (dice(0, 15)) {
            case 0:
                ASSERT_EQ(list.Remove(item), model.IndexOf(item) >= 0);
                model.RemoveAt(model.IndexOf(item));
                break;
            case 1:
                list.RemoveAt(index);
                model.RemoveAt(index);
                break;
            case 2:
                ASSERT_EQ(list.Pop(), model.items.empty() ? 0 : model.items.back());
                model.RemoveAt(model.Count() - 1);
                break;
            case 3:
                list.RemoveRange(index);
                model.Shorten(index);
                break;
            case 4:
                list.Reverse();
                std::reverse(model.items.begin(), model.items.end());
                break;
            case 5:  // By tens, so that stability shows.
                list.Sort([](int a, int b) { return a / 10 - b / 10; });
                std::stable_sort(model.items.begin(), model.items.end(), [](int a, int b) { return a / 10 < b / 10; });
                break;
            case 6:
                if (item == 1) {
                    list.Release();
                    model = {};
                } else if (item < 5) {
                    list.Clear();
                    model.Shorten(0);
                }
                break;
            case 7:
            case 8:
            case 9:
                list.Insert(index, item);
                model.Insert(index, item);
                break;
            default: list.Add(item); model.Insert(-1, item);
        }
        ASSERT_EQ(Walked(list), model.items) << "step " << step;
        ASSERT_EQ(Walked(*list.buffer), model.Storage()) << "step " << step;
        ASSERT_EQ(list.IndexOf(item), model.IndexOf(item));
        ASSERT_EQ(list.GetUselessData(), model.Spare(0));
        ASSERT_EQ(list.PoolItem(), model.Spare(1));
    }
}

TEST(CSBetterList, ItemIsBoundedByTheStorageNotTheSize) {
    const auto list = BetterListOf({1, 2});
    list->Clear();
    // Writes into a spare, which the cleared list still has, without raising the count.
    list->Item(0, 7);
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(list->Item(0), 7);
    EXPECT_EQ(list->Item(1), 2);
    EXPECT_THROW(list->Item(2), ArgumentOutOfRangeError);
    EXPECT_THROW(list->Item(-1, 0), ArgumentOutOfRangeError);
}

TEST(CSBetterList, WholeListsAreAddedAndInsertedEvenIntoThemselves) {
    const auto list = BetterListOf({1, 2});
    list->Insert(1, BetterListOf({7, 8}));
    list->Insert(0, nullptr);
    EXPECT_THAT(Walked(*list), ElementsAre(1, 7, 8, 2));

    list->RemoveRange(2);
    // The count has to be read before the first addition, or the list would chase its own growing
    // end.
    list->AddRange(*list);
    EXPECT_THAT(Walked(*list), ElementsAre(1, 7, 1, 7));

    list->RemoveRange(2);
    list->Insert(0, list);
    // Outside the list the items are appended last first, so 3, 4 arrive as 4, 3; inside it, 7, 8
    // kept their order.
    list->Insert(-1, BetterListOf({3, 4}));
    EXPECT_THAT(Walked(*list), ElementsAre(1, 7, 1, 7, 4, 3));
}

TEST(CSBetterList, SearchesRefillTheCallersList) {
    const auto list = BetterListOf({1, 2, 3, 4, 6});
    // Leaves 6 in storage as a spare; the search for a multiple of 6 must not find it.
    list->RemoveRange(4);
    const CSBetterList<int>::CompareFunc_2 isMultiple = [](int item, const Value& of) {
        return item % of.As<int>() == 0;
    };
    EXPECT_EQ(list->Find(isMultiple, 2), 2);
    EXPECT_EQ(list->Find(isMultiple, 6), 0);

    const auto found = BetterListOf({9, 9, 9});
    list->FindAll(isMultiple, 2, *found);
    EXPECT_THAT(Walked(*found), ElementsAre(2, 4));
    // The range ends at -2 + 5 = 3 and is clipped at the front, giving indices 0 to 2; below, 2 +
    // INT_MAX must not overflow.
    EXPECT_THAT(Walked(list->GetRange(-2, 5, *found)), ElementsAre(1, 2, 3));
    EXPECT_THAT(Walked(list->GetRange(2, INT_MAX, *found)), ElementsAre(3, 4));
    EXPECT_THAT(Walked(list->GetRange(1, 0, *found)), IsEmpty());
}

TEST(CSBetterList, FindsByTheItemsOwnEqualityAndFindsNullAndNaN) {
    CSBetterList<Ref<Token>> tokens;
    tokens.Add(nullptr);
    tokens.Add(New<Token>(5));
    EXPECT_EQ(tokens.IndexOf(New<Token>(5)), 1);
    EXPECT_EQ(tokens.IndexOf(nullptr), 0);

    CSBetterList<float> floats;
    // NaN differs from itself under ==, so the search needs an equality that treats it as equal.
    floats.Add(NAN);
    EXPECT_TRUE(floats.Remove(NAN));
}

TEST(CSBetterList, SortIsLinearOnSortedItemsAndEndsWhateverTheComparerSays) {
    const auto list = BetterListOf({1, 2, 2, 3});
    int calls = 0;
    list->Sort([&](int a, int b) { return ++calls, a - b; });
    EXPECT_EQ(calls, 3);

    list->Reverse();
    // Calls two equal items out of order whichever way they stand, so swapping until no pair
    // complains would not end on 2, 2.
    list->Sort([](int a, int b) { return a >= b ? 1 : -1; });
    EXPECT_THAT(Walked(*list), ElementsAre(1, 2, 2, 3));
}

TEST(CSBetterList, CursorSeesAdditionsUntilItHasEnded) {
    const auto list = BetterListOf({1});
    const auto cursor = list->GetEnumerator();
    EXPECT_EQ(cursor->Current(), 0);
    EXPECT_TRUE(cursor->MoveNext());
    list->Add(2);
    EXPECT_TRUE(cursor->MoveNext());
    EXPECT_FALSE(cursor->MoveNext());
    list->Add(3);
    EXPECT_FALSE(cursor->MoveNext());
    EXPECT_EQ(cursor->Current(), 2);
    EXPECT_EQ(cursor->UntypedCurrent(), Value(2));
    EXPECT_THROW(cursor->Reset(), NotSupportedError);
}

TEST(CSBetterList, AWronglyWrittenSizeRaisesAndLeavesTheStorageAlone) {
    const auto list = BetterListOf({1, 2});
    for (const int size : {3, INT_MAX}) {
        // A size of 3 points behind the two slots and INT_MAX cannot be raised by one; each call
        // must find that out before it writes.
        list->size = size;
        EXPECT_THROW(list->Pop(), ArgumentOutOfRangeError);
        EXPECT_THROW(list->RemoveAt(0), ArgumentOutOfRangeError);
        EXPECT_THROW(list->Insert(0, 9), ArgumentOutOfRangeError);
        EXPECT_THROW(list->Reverse(), ArgumentOutOfRangeError);
        EXPECT_THROW(list->Contains(9), ArgumentOutOfRangeError);
        EXPECT_THROW(list->Add(9), ArgumentOutOfRangeError);
    }
    list->size = -1;
    EXPECT_THROW(list->Add(9), ArgumentOutOfRangeError);
    EXPECT_THAT(Walked(*list->buffer), ElementsAre(1, 2));
}

TEST(CSBetterList, ComparersEqualitiesAndDestructorsMayChangeTheList) {
    CSBetterList<Ref<Token>> list;
    const auto refill = [&] {
        list.Release();
        for (int i = 0; i < 3; ++i) list.Add(New<Token>(i));
    };

    refill();
    const auto releasing = [&](const Ref<Token>& a, const Ref<Token>& b) {
        list.Release();
        // For 0 and 1 this gives 1 and so asks for a swap, in a list whose storage has just gone.
        return b->number - a->number;
    };
    EXPECT_THROW(list.Sort(releasing), ArgumentOutOfRangeError);

    refill();
    list[1]->onEquals = [&] { list.Release(); };
    // The search empties the list, so the removal must not take one off a count of 0.
    list.Remove(New<Token>(1));
    EXPECT_EQ(list.Count(), 0);

    refill();
    list[0]->onDelete = [&] {
        for (int i = 0; i < 20; ++i) list.Add(New<Token>(9));
    };
    // The destructor adds 20 tokens during this call, so the list must already be in order: 1 and
    // 2, then the new ones, 3 - 1 + 20 = 22 in all.
    list.RemoveAt(0);
    EXPECT_EQ(list.Count(), 22);
    EXPECT_EQ(list[1]->number, 2);
    EXPECT_EQ(list[2]->number, 9);
}

}  // namespace
}  // namespace qv::test
