/*
 * Runs the containers beside plain standard-library models and checks along the way that the two
 * agree. The generators have fixed seeds, so a failing step comes back on the next run. Walk
 * copies a container through its iterators, which makes the comparison cover order and length as
 * well as content. The remaining tests use callbacks that misbehave and plain misuse, and pin down
 * which error must come out.
 */
#include <algorithm>
#include <deque>
#include <random>

#include <gtest/gtest.h>

#include "base/array.h"
#include "base/dictionary.h"
#include "base/list.h"
#include "base/queue.h"
#include "base/set.h"
#include "base/stack.h"

namespace qv {
namespace {

constexpr int kSteps = 10'000;

// Goes through begin and end rather than Span, so the iterators are under test too.
template <class Range>
auto Walk(const Range& range) {
    std::vector<std::remove_cvref_t<decltype(*range.begin())>> items;
    for (const auto& item : range) items.push_back(item);
    return items;
}

TEST(List, AgreesWithAVectorOverARandomRun) {
    std::mt19937 random(1);
    List<std::string> list;
    std::vector<std::string> model;
    for (int step = 0; step < kSteps; ++step) {
        const std::string item = std::to_string(random() % 30);
        // The position may equal the size, which makes an insertion an append, and the run may be
        // empty: with 5 items and at = 3, run is 0, 1 or 2.
        const int at = static_cast<int>(random() % (model.size() + 1));
        const int run = static_cast<int>(random() % (model.size() - at + 1));
        switch (random() % 6) {
            case 0:
            case 1:
                list.Insert(at, item);
                model.insert(model.begin() + at, item);
                break;
            case 2: {
                const auto found = std::find(model.begin(), model.end(), item);
                ASSERT_EQ(list.Remove(item), found != model.end());
                if (found != model.end()) model.erase(found);
                break;
            }
            case 3:
                list.RemoveRange(at, run);
                model.erase(model.begin() + at, model.begin() + at + run);
                break;
            case 4:
                // The source span lies in the list's own storage, which may have to grow while the
                // items are added. The model indexes afresh for each push_back because its storage
                // can move as well.
                list.AddRange(list.Span().subspan(at, run));
                for (int i = 0; i < run; ++i) model.push_back(std::string(model[at + i]));
                break;
            default:
                // Comparing first characters makes "1", "12" and "19" equal, so the match with
                // stable_sort holds only if Sort keeps equal items in their order.
                list.Sort([](const std::string& a, const std::string& b) { return a[0] - b[0]; });
                std::stable_sort(model.begin(), model.end(), [](auto& a, auto& b) { return a[0] < b[0]; });
        }
        ASSERT_EQ(Walk(list), model);
    }
}

TEST(List, SurvivesAComparisonThatLiesRaisesOrChangesIt) {
    std::mt19937 random(2);
    List<int> list;
    for (int i = 0; i < 500; ++i) list.Add(i);
    const auto original = Walk(list);

    // A comparison that raises midway must leave the order untouched, so a half-sorted list may
    // not show.
    EXPECT_THROW(list.Sort([](int a, int b) { return a == 400 ? throw Error("no") : b - a; }), Error);
    EXPECT_EQ(Walk(list), original);

    list.Sort([&](int, int) { return static_cast<int>(random() % 3) - 1; });
    EXPECT_TRUE(std::is_permutation(original.begin(), original.end(), list.Span().begin()));

    // The comparison empties the list and then calls the two items equal; Sort has to notice the
    // change.
    EXPECT_THROW(list.Sort([&](int, int) { return list.Clear(), 0; }), InvalidOperationError);
}

TEST(Dictionary, WalksInSlotOrderOverARandomRun) {
    using Pair = KeyValuePair<int, int>;
    std::mt19937 random(3);
    Dictionary<int, int> dictionary;
    Set<int> set;
    // Models the table's slots: a removed entry leaves a hole, and the hole freed last is filled
    // first. After adding A, B, C and removing A, then B, a new D takes slot 1 and E slot 0, so
    // the walk gives E, D, C.
    std::vector<std::optional<Pair>> slots;
    std::vector<std::size_t> freed;

    for (int step = 0; step < kSteps; ++step) {
        // Keys run from -30000 to 30416 in steps of 1024, so they agree in their low ten bits and
        // include negative numbers.
        const int key = static_cast<int>(random() % 60) * 1024 - 30'000;
        const auto found =
            std::find_if(slots.begin(), slots.end(), [&](auto& slot) { return slot && slot->Key == key; });
        const bool present = found != slots.end();
        ASSERT_EQ(dictionary.GetOrDefault(key), present ? (*found)->Value : 0);

        if (step % 1'000 == 999) {
            dictionary.Clear();
            set.Clear();
            slots.clear();
            freed.clear();
        } else if (random() % 3 == 0) {
            ASSERT_EQ(dictionary.Remove(key), present);
            ASSERT_EQ(set.Remove(key), present);
            if (present) {
                found->reset();
                freed.push_back(found - slots.begin());
            }
        } else {
            dictionary.Set(key, step);
            ASSERT_EQ(set.Add(key), !present);
            if (present) {
                (*found)->Value = step;
            } else if (freed.empty()) {
                slots.emplace_back(Pair{key, step});
            } else {
                slots[freed.back()] = Pair{key, step};
                freed.pop_back();
            }
        }

        std::vector<Pair> pairs;
        std::vector<int> keys;
        for (const auto& slot : slots) {
            if (!slot) continue;
            pairs.push_back(*slot);
            keys.push_back(slot->Key);
        }
        ASSERT_EQ(Walk(dictionary), pairs);
        ASSERT_EQ(Walk(set), keys);
    }
}

TEST(Dictionary, SurvivesAnEqualityThatEmptiesIt) {
    struct Meddler : Object {
        // Empties the table in the middle of its own lookup and then claims a match.
        bool Equals(const Object&) const override { return table->Clear(), true; }
        int GetHashCode() const override { return 1; }
        Dictionary<Ref<Object>, int>* table = nullptr;
    };
    Dictionary<Ref<Object>, int> table;
    const auto make = [&] {
        auto key = New<Meddler>();
        key->table = &table;
        return key;
    };
    // The table is empty here, so there is no key to compare with and Clear does not run yet.
    table.Add(make(), 1);
    EXPECT_THROW(table.Remove(make()), InvalidOperationError);
}

TEST(QueueAndStack, AgreeWithDequesOverARandomRun) {
    std::mt19937 random(4);
    Queue<int> queue;
    Stack<int> stack;
    std::deque<int> queued;
    std::deque<int> stacked;
    for (int step = 0; step < kSteps; ++step) {
        // Both models grow and shrink together, so one emptiness test guards the two removals.
        if (queued.empty() || random() % 2) {
            queue.Enqueue(queued.emplace_back(step));
            stack.Push(stacked.emplace_back(step));
        } else {
            ASSERT_EQ(queue.Dequeue(), queued.front());
            ASSERT_EQ(stack.Pop(), stacked.back());
            queued.pop_front();
            stacked.pop_back();
        }
        ASSERT_EQ(queue.Count(), static_cast<int>(queued.size()));
    }
}

TEST(Collections, RefuseMisuseWithTheirOwnErrors) {
    const auto list = ListOf({1, 2});
    Dictionary<std::optional<std::string>, int> dictionary;
    dictionary.Add("a", 1);

    EXPECT_THROW(list[2], ArgumentOutOfRangeError);
    EXPECT_THROW(list->Insert(-1, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(ArrayOf({1})[1], IndexOutOfRangeError);
    EXPECT_THROW(dictionary["b"], KeyNotFoundError);
    EXPECT_THROW(dictionary.Add("a", 2), ArgumentError);
    EXPECT_THROW(dictionary.ContainsKey(std::nullopt), ArgumentNullError);
    EXPECT_THROW(Queue<int>().Dequeue(), InvalidOperationError);
    EXPECT_THROW(Stack<int>().Pop(), InvalidOperationError);
    EXPECT_THROW(for (const int item : list) list->Add(item), InvalidOperationError);
    // On the first pass the new key is no duplicate, so an ArgumentError from Add cannot be what
    // ends the loop.
    EXPECT_THROW(for (const auto& pair : dictionary) dictionary.Add("b", pair.Value), InvalidOperationError);
    // A walk that is read after the table emptied reads no freed slot.
    const auto walk = dictionary.begin();
    dictionary.Clear();
    EXPECT_THROW(*walk, InvalidOperationError);
}

}  // namespace
}  // namespace qv
