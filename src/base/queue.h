#pragma once

#include "base/list.h"

namespace qv {

/// A checked first-in first-out queue. Taking from an empty one raises the invalid-operation error.
template <class T>
class Queue : public Object {
public:
    int Count() const { return mItems.Count() - mHead; }
    bool IsEmpty() const { return Count() == 0; }

    /// The item `index` places behind the front.
    const T& operator[](int index) const { return At(Span(), index); }
    /// Front first; good until the queue next changes.
    std::span<const T> Span() const { return mItems.Span().subspan(mHead); }

    void Enqueue(T item) { mItems.Add(std::move(item)); }

    const T& Peek() const {
        if (IsEmpty()) throw InvalidOperationError("The queue is empty.");
        return mItems[mHead];
    }

    T Dequeue() {
        T item = Peek();
        mItems[mHead++] = T{};
        // Closing the gap only once it outweighs the rest keeps a take constant time on average.
        if (mHead > Count()) mItems.RemoveRange(0, std::exchange(mHead, 0));
        return item;
    }

    bool Contains(T item) const {
        for (int i = 0; i < Count(); ++i) {
            if (DefaultEquals(T((*this)[i]), item)) return true;
        }
        return false;
    }

    void Clear() {
        mHead = 0;
        mItems.Clear();
    }

private:
    List<T> mItems;
    int mHead = 0;
};

}  // namespace qv
