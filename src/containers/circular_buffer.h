#pragma once

#include <algorithm>
#include <span>

#include "base/array.h"
#include "base/equality.h"
#include "containers/item_cursor.h"

namespace qv {

namespace detail {

/// Twice the room needed for `extra` more items beside `size`, or as near to that as a capacity can be. Raises the
/// overflow error where even the largest capacity would not hold them.
int GrownRingCapacity(int size, int extra);

/// Which slots of a ring hold items: all of a `CircularBuffer` that does not depend on its type.
class RingBase : public UntypedCollection {
public:
    /// Whether an append that does not fit grows the ring. Nothing is ever overwritten either way.
    bool AllowOverflow() const { return mAllowOverflow; }
    void AllowOverflow(bool value) { mAllowOverflow = value; }

    int Capacity() const { return mCapacity; }
    int Size() const { return mSize; }
    int Count() const final { return mSize; }

    /// Discards the oldest items. Raises the argument-out-of-range error unless that many are stored.
    void Skip(int count) {
        if (count < 0 || count > mSize) ThrowBadCount(count);
        mHead = SlotAfter(mHead, count);
        mSize -= count;
    }

    /// The slots keep their contents.
    void Clear() { mHead = mSize = 0; }
    /// Changes nothing; `Clear` is what empties the ring.
    void ClearBuff() {}

    bool IsReadOnly() const { return false; }
    /// What callers who share the ring between threads lock on; the ring itself takes no lock.
    Ref<Object> SyncRoot() const final { return mSyncRoot; }

protected:
    RingBase(int capacity, bool allowOverflow);

    /// `distance` is at most the capacity.
    int SlotAfter(int slot, int distance) const {
        const int beforeWrap = mCapacity - slot;
        return distance < beforeWrap ? slot + distance : distance - beforeWrap;
    }

    void CheckNewCapacity(int value) const;

    [[noreturn, gnu::cold]] static void ThrowBadCount(int count);
    [[noreturn, gnu::cold]] static void ThrowFull();
    [[noreturn, gnu::cold]] static void ThrowEmpty();

    int mCapacity;
    int mSize = 0;
    int mHead = 0;

private:
    bool mAllowOverflow;
    const Ref<Object> mSyncRoot = New<Object>();
};

}  // namespace detail

/// A first-in first-out ring in one array, whose bulk operations are two block copies at most.
///
/// A negative count raises the argument-out-of-range error, and a range that leaves the caller's array the
/// index-out-of-range error. An operation that raises leaves the ring as it was.
template <class T>
class CircularBuffer : public detail::RingBase {
public:
    explicit CircularBuffer(int capacity, bool allowOverflow = false)
        : RingBase(capacity, allowOverflow), mSlots(New<Array<T>>(capacity)) {}

    using RingBase::Capacity;
    /// Raises the argument-out-of-range error below the size, and so for a negative value.
    void Capacity(int value) {
        if (value == mCapacity) return;
        CheckNewCapacity(value);
        Reallocate(value);
    }

    /// Returns how many were stored: without overflow, those that do not fit are dropped.
    int Put(std::span<const T> src) { return Put(src, 0, LengthOf(src)); }
    int Put(std::span<const T> src, int offset, int count) {
        if (!AllowOverflow()) count = std::min(count, mCapacity - mSize);
        const std::span<const T> items = Range(src, offset, count);
        // Kept until the end, because `src` may lie in it.
        const Ref<Array<T>> outgrown =
            count > mCapacity - mSize ? Reallocate(detail::GrownRingCapacity(mSize, count)) : nullptr;
        Write(items);
        return count;
    }

    /// Without overflow, a full ring raises the overflow error.
    void Put(T item) {
        if (Put(std::span<const T>(&item, 1)) == 0) ThrowFull();
    }
    void Add(T item) { Put(std::move(item)); }

    /// Takes as many of the oldest items as are asked for and stored, and returns that number.
    int Get(std::span<T> dst) { return Get(dst, 0, LengthOf(dst)); }
    int Get(std::span<T> dst, int offset, int count) {
        count = std::min(count, mSize);
        const std::span<T> items = Range(dst, offset, count);
        const int first = mHead;
        Skip(count);
        Read(first, items);
        return count;
    }

    /// The array has `count` slots even if fewer items are stored.
    Ref<Array<T>> Get(int count) {
        auto items = New<Array<T>>(count);
        Get(items->Span());
        return items;
    }

    /// An empty ring raises the invalid-operation error.
    T Get() {
        T item{};
        if (Get(std::span<T>(&item, 1)) == 0) ThrowEmpty();
        return item;
    }

    /// Discards the oldest item, whatever the argument; false if there is none.
    bool Remove(const T& /*item*/) {
        if (mSize == 0) return false;
        Skip(1);
        return true;
    }

    void CopyTo(std::span<T> array, int arrayIndex = 0) const { CopyTo(0, array, arrayIndex, mSize); }
    /// Peeks at the `count` oldest items, which must be there. The first argument takes no part.
    void CopyTo(int /*index*/, std::span<T> array, int arrayIndex, int count) const {
        if (count > mSize) ThrowBadCount(count);
        Read(mHead, Range(array, arrayIndex, count));
    }
    /// Raises the invalid-cast error unless `array` is an `Array<T>`.
    void UntypedCopyTo(const UntypedArray& array, int index) const final {
        const Ref<Array<T>> typed = array.Of<T>();
        if (typed.IsEmpty()) ThrowInvalidCast();
        CopyTo(typed->Span(), index);
    }

    Ref<Array<T>> ToArray() const {
        auto items = New<Array<T>>(mSize);
        CopyTo(items->Span());
        return items;
    }

    /// The slots themselves, in slot order; the ring's own until its capacity changes.
    Ref<Array<T>> GetBuffer() const { return mSlots; }

    bool Contains(T item) const {
        for (int i = 0; i < mSize; ++i) {
            const T stored = mSlots[SlotAfter(mHead, i)];
            if (DefaultEquals(stored, item)) return true;
        }
        return false;
    }

    /// Oldest first.
    Ref<ItemCursor<T>> GetEnumerator() const { return New<Cursor>(*this); }
    Ref<UntypedEnumerator> GetUntypedEnumerator() const final { return GetEnumerator(); }

private:
    class Cursor;

    static int LengthOf(std::span<const T> items) {
        if (!std::in_range<int>(items.size())) ThrowIndexOutOfRange();
        return static_cast<int>(items.size());
    }

    template <class Item>
    static std::span<Item> Range(std::span<Item> items, int offset, int count) {
        if (count < 0) ThrowBadCount(count);
        if (count == 0) return {};
        if (offset < 0 || count > std::ssize(items) - offset) ThrowIndexOutOfRange();
        return items.subspan(offset, count);
    }

    /// Overwriting an item may run a destructor that changes the ring. So a copy holds the array (plain data spares
    /// itself that cost) and starts only when the positions are final.
    auto HeldSlots() const {
        if constexpr (std::is_trivially_copyable_v<T>) {
            return mSlots.Get();
        } else {
            return mSlots;
        }
    }

    void Read(int first, std::span<T> items) const {
        const auto slots = HeldSlots();
        const int count = static_cast<int>(items.size());
        const int beforeWrap = std::min(count, mCapacity - first);
        std::copy_n(slots->begin() + first, beforeWrap, items.data());
        std::copy_n(slots->begin(), count - beforeWrap, items.data() + beforeWrap);
    }

    void Write(std::span<const T> items) {
        const auto slots = HeldSlots();
        const int count = static_cast<int>(items.size());
        const int tail = SlotAfter(mHead, mSize);
        const int beforeWrap = std::min(count, mCapacity - tail);
        mSize += count;
        std::copy_n(items.data(), beforeWrap, slots->begin() + tail);
        std::copy_n(items.data() + beforeWrap, count - beforeWrap, slots->begin());
    }

    /// Returns the old array.
    Ref<Array<T>> Reallocate(int capacity) {
        auto slots = New<Array<T>>(capacity);
        CopyTo(slots->Span());
        mHead = 0;
        mCapacity = capacity;
        return std::exchange(mSlots, std::move(slots));
    }

    Ref<Array<T>> mSlots;
};

template <class T>
class CircularBuffer<T>::Cursor final : public ItemCursor<T> {
public:
    explicit Cursor(const CircularBuffer& ring) : mRing(&ring) {}

private:
    bool Advance(T& next) override {
        if (mYielded >= mRing->mSize) return false;
        if (mYielded == 0) mSlot = mRing->mHead;
        if (mSlot >= mRing->mCapacity) mSlot = 0;
        next = mRing->mSlots[mSlot++];
        ++mYielded;
        return true;
    }

    Ref<const CircularBuffer> mRing;
    int mSlot = 0;
    int mYielded = 0;
};

}  // namespace qv
