/*
 * Runs a list with reusable cells against a plain vector of slots, then pins down cell addresses
 * and errors. The vector stands for the whole storage and a separate count for the visible part.
 */
#include "containers/cell_better_list.h"

#include <gtest/gtest.h>

#include "sequence_fixtures.h"

namespace qv::test {
namespace {

TEST(CellBetterList, RandomRunKeepsEverySlotUntilDestroyed) {
    Dice dice;
    CellBetterList<int> list;
    std::vector<int> slots;
    int count = 0;
    for (int step = 1; step < 5'000; ++step) {
        const int index = dice(0, 30);
        const int operation = dice(0, 40);
        if (operation == 0) {
            list.Destroy();
            ASSERT_TRUE(list.mBuffer().IsEmpty());
            slots.clear();
            count = 0;
        } else if (operation < 3) {
            // The slots keep their values, so the model drops only the count.
            list.Clear();
            count = 0;
        } else if (operation < 10) {
            // The count follows the argument both ways, but the storage does not shrink: after 10
            // and then 4, the walk still yields ten slots.
            list.Allocate(count = index);
            slots.resize(std::max<std::size_t>(slots.size(), count));
            ASSERT_EQ(Walked(list.mBuffer()), slots);
        } else if (InRange(index, slots.size())) {
            // The bound is the storage, so a write may land behind the count and show up after a
            // later Allocate.
            list.Item(index, slots[index] = step);
        }
        ASSERT_EQ(list.Count(), count);
        for (int i = 0; i <= 30; ++i) ASSERT_EQ(list.Item(i), i < count ? slots[i] : 0) << "step " << step;
    }
}

TEST(CellBetterList, CellsStayWhereTheyAreWhileTheStorageSuffices) {
    CellBetterList<int> list;
    list.Allocate(10);
    const int* cell = list.Find(7);
    list.Allocate(5);
    EXPECT_EQ(list.Find(7), nullptr);
    list.Allocate(10);
    EXPECT_EQ(list.Find(7), cell);
}

TEST(CellBetterList, MisuseRaises) {
    CellBetterList<int> list;
    EXPECT_THROW(list.Item(0, 1), NullReferenceError);
    list.Allocate(2);
    EXPECT_THROW(list.Item(-1), IndexOutOfRangeError);
    EXPECT_THROW(list.Item(2, 1), IndexOutOfRangeError);
    EXPECT_THROW(list.Allocate(-1), ArgumentOutOfRangeError);
    EXPECT_EQ(list.Count(), 2);
}

}  // namespace
}  // namespace qv::test
