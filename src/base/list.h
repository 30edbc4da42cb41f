#pragma once

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <memory>
#include <span>

#include "base/equality.h"
#include "base/object.h"
#include "base/sort.h"

namespace qv {

/// A checked, growable list that can be shared with scripts by identity.
///
/// A position outside the list raises the argument-out-of-range error. Adding or removing during a walk makes the
/// walk's next step raise the invalid-operation error. Callbacks get copies of the items and may change the list.
template <class T>
class List : public Object {
public:
    class Iterator;

    List() = default;
    explicit List(int capacity) {
        if (capacity < 0) ThrowArgumentOutOfRange("capacity");
        Reserve(capacity);
    }
    explicit List(std::span<const T> items) { AddRange(items); }

    int Count() const { return mCount; }
    bool IsEmpty() const { return mCount == 0; }
    int Capacity() const { return mCapacity; }
    /// Changes whenever items are added, removed or reordered.
    unsigned Version() const { return mVersion; }

    T& operator[](int index) { return mItems[Checked(index, mCount)]; }
    const T& operator[](int index) const { return mItems[Checked(index, mCount)]; }

    /// The items as they lie in memory; good until the list next changes.
    std::span<T> Span() { return {mItems.get(), static_cast<std::size_t>(mCount)}; }
    std::span<const T> Span() const { return {mItems.get(), static_cast<std::size_t>(mCount)}; }

    void Add(T item) {
        if (mCount == mCapacity) Grow(1);
        mItems[mCount++] = std::move(item);
        ++mVersion;
    }

    /// The items may be this list's own.
    void AddRange(std::span<const T> items) {
        const auto old = items.size() > static_cast<std::size_t>(mCapacity - mCount) ? Grow(items.size()) : nullptr;
        const bool moved =
            old && !std::less<>{}(items.data(), old.get()) && std::less<>{}(items.data(), old.get() + mCount);
        const T* source = moved ? mItems.get() + (items.data() - old.get()) : items.data();
        std::copy_n(source, items.size(), mItems.get() + mCount);
        mCount += static_cast<int>(items.size());
        ++mVersion;
    }

    void Insert(int index, T item) {
        Checked(index, mCount + 1);
        Add(std::move(item));
        std::rotate(mItems.get() + index, mItems.get() + mCount - 1, mItems.get() + mCount);
    }

    void RemoveAt(int index) { RemoveRange(Checked(index, mCount), 1); }

    void RemoveRange(int index, int count) {
        Checked(index, mCount + 1);
        if (count < 0 || count > mCount - index) ThrowArgumentOutOfRange("count");
        if (count > 0) std::move(mItems.get() + index + count, mItems.get() + mCount, mItems.get() + index);
        Truncate(mCount - count);
    }

    /// Removes the first equal item; false if there is none.
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0) RemoveAt(index);
        return index >= 0;
    }

    /// Keeps the capacity.
    void Clear() { Truncate(0); }

    void Reserve(int capacity) {
        if (capacity > mCapacity) Reallocate(capacity);
    }

    /// -1 if there is none.
    template <class Test>
    int FindIndex(const Test& test) const {
        for (int i = 0; i < mCount; ++i) {
            const T item = mItems[i];
            if (test(item)) return i;
        }
        return -1;
    }
    int IndexOf(T item) const {
        return FindIndex([&](const T& other) { return DefaultEquals(other, item); });
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    void Reverse() {
        std::reverse(mItems.get(), mItems.get() + mCount);
        ++mVersion;
    }

    /// Stable, by a three-way comparison. If that raises, the list is as it was.
    template <class Compare>
    void Sort(const Compare& compare) {
        const unsigned version = mVersion;
        List sorted(Span());
        SafeSort(sorted.Span(), [&](const T& a, const T& b) { return compare(a, b) < 0; });
        if (mVersion != version) ThrowCollectionModified();
        std::move(sorted.mItems.get(), sorted.mItems.get() + mCount, mItems.get());
        ++mVersion;
    }

    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

private:
    static int Checked(int index, int limit) {
        if (!InRange(index, limit)) ThrowArgumentOutOfRange("index");
        return index;
    }

    // Both give back the old storage, moved from.
    std::unique_ptr<T[]> Grow(std::size_t extra) {
        constexpr std::size_t kLimit = std::numeric_limits<int>::max() - 1;
        const std::size_t needed = mCount + extra;
        if (needed > kLimit) throw OverflowError("The list is full.");
        return Reallocate(
            static_cast<int>(std::clamp<std::size_t>(std::max(2 * std::size_t(mCapacity), needed), 4, kLimit)));
    }
    std::unique_ptr<T[]> Reallocate(int capacity) {
        auto items = std::make_unique<T[]>(capacity);
        std::move(mItems.get(), mItems.get() + mCount, items.get());
        mCapacity = capacity;
        return std::exchange(mItems, std::move(items));
    }

    void Truncate(int count) {
        ++mVersion;
        if constexpr (std::is_trivially_destructible_v<T>) {
            mCount = count;
        } else {
            // Each item goes after it has left the list, in case its destructor looks here.
            while (mCount > count) std::exchange(mItems[--mCount], T{});
        }
    }

    std::unique_ptr<T[]> mItems;
    int mCount = 0;
    int mCapacity = 0;
    unsigned mVersion = 0;
};

template <class T>
class List<T>::Iterator {
public:
    explicit Iterator(const List& list) : mList(&list), mVersion(list.mVersion) {}

    const T& operator*() const { return mList->mItems[mIndex]; }
    Iterator& operator++() {
        if (mVersion != mList->mVersion) ThrowCollectionModified();
        ++mIndex;
        return *this;
    }
    bool operator==(std::default_sentinel_t) const { return mIndex >= mList->mCount; }

private:
    Ref<const List> mList;
    unsigned mVersion;
    int mIndex = 0;
};

template <class T>
Ref<List<T>> ListOf(std::initializer_list<T> items) {
    return New<List<T>>(std::span<const T>(items.begin(), items.size()));
}

}  // namespace qv
