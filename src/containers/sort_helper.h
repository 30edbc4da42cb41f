#pragma once

#include <cstdint>

#include "base/array.h"
#include "base/list.h"
#include "base/value.h"

namespace qv {

/// Sorts rows by several integer keys. Rows, keys and their lists come from pools, so that sorting again allocates
/// nothing: take rows and fill them in, build the key list, sort, read the rows, and give each list back once.
///
/// For one thread only.
class QV_SCRIPT SortHelper {
public:
    // The kinds of key. The names are the wrong way round, and callers rely on it: "Less" puts larger values first.
    static constexpr int IntLess = 1;
    static constexpr int IntGreat = 2;
    static constexpr int LongLess = 3;
    static constexpr int LongGreat = 4;

    /// One key. The n-th integer key of a list reads `intValue[n]`, and the n-th long key `longValue[n]`.
    class FixedCompare : public Object {
    public:
        /// A key of no known kind is skipped.
        int CompareType = 0;
        /// Kept for the caller; it does not choose the value that the key reads.
        int idx = 0;
    };

    /// One row. A reused row still has the key values of its last use.
    class SortHandle : public Object {
    public:
        /// The caller's payload.
        Value handle;
        Ref<Array<int>> intValue = New<Array<int>>(16);
        Ref<Array<std::int64_t>> longValue = New<Array<std::int64_t>>(4);

        /// Negative when `l` belongs before `r`, positive when after, 0 when every key ties.
        static int Compare(const SortHandle& l, const SortHandle& r, const Ref<List<Ref<FixedCompare>>>& comparers);
    };

    SortHelper() = delete;

    /// An empty key list.
    static Ref<List<Ref<FixedCompare>>> GetComparersList(int capacity);
    /// Appends a key, which breaks the ties of those before it.
    static void AddCompare(const Ref<List<Ref<FixedCompare>>>& fixedComparers, int compareType, int idx);
    static void OnRecycle(const Ref<List<Ref<FixedCompare>>>& fixedComparers);

    /// A list of `count` rows without payload.
    static Ref<List<Ref<SortHandle>>> GetSortHandle(int count);
    static void OnRecycle(const Ref<List<Ref<SortHandle>>>& handleList);

    /// Not stable, but the same rows always come out in the same order. Fewer than two rows need no key list.
    static void Sort(const Ref<List<Ref<SortHandle>>>& mBuffer, const Ref<List<Ref<FixedCompare>>>& comparers);
};

}  // namespace qv
