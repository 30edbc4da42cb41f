#pragma once

#include <string>
#include <typeinfo>

#include "base/array.h"
#include "base/value.h"

// The faces through which a caller reaches a container without knowing its element types.

namespace qv {

/// Whether scripts see a `T` as a reference, and not as a number or a record.
template <class T>
inline constexpr bool kIsReferenceKind =
    kIsRef<T> || kIsCallback<T> || std::is_same_v<T, Value> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, std::optional<std::string>>;

struct DictionaryEntry {
    qv::Value Key;
    qv::Value Value;

    bool operator==(const DictionaryEntry&) const = default;
};

/// An `Array` of any element type, as the destination of a copy.
class UntypedArray {
public:
    UntypedArray(std::nullptr_t) {}
    template <class T>
    UntypedArray(const Ref<Array<T>>& array)
        : mArray(array), mLength(array.IsEmpty() ? 0 : array->Length()), mHoldsAnything(std::is_same_v<T, Value>) {
        if constexpr (kIsReferenceKind<T>) {
            mStore = [](Object& target, int index, const Value& element) {
                static_cast<Array<T>&>(target)[index] = element.As<T>();
            };
        }
    }

    /// Empty unless the element type is exactly `T`.
    template <class T>
    Ref<Array<T>> Of() const {
        return As<Array<T>>(mArray);
    }

    /// Stores the elements from `index` on. Only an array of references takes any, and only an array of untyped values
    /// takes `primitives`, even none of them. A misfit raises the argument error with its cause nested, and what was
    /// stored before it stays.
    void Fill(int index, std::span<const Value> elements, bool primitives) const;

private:
    Ref<Object> mArray;
    int mLength = 0;
    bool mHoldsAnything = false;
    void (*mStore)(Object& array, int index, const Value& element) = nullptr;
};

class UntypedEnumerator : public Object {
public:
    virtual bool MoveNext() = 0;
    virtual Value UntypedCurrent() const = 0;
    virtual void Reset() = 0;
    virtual void Dispose() = 0;
};

/// An enumerator record as an object, which walks a copy of its own.
template <class Record>
class BoxedEnumerator final : public UntypedEnumerator {
public:
    explicit BoxedEnumerator(Record record) : mRecord(std::move(record)) {}

    bool MoveNext() override { return mRecord.MoveNext(); }
    auto Current() const { return mRecord.Current(); }
    Value UntypedCurrent() const override { return mRecord.UntypedCurrent(); }
    void Reset() override { mRecord.Reset(); }
    void Dispose() override { mRecord.Dispose(); }

private:
    Record mRecord;
};

class UntypedCollection : public Object {
public:
    virtual int Count() const = 0;
    virtual void UntypedCopyTo(const UntypedArray& array, int index) const = 0;
    virtual Ref<UntypedEnumerator> GetUntypedEnumerator() const = 0;

    /// No container takes a lock: callers that share one agree on this object to lock.
    virtual Ref<Object> SyncRoot() const = 0;
    bool IsSynchronized() const { return false; }
};

/// Its `UntypedCurrent` is its `Entry`.
class DictionaryEnumerator : public UntypedEnumerator {
public:
    virtual DictionaryEntry Entry() const = 0;
    virtual qv::Value Key() const = 0;
    virtual qv::Value Value() const = 0;

    qv::Value UntypedCurrent() const override;
};

/// A key of the wrong type is absent to a reader and an argument error to a writer.
class UntypedDictionary : public UntypedCollection {
public:
    /// Null for a key that is absent or null.
    virtual Value Item(const Value& key) const = 0;
    virtual void Item(const Value& key, const Value& value) = 0;
    virtual void Add(const Value& key, const Value& value) = 0;
    virtual bool Contains(const Value& key) const = 0;
    virtual void Remove(const Value& key) = 0;
    virtual void Clear() = 0;

    virtual Ref<UntypedCollection> Keys() const = 0;
    virtual Ref<UntypedCollection> Values() const = 0;
    virtual Ref<DictionaryEnumerator> GetEnumerator() const = 0;

    bool IsReadOnly() const { return false; }
    bool IsFixedSize() const { return false; }

protected:
    /// Raises the argument error unless the value is a `T`, or is null where `T` is a reference.
    template <class T>
    static T Converted(const Value& value, const char* argumentName) {
        if (value.Is<T>()) return value.As<T>();
        if (value.IsNull() && kIsReferenceKind<T>) return T{};
        if constexpr (kIsRef<T>) {
            ThrowNotOfType(typeid(typename T::Element), argumentName);
        } else {
            ThrowNotOfType(typeid(T), argumentName);
        }
    }

private:
    [[noreturn]] static void ThrowNotOfType(const std::type_info& type, const char* argumentName);
};

}  // namespace qv
