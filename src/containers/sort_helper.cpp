#include "containers/sort_helper.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <utility>

#include "base/stack.h"

namespace qv {
namespace {

using Key = SortHelper::FixedCompare;
using Row = SortHelper::SortHandle;
using KeyList = List<Ref<Key>>;
using RowList = List<Ref<Row>>;
using Rows = std::span<Ref<Row>>;

constexpr int kLeastListCapacity = 32;

/// The process's spare objects of one class.
template <class T>
Stack<Ref<T>>& Pool() {
    static Stack<Ref<T>> pool;
    return pool;
}

/// The spare that was given back last, or else a new object made from `args`.
template <class T, class... Args>
Ref<T> Take(Args... args) {
    return Pool<T>().IsEmpty() ? New<T>(args...) : Pool<T>().Pop();
}

template <class T>
void GiveBack(List<Ref<T>>& list) {
    // An empty entry that a script left in the list is not pooled: a later take would hand it out as a new item.
    for (const Ref<T>& item : list) {
        if (!item.IsEmpty()) Pool<T>().Push(item);
    }
    list.Clear();
    Pool<List<Ref<T>>>().Push(&list);
}

/// The difference, or just its sign where it does not fit.
int Difference(int a, int b) {
    const std::int64_t difference = std::int64_t{a} - b;
    if (std::in_range<int>(difference)) return static_cast<int>(difference);
    return difference < 0 ? -1 : 1;
}

int SignOfDifference(std::int64_t a, std::int64_t b) {
    return (a > b) - (a < b);
}

/// Moves the first row to its final place, with the rows that tie with it before it, and returns that place.
std::size_t Partition(Rows rows, const Ref<KeyList>& keys) {
    const Row& pivot = *rows.front();
    const auto followsPivot = [&](std::size_t i) { return Row::Compare(pivot, *rows[i], keys) < 0; };
    std::size_t i = 0;
    std::size_t j = rows.size() - 1;
    while (i < j) {
        while (followsPivot(j) && i < j) --j;
        while (!followsPivot(i) && i < j) ++i;
        std::swap(rows[i], rows[j]);
    }
    std::swap(rows.front(), rows[i]);
    return i;
}

void Quick(Rows rows, const Ref<KeyList>& keys) {
    // The longer side waits, so each waiting range at least halves what is left: one for each bit of a count.
    std::array<Rows, std::numeric_limits<int>::digits> waiting;
    std::size_t depth = 0;
    waiting[depth++] = rows;
    while (depth > 0) {
        Rows range = waiting[--depth];
        while (range.size() > 1) {
            const std::size_t pivot = Partition(range, keys);
            Rows other = range.subspan(pivot + 1);
            range = range.first(pivot);
            if (range.size() > other.size()) std::swap(range, other);
            waiting[depth++] = other;
        }
    }
}

}  // namespace

int SortHelper::SortHandle::Compare(const SortHandle& l, const SortHandle& r, const Ref<KeyList>& comparers) {
    int nextInt = 0;
    int nextLong = 0;
    const auto byInt = [&](const Row& a, const Row& b) {
        const int i = nextInt++;
        return Difference(a.intValue[i], b.intValue[i]);
    };
    const auto byLong = [&](const Row& a, const Row& b) {
        const int i = nextLong++;
        return SignOfDifference(a.longValue[i], b.longValue[i]);
    };

    for (const Ref<Key>& key : comparers->Span()) {
        int order = 0;
        switch (key->CompareType) {
            case IntLess: order = byInt(r, l); break;
            case IntGreat: order = byInt(l, r); break;
            case LongLess: order = byLong(r, l); break;
            case LongGreat: order = byLong(l, r); break;
            default: break;
        }
        if (order != 0) return order;
    }
    return 0;
}

Ref<KeyList> SortHelper::GetComparersList(int capacity) {
    return Take<KeyList>(std::max(capacity, kLeastListCapacity));
}

void SortHelper::AddCompare(const Ref<KeyList>& fixedComparers, int compareType, int idx) {
    const Ref<Key> key = Take<Key>();
    key->CompareType = compareType;
    key->idx = idx;
    fixedComparers->Add(key);
}

void SortHelper::OnRecycle(const Ref<KeyList>& fixedComparers) {
    GiveBack(*fixedComparers);
}

Ref<RowList> SortHelper::GetSortHandle(int count) {
    Ref<RowList> rows = Take<RowList>(std::max(count, kLeastListCapacity));
    for (int i = 0; i < count; ++i) rows->Add(Take<Row>());
    return rows;
}

void SortHelper::OnRecycle(const Ref<RowList>& handleList) {
    for (const Ref<Row>& row : handleList) row->handle = nullptr;
    GiveBack(*handleList);
}

void SortHelper::Sort(const Ref<RowList>& mBuffer, const Ref<KeyList>& comparers) {
    // A comparison runs no foreign code, so the list cannot change under the span.
    Quick(mBuffer->Span(), comparers);
}

}  // namespace qv
