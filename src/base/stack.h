#pragma once

#include "base/list.h"

namespace qv {

/// A checked last-in first-out stack. Taking from an empty one raises the invalid-operation error.
template <class T>
class Stack : public Object {
public:
    int Count() const { return mItems.Count(); }
    bool IsEmpty() const { return mItems.IsEmpty(); }

    /// Bottom first; good until the stack next changes.
    std::span<const T> Span() const { return mItems.Span(); }

    void Push(T item) { mItems.Add(std::move(item)); }

    const T& Peek() const {
        if (IsEmpty()) throw InvalidOperationError("The stack is empty.");
        return mItems[Count() - 1];
    }

    T Pop() {
        T item = Peek();
        mItems.RemoveAt(Count() - 1);
        return item;
    }

    bool Contains(const T& item) const { return mItems.Contains(item); }
    void Clear() { mItems.Clear(); }

private:
    List<T> mItems;
};

}  // namespace qv
