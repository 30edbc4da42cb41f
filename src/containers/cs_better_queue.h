#pragma once

#include <algorithm>
#include <cstdint>

#include "containers/cs_better_list.h"

namespace qv {

/// A first-in first-out ring that keeps its storage, and the objects in it, and grows by a slot only when it is full.
///
/// The list operations of `StorageKeepingList` count positions from the oldest item, not from storage slot 0: where the
/// ring wraps, slots 0 to `size` - 1 are not the items, and a removal, insertion or sort over them would lose queued
/// items. Those that add, remove or reorder first turn the ring so that it starts at slot 0.
template <class T>
class CSBetterQueue : public StorageKeepingList<T, CSBetterQueue<T>> {
public:
    /// The slot of the oldest item.
    int popIndex = 0;
    /// The slot of the newest item; in an empty queue, the one before `popIndex`.
    int pushIndex = 0;

    void Push(T item) {
        if (this->size == Length()) return PushIntoNewSlot(std::move(item));

        const int slot = SlotAfter(pushIndex);
        std::swap((*this->buffer)[slot], item);
        pushIndex = slot;
        this->size = WrappingAdd(this->size, 1);
    }

    void PushRange(const CSBetterList<T>& list) { this->AppendAll(list); }
    void PushRange(const List<T>& list) { this->AppendAll(list); }

    /// Takes the oldest item, which stays in its slot as a spare; the default value if there is none.
    T Pop() {
        if (this->size <= 0) return T{};
        T item = (*this->buffer)[popIndex];
        popIndex = SlotAfter(popIndex);
        --this->size;
        return item;
    }

    /// The items stay stored, as spares.
    void Clear() {
        popIndex = 0;
        Resize(0);
    }

    /// Drops the items and the spares.
    void Release() {
        this->size = popIndex = pushIndex = 0;
        this->EmptyStorage();
    }

private:
    friend StorageKeepingList<T, CSBetterQueue>;

    int Length() const { return this->buffer->Count(); }
    /// One slot on, modulo the storage's length: a script that writes `pushIndex` may leave it past the end.
    int SlotAfter(int slot) const {
        const std::int64_t next = std::int64_t{slot} + 1;
        return static_cast<int>(next < Length() ? next : next % std::max(Length(), 1));
    }

    void PushIntoNewSlot(T item) {
        const int slot = popIndex == 0 ? Length() : popIndex;
        this->buffer->Insert(slot, std::move(item));
        if (popIndex != 0) ++popIndex;
        pushIndex = slot;
        ++this->size;
    }

    /// How many slots lie between the oldest item and the end of the storage, where the ring wraps.
    int SlotsBeforeWrap() const {
        if (popIndex != 0 && !InRange(popIndex, Length())) ThrowArgumentOutOfRange("popIndex");
        return Length() - popIndex;
    }

    int SlotOf(int position) const {
        if (!InRange(position, Length())) ThrowArgumentOutOfRange("index");
        const int beforeWrap = SlotsBeforeWrap();
        return position < beforeWrap ? popIndex + position : position - beforeWrap;
    }

    void Straighten() {
        const std::span<T> slots = this->buffer->Span();
        std::rotate(slots.begin(), slots.end() - SlotsBeforeWrap(), slots.end());
        popIndex = 0;
        Resize(this->size);
    }

    void Resize(int count) {
        pushIndex = count > 0 ? count - 1 : std::max(Length() - 1, 0);
        this->size = count;
    }

    void Append(T item) { Push(std::move(item)); }
};

}  // namespace qv
