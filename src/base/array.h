#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>

#include "base/object.h"

namespace qv {

/// A checked array of fixed length that can be shared with scripts by identity.
template <class T>
class Array final : public Object {
public:
    /// Every element starts as its type's default. A negative length raises the overflow error.
    explicit Array(int length = 0) : mLength(length) {
        if (length < 0) throw OverflowError("An array's length cannot be negative.");
        if (length > 0) mItems = std::make_unique<T[]>(length);
    }
    explicit Array(std::span<const T> items) : Array(static_cast<int>(items.size())) {
        std::copy(items.begin(), items.end(), begin());
    }

    int Length() const { return mLength; }

    /// Raises the index-out-of-range error outside the array.
    T& operator[](int index) { return At(Span(), index); }
    const T& operator[](int index) const { return At(Span(), index); }

    std::span<T> Span() { return {begin(), end()}; }
    std::span<const T> Span() const { return {begin(), end()}; }
    /// Raises the argument-out-of-range error unless the whole run lies inside the array.
    std::span<T> Slice(int start, int count) {
        if (start < 0 || start > mLength) ThrowArgumentOutOfRange("start");
        if (count < 0 || count > mLength - start) ThrowArgumentOutOfRange("count");
        return Span().subspan(start, count);
    }

    T* begin() { return mItems.get(); }
    T* end() { return mItems.get() + mLength; }
    const T* begin() const { return mItems.get(); }
    const T* end() const { return mItems.get() + mLength; }

private:
    std::unique_ptr<T[]> mItems;
    int mLength;
};

/// A byte buffer that is shared by identity.
using Bytes = Array<std::uint8_t>;

template <class T>
Ref<Array<T>> ArrayOf(std::initializer_list<T> items) {
    return New<Array<T>>(std::span<const T>(items.begin(), items.size()));
}

}  // namespace qv
