#pragma once

#include <algorithm>
#include <span>
#include <type_traits>

#include "base/array.h"
#include "base/list.h"

namespace qv::RKFramework {

/// Lets a fixed-length array serve as a small list.
///
/// A null array counts as one without elements. A change of length stores a new array of exactly that length in the
/// caller's variable; other holders of the old one see no change, except from `Clear`. Searches hold their array, so an
/// equality or a predicate may reassign the variable.
class ArrayEx {
    template <class T>
    using ArrayRef = Ref<Array<T>>;
    /// The array alone decides the element type.
    template <class T>
    using Element = std::type_identity_t<T>;

public:
    ArrayEx() = delete;

    template <class T>
    static bool IsNullOrEmpty(const ArrayRef<T>& array) {
        return LengthOf(array) == 0;
    }

    template <class T>
    static void Add(ArrayRef<T>& array, const Element<T>& item) {
        Insert(array, LengthOf(array), item);
    }

    /// With nothing to add, a null array stays null.
    template <class T>
    static void AddRanage(ArrayRef<T>& array, const ArrayRef<Element<T>>& items) {
        if (!IsNullOrEmpty(items)) Splice(array, LengthOf(array), 0, ItemsOf(items));
    }

    /// A null array equals only another null one.
    template <class T>
    static bool ArrayEquals(ArrayRef<T> lhs, ArrayRef<T> rhs) {
        if (lhs.IsEmpty() || rhs.IsEmpty()) return lhs == rhs;
        return std::equal(lhs.begin(), lhs.end(), rhs.begin(), rhs.end(), [](T a, T b) { return DefaultEquals(a, b); });
    }

    /// Also resets the elements of the old array, which its other holders see.
    template <class T>
    static void Clear(ArrayRef<T>& array) {
        if (IsNullOrEmpty(array)) return;
        const ArrayRef<T> old = std::exchange(array, New<Array<T>>());
        std::fill(old.begin(), old.end(), T{});
    }

    template <class T>
    static bool Contains(const ArrayRef<T>& array, const Element<T>& item) {
        return IndexOf(array, item) >= 0;
    }

    /// The default value if nothing matches.
    template <class T, class Match = Predicate<T>>
    static T Find(ArrayRef<T> array, const Match& match) {
        const int index = FindIndex(array, match);
        return index >= 0 ? array[index] : T{};
    }

    template <class T, class Match = Predicate<T>>
    static Ref<List<T>> FindAll(ArrayRef<T> array, const Match& match) {
        auto found = New<List<T>>();
        for (T item : ItemsOf(array)) {
            if (match(std::as_const(item))) found->Add(std::move(item));
        }
        return found;
    }

    /// -1 if there is none, as for the next two.
    template <class T, class Match = Predicate<T>>
    static int FindIndex(ArrayRef<T> array, const Match& match) {
        for (int i = 0; i < LengthOf(array); ++i) {
            if (match(T(array[i]))) return i;
        }
        return -1;
    }

    template <class T>
    static int IndexOf(const ArrayRef<T>& array, Element<T> item) {
        return FindIndex(array, [&](const T& stored) { return DefaultEquals(stored, item); });
    }

    template <class T>
    static int LastIndexOf(ArrayRef<T> array, Element<T> item) {
        int i = LengthOf(array) - 1;
        while (i >= 0 && !DefaultEquals(T(array[i]), item)) --i;
        return i;
    }

    /// An index outside the array stands for its nearer end.
    template <class T>
    static void Insert(ArrayRef<T>& array, int index, const Element<T>& item) {
        Splice(array, std::clamp(index, 0, LengthOf(array)), 0, std::span<const T>(&item, 1));
    }

    /// Removes the first equal element; false if there is none.
    template <class T>
    static bool Remove(ArrayRef<T>& array, const Element<T>& item) {
        return RemoveAt(array, IndexOf(array, item));
    }

    /// False for an index outside the array.
    template <class T>
    static bool RemoveAt(ArrayRef<T>& array, int index) {
        if (!InRange(index, LengthOf(array))) return false;
        Splice(array, index, 1, {});
        return true;
    }

    /// An array of the count that the collection reports. Walking more than that raises the index-out-of-range error.
    template <class Collection>
    static auto ToArray(Ref<Collection> collection) {
        auto array = New<Array<std::remove_cvref_t<decltype(*collection.begin())>>>(collection->Count());
        int next = 0;
        for (const auto& item : collection) array[next++] = item;
        return array;
    }

private:
    template <class T>
    static int LengthOf(const ArrayRef<T>& array) {
        return array.IsEmpty() ? 0 : array->Length();
    }

    template <class T>
    static std::span<const T> ItemsOf(const ArrayRef<T>& array) {
        return array.IsEmpty() ? std::span<T>() : array->Span();
    }

    /// Replaces the array by a copy that has `inserted` in place of the `removed` elements from `index` on.
    template <class T>
    static void Splice(ArrayRef<T>& array, int index, int removed, std::span<const Element<T>> inserted) {
        const std::span<const T> old = ItemsOf(array);
        const std::size_t length = old.size() - removed + inserted.size();
        if (!std::in_range<int>(length)) ThrowArgumentOutOfRange("items");

        auto spliced = New<Array<T>>(static_cast<int>(length));
        T* next = std::copy_n(old.begin(), index, spliced.begin());
        next = std::copy(inserted.begin(), inserted.end(), next);
        std::copy(old.begin() + index + removed, old.end(), next);
        array = std::move(spliced);
    }
};

}  // namespace qv::RKFramework
