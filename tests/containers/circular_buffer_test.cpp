/*
 * Drives the ring with random operations against a vector of its items, oldest first, and then
 * checks the errors, the growth rule and what becomes of slots no longer in use. Content and
 * capacity are modelled apart and compared after every step. Later cases look at the ring's own
 * array, because taken items stay in their slots until they are overwritten.
 */
#include "containers/circular_buffer.h"

#include <climits>
#include <numeric>

#include <gmock/gmock.h>

#include "sequence_fixtures.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(CircularBuffer, RandomRunAgreesWithAModelOfItemsAndCapacity) {
    Dice dice;
    CircularBuffer<int> ring(0);
    std::vector<int> model;
    int capacity = 0;
    int serial = 0;
    for (int step = 0; step < 20'000; ++step) {
        const int size = static_cast<int>(model.size());
        const int count = dice(0, 9);
        const int stored = std::min(count, size);
        // The first slot lies outside every range.
        std::vector<int> block(count + 1, -1);
        std::vector<int> expected = block;
        std::copy_n(model.begin(), stored, expected.begin() + 1);

        switch (dice(0, 7)) {
            case 0:
            case 1: {
                ring.AllowOverflow(dice(0, 1) == 1);
                // Growth doubles what is needed, not what there was: 3 items plus 4 new ones in a
                // ring of 5 give 14.
                if (ring.AllowOverflow() && size + count > capacity) capacity = 2 * (size + count);
                // With overflow off the surplus is dropped and the number stored is returned; the
                // same ring of 5 then takes 2 of the 4.
                const int fitting = std::min(count, capacity - size);
                std::iota(block.begin() + 1, block.end(), serial);
                // Dropped numbers are used up as well, so no number comes twice and Contains can
                // be asked for one that was turned away.
                serial += count;
                ASSERT_EQ(ring.Put(block, 1, count), fitting);
                model.insert(model.end(), block.begin() + 1, block.begin() + 1 + fitting);
                break;
            }
            case 2:
                ASSERT_EQ(ring.Get(block, 1, count), stored);
                ASSERT_EQ(block, expected);
                model.erase(model.begin(), model.begin() + stored);
                break;
            case 3:
                // The first argument is drawn at random but does not move the start; the copy
                // begins at the oldest item.
                ring.CopyTo(dice(0, 3), block, 1, stored);
                ASSERT_EQ(block, expected);
                break;
            case 4:
                ring.Skip(stored);
                model.erase(model.begin(), model.begin() + stored);
                break;
            case 5:
                if (size == capacity && !ring.AllowOverflow()) break;
                if (size == capacity) capacity = 2 * (size + 1);
                ring.Put(serial);
                model.push_back(serial++);
                break;
            case 6:
                if (size == 0) break;
                ASSERT_EQ(ring.Get(), model.front());
                model.erase(model.begin());
                break;
            default:
                if (count < 3) ring.Capacity(capacity = size + count);
        }
        ASSERT_EQ(ring.Capacity(), capacity) << "step " << step;
        ASSERT_EQ(Enumerated(ring), model) << "step " << step;
        ASSERT_EQ(Walked(ring.ToArray()), model) << "step " << step;
        ASSERT_EQ(ring.Contains(serial - count), std::count(model.begin(), model.end(), serial - count) > 0);
    }
}

TEST(CircularBuffer, MisuseRaisesAndLeavesTheRingAsItWas) {
    EXPECT_THAT([] { CircularBuffer<int>(-1); },
                ThrowsMessage<ArgumentError>(StrEq("capacity must be greater than or equal to zero.")));

    CircularBuffer<int> ring(2);
    EXPECT_THAT([&] { ring.Get(); }, ThrowsMessage<InvalidOperationError>(StrEq("Buffer is empty.")));
    std::vector<int> block{1, 2, 3};
    // Stores 1 and 2 and drops 3 silently, whereas the single-item Put below raises on a full
    // ring.
    ring.Put(block);
    EXPECT_THAT([&] { ring.Put(3); }, ThrowsMessage<OverflowError>(StrEq("Buffer is full.")));
    EXPECT_THAT([&] { ring.CopyTo(0, block, 0, 3); },
                ThrowsMessage<ArgumentOutOfRangeError>(StrEq("count cannot be greater than the buffer size.")));
    const auto shrinking = [&](CircularBuffer<int>& shrunk, int capacity) {
        return [&shrunk, capacity] { shrunk.Capacity(capacity); };
    };
    CircularBuffer<int> empty(0);
    for (const auto& shrink : {shrinking(ring, 1), shrinking(empty, -1)}) {
        EXPECT_THAT(shrink, ThrowsMessage<ArgumentOutOfRangeError>(
                                StrEq("value must be greater than or equal to the buffer size.")));
    }
    EXPECT_EQ(empty.Capacity(), 0);

    ring.AllowOverflow(true);
    // The end, 1 + INT_MAX, does not fit an int; the range has to be refused before the ring
    // grows, as the unchanged capacity shows.
    EXPECT_THROW(ring.Put(block, 1, INT_MAX), IndexOutOfRangeError);
    EXPECT_THROW(ring.Put(block, -1, 1), IndexOutOfRangeError);
    EXPECT_THROW(ring.Get(block, 2, 2), IndexOutOfRangeError);
    EXPECT_THROW(ring.Get(block, 0, -1), ArgumentOutOfRangeError);
    EXPECT_THROW(ring.Skip(3), ArgumentOutOfRangeError);
    EXPECT_THROW(ring.UntypedCopyTo(New<Bytes>(8), 0), InvalidCastError);
    EXPECT_THAT(Enumerated(ring), ElementsAre(1, 2));
    EXPECT_EQ(ring.Capacity(), 2);
}

TEST(CircularBuffer, GrowthStopsAtTheLargestCapacity) {
    // The arithmetic alone, so that the test needs no gigabytes.
    EXPECT_EQ(detail::GrownRingCapacity(1 << 30, 1), INT_MAX);
    EXPECT_THROW(detail::GrownRingCapacity(INT_MAX - 1, 2), OverflowError);
}

TEST(CircularBuffer, KeepsItsArrayAndTheSlotsContentsUntilTheCapacityChanges) {
    CircularBuffer<int> ring(3, true);
    const auto slots = ring.GetBuffer();
    ring.Put(std::vector{1, 2, 3});
    // Remove takes out the oldest item whatever it is given: 99 is not stored, yet 1 is gone and
    // true comes back.
    EXPECT_TRUE(ring.Remove(99));
    EXPECT_THAT(Walked(ring.Get(4)), ElementsAre(2, 3, 0, 0));
    EXPECT_FALSE(ring.Remove(1));

    ring.Put(std::vector{4, 5});
    ring.Clear();
    ring.Capacity(3);
    // Clear sends the next write to the first slot without wiping the others, so 4, 5, 3 becomes
    // 6, 5, 3.
    ring.Put(6);
    EXPECT_EQ(ring.GetBuffer(), slots);
    EXPECT_THAT(Walked(slots), ElementsAre(6, 5, 3));
}

TEST(CircularBuffer, AnswersAsAnUntypedCollectionOldestFirst) {
    const auto ring = New<CircularBuffer<int>>(3);
    ring->Put(std::vector{1, 2, 3});
    ring->Get();
    // Goes into the slot that 1 left, so the array holds 4, 2, 3 while readers see 2, 3, 4.
    ring->Put(4);
    const Ref<UntypedCollection> collection = ring;
    EXPECT_EQ(collection->Count(), 3);
    EXPECT_EQ(collection->SyncRoot(), collection->SyncRoot());
    EXPECT_FALSE(collection->IsSynchronized());

    const auto copy = New<Array<int>>(4);
    collection->UntypedCopyTo(copy, 1);
    EXPECT_THAT(copy->Span(), ElementsAre(0, 2, 3, 4));

    const auto walk = collection->GetUntypedEnumerator();
    std::vector<Value> walked;
    while (walk->MoveNext()) walked.push_back(walk->UntypedCurrent());
    EXPECT_THAT(walked, ElementsAre(Value(2), Value(3), Value(4)));
    EXPECT_EQ(walk->UntypedCurrent(), Value(4));
    EXPECT_THROW(walk->Reset(), NotSupportedError);
}

TEST(CircularBuffer, OutgrowsTheArrayThatItIsCopyingFrom) {
    CircularBuffer<int> ring(2, true);
    ring.Put(std::vector{1, 2});
    const std::span<const int> own = ring.GetBuffer()->Span();
    // The source is the ring's own array, so the old array must outlive the growth until its items
    // are copied.
    ring.Put(own);
    EXPECT_THAT(Enumerated(ring), ElementsAre(1, 2, 1, 2));
}

TEST(CircularBuffer, AnOverwrittenItemsDestructorMayReplaceTheArray) {
    CircularBuffer<Ref<Token>> ring(2);
    ring.Put(New<Token>(0));
    ring.Get()->onDelete = [&] {
        ring.Clear();
        ring.Capacity(0);
    };
    ring.Clear();
    // Overwrites slot 0, which still holds token 0; its destructor then sets the capacity to 0 in
    // the middle of this Put, which must not go on as if the array were the same.
    ring.Put(std::vector{New<Token>(1), New<Token>(2)});
    EXPECT_EQ(ring.Capacity(), 0);
    EXPECT_EQ(ring.Size(), 0);
}

}  // namespace
}  // namespace qv::test
