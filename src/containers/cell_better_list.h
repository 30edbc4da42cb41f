#pragma once

#include <algorithm>

#include "base/array.h"

namespace qv {

/// One array with a count in front of it. The array never shrinks and its slots keep their contents when the count
/// drops, so each map reuses the cells of the one before.
///
/// Records are stored in place, side by side; their addresses hold until `Allocate` outgrows the storage.
template <class T>
class CellBetterList : public Object {
public:
    int Count() const { return mCount; }

    /// The storage itself, which may be longer than the count; null before `Allocate` and after `Destroy`.
    Ref<Array<T>> mBuffer() const { return mStorage; }

    /// Sets the count, and grows the storage if that is too short. Every slot keeps its contents.
    void Allocate(int length) {
        if (length < 0) ThrowArgumentOutOfRange("length");
        Ref<Array<T>> storage = mStorage;
        if (storage.IsEmpty() || storage->Length() < length) {
            mStorage = New<Array<T>>(length);
            if (!storage.IsEmpty()) std::copy(storage.begin(), storage.end(), mStorage.begin());
        }
        mCount = length;
    }

    /// The item in place; null from the count on. A negative index raises the index-out-of-range error.
    T* Find(int i) const {
        if (i < 0) ThrowIndexOutOfRange();
        return i < mCount ? mStorage.Get()->begin() + i : nullptr;
    }

    /// The default value from the count on.
    T Item(int i) const {
        const T* item = Find(i);
        return item ? *item : T{};
    }
    /// Bounded by the storage, not by the count.
    void Item(int i, T value) { std::swap(mStorage[i], value); }

    void Clear() { mCount = 0; }

    /// Gives the storage up. The list can be allocated again.
    void Destroy() {
        Clear();
        mStorage = nullptr;
    }

private:
    Ref<Array<T>> mStorage;
    int mCount = 0;
};

}  // namespace qv
