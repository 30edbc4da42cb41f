/*
 * Checks a sort of row handles by a list of keys, and the pools from which rows, keys and their
 * lists come. SortedOrder carries a case through: build keys and rows, sort, read the payloads,
 * give everything back. The sort is not stable, so a plain recursive version serves as the model
 * for the order of ties.
 */
#include "containers/sort_helper.h"

#include <climits>
#include <numeric>

#include <gmock/gmock.h>

#include "sequence_fixtures.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using Row = SortHelper::SortHandle;

// Less puts larger values first and Great smaller ones: 1, 3, INT_MIN, 2 under IntLess comes out
// as 3, 2, 1, INT_MIN.
constexpr int kIntLess = SortHelper::IntLess;
constexpr int kIntGreat = SortHelper::IntGreat;
constexpr int kLongLess = SortHelper::LongLess;
constexpr int kLongGreat = SortHelper::LongGreat;

struct KeyValues {
    int first = 0;
    int second = 0;
    std::int64_t wide = 0;
};

auto KeysOf(const std::vector<int>& kinds) {
    auto keys = SortHelper::GetComparersList(0);
    for (const int kind : kinds) SortHelper::AddCompare(keys, kind, 3);
    return keys;
}

/// Each row's payload is its first position.
auto RowsOf(const std::vector<KeyValues>& values) {
    auto rows = SortHelper::GetSortHandle(static_cast<int>(values.size()));
    for (int i = 0; i < rows->Count(); ++i) {
        rows[i]->handle = i;
        rows[i]->intValue[0] = values[i].first;
        rows[i]->intValue[1] = values[i].second;
        rows[i]->longValue[0] = values[i].wide;
    }
    return rows;
}

std::vector<int> SortedOrder(const std::vector<int>& kinds, const std::vector<KeyValues>& values) {
    const auto keys = KeysOf(kinds);
    const auto rows = RowsOf(values);
    SortHelper::Sort(rows, keys);
    std::vector<int> order;
    for (const Ref<Row>& row : rows) order.push_back(row->handle.As<int>());
    // Has to wait until the payloads are read, because recycling a row clears its handle.
    SortHelper::OnRecycle(rows);
    SortHelper::OnRecycle(keys);
    return order;
}

/// The plain recursive sort, smaller values first, whose order of ties callers see.
void ModelSort(std::vector<int>& order, const std::vector<KeyValues>& values, int left, int right) {
    if (left >= right) return;
    const int pivot = values[order[left]].first;
    // The scan from the right goes first, so both meet at a row not above the pivot, which may
    // then move to the left end.
    int i = left;
    for (int j = right; i < j; std::swap(order[i], order[j])) {
        while (pivot < values[order[j]].first && j > i) --j;
        while (pivot >= values[order[i]].first && i < j) ++i;
    }
    std::swap(order[left], order[i]);
    ModelSort(order, values, left, i - 1);
    ModelSort(order, values, i + 1, right);
}

TEST(SortHelper, KeysDecideInTurnAndReadTheirValuesByPosition) {
    EXPECT_THAT(SortedOrder({kIntLess}, {{1}, {3}, {INT_MIN}, {2}}), ElementsAre(1, 3, 0, 2));
    EXPECT_THAT(SortedOrder({kIntGreat}, {{1}, {3}, {INT_MIN}, {2}}), ElementsAre(2, 0, 3, 1));
    // 1LL << 40 has only zeros in its low 32 bits, so cutting it to an int would place it behind
    // 1.
    EXPECT_THAT(SortedOrder({kLongLess}, {{0, 0, 1}, {0, 0, 1LL << 40}, {0, 0, LLONG_MIN}}), ElementsAre(1, 0, 2));
    EXPECT_THAT(SortedOrder({kIntLess, kLongGreat}, {{5, 0, 2}, {7, 0, 9}, {5, 0, 1}, {7, 0, 3}}),
                ElementsAre(3, 1, 2, 0));
    // Kinds 0 and 7 order nothing and take no position, so IntLess is the second integer key and
    // reads second: rows 0 and 1 tie on 5, then 1 comes before 0.
    EXPECT_THAT(SortedOrder({0, kIntGreat, 7, kIntLess}, {{5, 1}, {5, 0}, {4, 9}}), ElementsAre(2, 0, 1));
    EXPECT_THAT(SortedOrder({kIntGreat}, {{1}, {2}, {1}, {2}}), ElementsAre(2, 0, 3, 1));
}

TEST(SortHelper, RandomRowsComeOutInTheOrderOfTheRecursiveSort) {
    Dice dice;
    for (int run = 0; run < 300; ++run) {
        std::vector<KeyValues> values(dice(0, 80));
        for (KeyValues& value : values) value.first = dice(0, run % 20);
        std::vector<int> order(values.size());
        std::iota(order.begin(), order.end(), 0);
        ModelSort(order, values, 0, static_cast<int>(order.size()) - 1);
        ASSERT_EQ(SortedOrder({kIntGreat}, values), order) << "run " << run;
    }
}

TEST(SortHelper, ALongListOfTiesMovesOnlyItsFirstRowToTheEnd) {
    // Each pass parts off just one row: three ties go from 0, 1, 2 to 2, 1, 0 and then to 1, 2, 0.
    // Plain recursion would get nearly a thousand levels deep here.
    std::vector<int> expected(1'000);
    std::iota(expected.begin(), expected.end(), 1);
    expected.back() = 0;
    EXPECT_EQ(SortedOrder({}, std::vector<KeyValues>(expected.size())), expected);
}

TEST(SortHelper, CompareGivesTheDifferenceOfIntegersAndTheSignForLongs) {
    const auto rows = RowsOf({{3, 0, 3}, {5, 0, 5}, {INT_MIN}});
    EXPECT_EQ(Row::Compare(*rows[0], *rows[1], KeysOf({kIntLess})), 2);
    EXPECT_EQ(Row::Compare(*rows[0], *rows[1], KeysOf({kLongGreat})), -1);
    // 3 - INT_MIN does not fit an int, so the result is 1 and not a wrapped negative number.
    EXPECT_EQ(Row::Compare(*rows[0], *rows[2], KeysOf({kIntGreat})), 1);
}

TEST(SortHelper, BadKeyListsRaiseAndLoseNoRow) {
    // A single row needs no comparison, so the null key list raises nothing.
    SortHelper::Sort(RowsOf({{1}}), nullptr);
    const auto rows = RowsOf({{1}, {1}, {1}});
    const auto before = Walked(rows);
    EXPECT_THROW(SortHelper::Sort(rows, nullptr), NullReferenceError);
    // The rows tie on every key, so the comparison runs on until a key has no value slot left in
    // the row.
    EXPECT_THROW(SortHelper::Sort(rows, KeysOf(std::vector(5, kLongLess))), IndexOutOfRangeError);
    EXPECT_THAT(Walked(rows), testing::UnorderedElementsAreArray(before));
}

TEST(SortHelper, WhatWasGivenBackLastIsHandedOutFirst) {
    const auto rows = RowsOf({{10}, {11}, {12}});
    const auto given = Walked(rows);
    SortHelper::OnRecycle(rows);
    // The list itself is pooled too: rows still points to it and sees it filled again.
    EXPECT_EQ(SortHelper::GetSortHandle(3), rows);
    EXPECT_THAT(Walked(rows), ElementsAre(given[2], given[1], given[0]));
    EXPECT_TRUE(rows[0]->handle.IsNull());
    // The number outlives recycling, so a caller must write each value its keys will read.
    EXPECT_EQ(rows[0]->intValue[0], 12);

    const auto keys = KeysOf({kIntLess, kIntGreat});
    const auto lastKey = keys[1];
    SortHelper::OnRecycle(keys);
    EXPECT_EQ(KeysOf({kLongLess}), keys);
    EXPECT_THAT(Walked(keys), ElementsAre(lastKey));
}

}  // namespace
}  // namespace qv::test
