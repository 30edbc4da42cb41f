#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "base/list.h"
#include "containers/item_cursor.h"

namespace qv {

class Value;
template <class T>
class CSBetterList;

/// The list operations that `CSBetterList` and `CSBetterQueue` share: `size` items in a storage that outlives them.
///
/// Scripts write both fields and their callbacks may change the list, so every step reads the fields afresh, checks its
/// slot against the storage (the argument-out-of-range error) and hands callbacks copies of the items.
///
/// `Self` says where the items lie. It supplies `Clear` and these:
/// - `SlotOf(position)`: the storage slot of a position;
/// - `Straighten()`: moves the items so that positions and slots coincide;
/// - `Resize(count)`: sets the size of a straight list;
/// - `Append(item)`: adds a last item.
template <class T, class Self>
class StorageKeepingList : public Object {
public:
    /// Positive when the first item belongs after the second.
    using CompareFunc = Comparison<T>;
    /// A match test with one more argument, which the caller of the search supplies.
    using CompareFunc_2 = Callback<bool(const T&, const Value&)>;
    class Iterator;

    /// The items, and beyond them the spares that earlier use left.
    Ref<List<T>> buffer = New<List<T>>();
    int size = 0;

    int Count() const { return size; }

    /// Bounded by the storage, not by `size`: callers fetch spares this way.
    T Item(int i) const { return (*this)[i]; }
    void Item(int i, T value) { std::swap((*this)[i], value); }
    /// Like `Item`, in place; good until the list next changes.
    T& operator[](int i) { return (*buffer)[AsSelf().SlotOf(i)]; }
    const T& operator[](int i) const { return (*buffer)[AsSelf().SlotOf(i)]; }

    /// The spare that the next addition would overwrite, for reuse; the default value if there is none.
    T GetUselessData() const { return size < buffer->Count() ? Item(size) : T{}; }
    /// The spare after that one.
    T PoolItem() const { return size < buffer->Count() - 1 ? Item(size + 1) : T{}; }

    /// A position outside the items, a negative one too, appends.
    void Insert(int index, T item) {
        if (!HasItemAt(index)) return AsSelf().Append(std::move(item));

        AsSelf().Straighten();
        if (size == buffer->Count()) buffer->Add(T{});
        const std::span<T> moved = Slots(index, size);
        std::swap(moved.back(), item);
        std::rotate(moved.begin(), moved.end() - 1, moved.end());
        AsSelf().Resize(size + 1);
    }

    /// Inserts the items one by one at `index`, last first; so where that appends, they arrive reversed.
    void Insert(int index, const Ref<CSBetterList<T>>& list) {
        if (list.IsEmpty()) return;
        if (list == this) {
            const auto copy = New<CSBetterList<T>>();
            copy->AddRange(*list);
            return Insert(index, copy);
        }
        for (int left = list->size; left > 0; --left) Insert(index, list->Item(left - 1));
    }

    /// Removes the first equal item; false if there is none.
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        RemoveAt(index);
        return index >= 0;
    }

    /// A position outside the items changes nothing. The item does not stay behind as a spare.
    void RemoveAt(int index) {
        if (HasItemAt(index)) Take(index);
    }

    /// Turns the items from `startIndex` on into spares; all of them if it is negative.
    void RemoveRange(int startIndex) {
        if (startIndex < 0) {
            AsSelf().Clear();
        } else if (startIndex < size) {
            AsSelf().Straighten();
            AsSelf().Resize(startIndex);
        }
    }

    void Reverse() {
        if (size < 2) return;
        AsSelf().Straighten();
        const std::span<T> items = Slots(0, size - 1);
        std::reverse(items.begin(), items.end());
    }

    /// A stable exchange sort: linear on sorted items, quadratic at worst. It only ever compares neighbours, left one
    /// first, so a comparer need not tell "before" from "equal".
    template <class Compare = CompareFunc>
    void Sort(const Compare& comparer) {
        if (size < 2) return;
        AsSelf().Straighten();
        const int last = size - 1;
        int start = 0;
        // A consistent comparer never needs more passes; one that calls a tie "after" would swap it for ever.
        for (int pass = 0; pass <= last; ++pass) {
            if (!ExchangeNeighbours(start, last, comparer)) break;
        }
    }

    /// -1 if there is none.
    int IndexOf(T item) const {
        for (int i = 0; i < size; ++i) {
            if (DefaultEquals(Item(i), item)) return i;
        }
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    /// The first item that matches; the default value if none does.
    template <class Match = Predicate<T>>
    T Find(const Match& match) const {
        for (int i = 0; i < size; ++i) {
            T item = Item(i);
            if (match(std::as_const(item))) return item;
        }
        return T{};
    }
    template <class Match = CompareFunc_2>
    T Find(const Match& match, const Value& obj) const {
        return Find([&](const T& item) { return match(item, obj); });
    }

    /// Refills `list` with the items that match.
    template <class Match = Predicate<T>>
    void FindAll(const Match& match, CSBetterList<T>& list) const {
        list.Clear();
        for (int i = 0; i < size; ++i) {
            T item = Item(i);
            if (match(std::as_const(item))) list.Add(std::move(item));
        }
    }
    template <class Match = CompareFunc_2>
    void FindAll(const Match& match, const Value& obj, CSBetterList<T>& list) const {
        FindAll([&](const T& item) { return match(item, obj); }, list);
    }

    /// Refills `list` with as much of the range as lies within the items, and returns it.
    CSBetterList<T>& GetRange(int startIndex, int count, CSBetterList<T>& list) const {
        list.Clear();
        const std::int64_t stop = std::int64_t{startIndex} + count;
        for (int i = std::max(startIndex, 0); i < stop && i < size; ++i) list.Add(Item(i));
        return list;
    }

    /// A walk yields copies. It visits items added meanwhile, and a removal shifts later items past it.
    Ref<ItemCursor<T>> GetEnumerator() const { return New<Cursor>(begin()); }
    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

protected:
    /// Removes an item and leaves the default value in the slot that falls out of use.
    T Take(int index) {
        AsSelf().Straighten();
        const std::span<T> moved = Slots(index, size - 1);
        T item = std::move(moved.front());
        std::move(moved.begin() + 1, moved.end(), moved.begin());
        moved.back() = T{};
        AsSelf().Resize(size - 1);
        return item;
    }

    /// Counts the source once, so that it may be this list or its storage.
    template <class Source>
    void AppendAll(const Source& source) {
        const int count = source.Count();
        for (int i = 0; i < count; ++i) AsSelf().Append(source[i]);
    }

    void EmptyStorage() {
        // Held, because an item's destructor may replace `buffer`.
        const Ref<List<T>> storage = buffer;
        storage->Clear();
    }

private:
    class Cursor;

    Self& AsSelf() { return static_cast<Self&>(*this); }
    const Self& AsSelf() const { return static_cast<const Self&>(*this); }

    bool HasItemAt(int index) const { return index >= 0 && index < size; }

    /// Both ends included. Run no foreign code, not even an item's destructor, while using the result.
    std::span<T> Slots(int first, int last) { return {&(*buffer)[first], &(*buffer)[last] + 1}; }

    /// One pass of the sort; false if it changed nothing. Moves `start` past what is already in order.
    template <class Compare>
    bool ExchangeNeighbours(int& start, int last, const Compare& comparer) {
        bool changed = false;
        for (int i = start; i < last; ++i) {
            if (comparer(Item(i), Item(i + 1)) > 0) {
                std::swap((*this)[i], (*this)[i + 1]);
                changed = true;
            } else if (!changed) {
                start = std::max(i - 1, 0);
            }
        }
        return changed;
    }
};

template <class T, class Self>
class StorageKeepingList<T, Self>::Iterator {
public:
    explicit Iterator(const StorageKeepingList& list) : mList(&list) {}

    T operator*() const { return mList->Item(mPosition); }
    Iterator& operator++() {
        ++mPosition;
        return *this;
    }
    bool operator==(std::default_sentinel_t) const { return mPosition >= mList->size; }

private:
    Ref<const StorageKeepingList> mList;
    int mPosition = 0;
};

template <class T, class Self>
class StorageKeepingList<T, Self>::Cursor final : public ItemCursor<T> {
public:
    explicit Cursor(Iterator first) : mNext(std::move(first)) {}

private:
    bool Advance(T& next) override {
        if (mNext == std::default_sentinel) return false;
        next = *mNext;
        ++mNext;
        return true;
    }

    Iterator mNext;
};

}  // namespace qv
