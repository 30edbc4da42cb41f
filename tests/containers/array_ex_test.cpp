/*
 * Tests the ArrayEx functions, which take an array variable and put a new array in it when the
 * content changes. A random run compares them with a vector and checks that an array held from
 * before a step stays as it was. The other tests cover null arrays, clearing, equality, a
 * predicate that interferes and a list with a false count.
 */
#include "containers/array_ex.h"

#include <gmock/gmock.h>

#include "sequence_fixtures.h"

namespace qv::test {
namespace {

using RKFramework::ArrayEx;
using testing::ElementsAre;

TEST(ArrayEx, RandomRunAgreesWithAVectorAndLeavesOldArraysAlone) {
    Dice dice;
    auto array = New<Array<int>>();
    std::vector<int> model;
    for (int step = 0; step < 3'000; ++step) {
        const auto oldArray = array;
        const auto oldModel = model;
        const int size = static_cast<int>(model.size());
        const int item = dice(1, 6);
        const int index = dice(-2, size + 1);
        // An absent item gives first == size, which stands for -1. For LastIndexOf, rend() -
        // rend() - 1 gives -1 by itself.
        const int first = static_cast<int>(std::find(model.begin(), model.end(), item) - model.begin());
        ASSERT_EQ(ArrayEx::IndexOf(array, item), first < size ? first : -1);
        ASSERT_EQ(ArrayEx::LastIndexOf(array, item), model.rend() - std::find(model.rbegin(), model.rend(), item) - 1);

        // From 20 items on, only the removing cases are drawn. Doubling therefore starts from 19
        // at most, and the array stays within 38 items.
        switch (dice(size < 20 ? 0 : 3, 4)) {
            case 0:
                ArrayEx::Add(array, item);
                model.push_back(item);
                break;
            case 1:
                ArrayEx::AddRanage(array, array);
                model.insert(model.end(), oldModel.begin(), oldModel.end());
                break;
            case 2:
                // Insert moves a bad index to the nearest end, while RemoveAt refuses it and
                // returns false.
                ArrayEx::Insert(array, index, item);
                model.insert(model.begin() + std::clamp(index, 0, size), item);
                break;
            case 3:
                ASSERT_EQ(ArrayEx::Remove(array, item), first < size);
                if (first < size) model.erase(model.begin() + first);
                break;
            default:
                ASSERT_EQ(ArrayEx::RemoveAt(array, index), InRange(index, size));
                if (InRange(index, size)) model.erase(model.begin() + index);
        }
        ASSERT_EQ(Walked(array), model) << "step " << step;
        ASSERT_EQ(Walked(oldArray), oldModel) << "step " << step;
        // The variable gets a new array exactly when the content changed; a removal that finds
        // nothing keeps the old one.
        ASSERT_EQ(array == oldArray, model == oldModel) << "step " << step;
    }
}

TEST(ArrayEx, ANullArrayHasNoElementsAndStaysNullUntilOneIsAdded) {
    Ref<Array<int>> array;
    // Calling this empty predicate raises, so the checks on the null array also show that it is
    // not called.
    const Predicate<int> missing;
    EXPECT_FALSE(ArrayEx::Contains(array, 0));
    EXPECT_FALSE(ArrayEx::RemoveAt(array, 0));
    EXPECT_EQ(ArrayEx::Find(array, missing), 0);
    EXPECT_EQ(ArrayEx::FindAll(array, missing)->Count(), 0);
    EXPECT_TRUE(ArrayEx::ArrayEquals(array, array));
    EXPECT_FALSE(ArrayEx::ArrayEquals(array, New<Array<int>>()));
    ArrayEx::Clear(array);
    ArrayEx::AddRanage(array, New<Array<int>>());
    EXPECT_TRUE(array.IsEmpty());

    const auto items = ArrayOf({1, 2});
    ArrayEx::AddRanage(array, items);
    EXPECT_NE(array, items);
    EXPECT_THAT(Walked(array), ElementsAre(1, 2));
    EXPECT_THROW(ArrayEx::FindIndex(array, missing), NullReferenceError);
}

TEST(ArrayEx, ClearEmptiesTheOldArrayForItsOtherHolders) {
    auto array = ArrayOf({1, 2});
    const auto other = array;
    ArrayEx::Clear(array);
    EXPECT_EQ(array->Length(), 0);
    // Unlike the functions in the random run, Clear zeroes the old array in place, so other
    // holders see it.
    EXPECT_THAT(Walked(other), ElementsAre(0, 0));
}

TEST(ArrayEx, ComparesByTheElementsOwnEquality) {
    const auto array = ArrayOf<Ref<Token>>({New<Token>(1), nullptr});
    EXPECT_EQ(ArrayEx::IndexOf(array, nullptr), 1);
    EXPECT_TRUE(ArrayEx::ArrayEquals(array, ArrayOf<Ref<Token>>({New<Token>(1), nullptr})));
    EXPECT_FALSE(ArrayEx::ArrayEquals(array, ArrayOf<Ref<Token>>({New<Token>(2), nullptr})));
    EXPECT_FALSE(ArrayEx::ArrayEquals(array, ArrayOf({New<Token>(1)})));
}

TEST(ArrayEx, APredicateMayReassignTheVariable) {
    auto array = ArrayOf({1, 2, 3, 4});
    const auto found = ArrayEx::FindAll(array, [&](int item) {
        // The variable loses its array at the first item, so FindAll must hold on to the array it
        // walks.
        array = nullptr;
        return item % 2 == 0;
    });
    EXPECT_THAT(Walked(found), ElementsAre(2, 4));
}

TEST(ArrayEx, ToArrayGoesByTheReportedCount) {
    struct Miscounted : List<int> {
        explicit Miscounted(int count) : reported(count) { AddRange(std::vector{1, 2}); }
        int Count() const { return reported; }
        int reported;
    };
    // The reported count sets the length: 3 leaves a zero after the two items, and 1 has no room
    // for the second.
    EXPECT_THAT(Walked(ArrayEx::ToArray(New<Miscounted>(3))), ElementsAre(1, 2, 0));
    EXPECT_THROW(ArrayEx::ToArray(New<Miscounted>(1)), IndexOutOfRangeError);
    EXPECT_THROW(ArrayEx::ToArray(Ref<List<int>>()), NullReferenceError);
}

}  // namespace
}  // namespace qv::test
