/*
 * Checks a queue that lives as a ring in a list's storage, with popIndex at the oldest item and
 * pushIndex at the newest. A random run compares it with a vector and also checks both indices and
 * the storage length; the small cases show where a new slot goes, what stays in old ones and what
 * wrong indices do.
 */
#include "containers/cs_better_queue.h"

#include <climits>

#include <gmock/gmock.h>

#include "sequence_fixtures.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

TEST(CSBetterQueue, StaysInOrderThroughARandomRunOfQueueAndListOperations) {
    Dice dice;
    CSBetterQueue<int> queue;
    std::vector<int> model;
    // The most items held at once since the last Release; the storage has that many slots, as it
    // grows one by one and does not shrink.
    int longest = 0;
    for (int step = 0; step < 20'000; ++step) {
        const int item = dice(1, 30);
        const int index = dice(-1, queue.Count());
        const bool isInside = InRange(index, model.size());
        const int operation = dice(0, 24);
        if (operation < 10) {
            queue.Push(item);
            model.push_back(item);
        } else if (operation < 18) {
            ASSERT_EQ(queue.Pop(), model.empty() ? 0 : model.front());
            if (!model.empty()) model.erase(model.begin());
        } else if (operation == 18) {
            const auto found = std::find(model.begin(), model.end(), item);
            ASSERT_EQ(queue.Remove(item), found != model.end());
            if (found != model.end()) model.erase(found);
        } else if (operation == 19) {
            queue.Insert(index, item);
            model.insert(isInside ? model.begin() + index : model.end(), item);
        } else if (operation == 20) {
            queue.Sort([](int a, int b) { return a - b; });
            std::sort(model.begin(), model.end());
        } else if (operation == 21) {
            queue.Reverse();
            std::reverse(model.begin(), model.end());
        } else if (operation == 22 && item < 10) {
            queue.RemoveRange(index);
            model.resize(std::max(index, 0));
        } else if (operation == 23 && item < 4) {
            queue.Release();
            model.clear();
            longest = 0;
        } else if (isInside) {
            // Also reached by draws of 22 and 23 whose item was too large for the rarer
            // operations.
            queue.Item(index, item);
            model[index] = item;
        }

        longest = std::max(longest, queue.Count());
        ASSERT_EQ(Enumerated(queue), model) << "step " << step;
        ASSERT_EQ(queue.buffer->Count(), longest) << "step " << step;
        if (model.empty()) continue;
        ASSERT_EQ(queue.buffer[queue.popIndex], model.front()) << "step " << step;
        ASSERT_EQ(queue.buffer[queue.pushIndex], model.back()) << "step " << step;
    }
}

TEST(CSBetterQueue, GrowsByOneSlotRightAfterTheNewestItem) {
    CSBetterQueue<int> queue;
    queue.PushRange(*ListOf({1, 2}));
    queue.Pop();
    // 3 wraps into slot 0, left by 1. For 4 there is no room, so a slot is put in behind 3, which
    // moves 2 along and popIndex from 1 to 2.
    queue.PushRange(*ListOf({3, 4}));
    EXPECT_THAT(Walked(*queue.buffer), ElementsAre(3, 4, 2));
    EXPECT_EQ(queue.popIndex, 2);
    EXPECT_EQ(queue.pushIndex, 1);
}

TEST(CSBetterQueue, PoppedAndClearedItemsStayAsSpares) {
    CSBetterQueue<int> queue;
    queue.PushRange(*ListOf({1, 2, 3}));
    queue.Pop();
    EXPECT_EQ(queue.GetUselessData(), 1);

    queue.Clear();
    // After Clear the queue starts at slot 0 again; 2 and 3 stay behind it and can be read by
    // index although the count is 1.
    queue.Push(9);
    EXPECT_THAT(Walked(*queue.buffer), ElementsAre(9, 2, 3));
    EXPECT_EQ(queue.Item(2), 3);
    EXPECT_THROW(queue.Item(3), ArgumentOutOfRangeError);
}

TEST(CSBetterQueue, WronglyWrittenFieldsRaise) {
    CSBetterQueue<int> queue;
    queue.PushRange(*ListOf({1, 2, 3}));
    queue.Pop();
    // 3 is one past the last slot, and the two extremes leave no room for adding or subtracting
    // one.
    for (const int wrong : {INT_MIN, -2, 3, INT_MAX}) {
        queue.popIndex = wrong;
        EXPECT_THROW(queue.Pop(), ArgumentOutOfRangeError);
        EXPECT_THROW(queue.Item(1), ArgumentOutOfRangeError);
        EXPECT_THROW(queue.Reverse(), ArgumentOutOfRangeError);
    }
    queue.popIndex = 1;
    queue.pushIndex = -5;
    EXPECT_THROW(queue.Push(4), ArgumentOutOfRangeError);
    // The refused Push changed nothing, and walking does without pushIndex, which is still -5.
    EXPECT_THAT(Walked(queue), ElementsAre(2, 3));

    queue.buffer = New<List<int>>();
    EXPECT_THROW(queue.Push(4), ArgumentOutOfRangeError);
    queue.buffer = nullptr;
    EXPECT_THROW(queue.Pop(), NullReferenceError);
}

}  // namespace
}  // namespace qv::test
