#pragma once

#include "base/numbers.h"
#include "containers/storage_keeping_list.h"

namespace qv {

/// A list that keeps its storage, and the objects in it, when it is emptied, so that refilling allocates nothing.
///
/// To reuse an object, take `GetUselessData()`, reset it (or make one if there is none) and `Add` it.
/// Indexing, insertion, removal, searching and sorting are in `StorageKeepingList`.
template <class T>
class CSBetterList : public StorageKeepingList<T, CSBetterList<T>> {
public:
    /// Overwrites the first spare if there is one.
    void Add(T item) {
        const int slot = this->size;
        if (slot == this->buffer->Count()) {
            this->buffer->Add(std::move(item));
            ++this->size;
        } else {
            this->size = WrappingAdd(slot, 1);
            this->Item(slot, std::move(item));
        }
    }

    /// A list may be added to itself, which doubles it.
    void AddRange(const CSBetterList& list) { this->AppendAll(list); }
    void AddRange(const List<T>& list) { this->AppendAll(list); }

    /// Takes the last item, which does not stay behind as a spare; the default value if there is none.
    T Pop() { return this->size > 0 ? this->Take(this->size - 1) : T{}; }

    /// The items stay stored, as spares.
    void Clear() { this->size = 0; }

    /// Drops the items and the spares.
    void Release() {
        Clear();
        this->EmptyStorage();
    }

private:
    friend StorageKeepingList<T, CSBetterList>;

    int SlotOf(int position) const { return position; }
    void Straighten() {}
    void Resize(int count) { this->size = count; }
    void Append(T item) { Add(std::move(item)); }
};

}  // namespace qv
