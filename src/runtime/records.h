#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <typeinfo>

#include <mono/metadata/object.h>

#include "base/value.h"

// Records that cross by copy: what the generated bindings say of each marked struct, and the boxes in which those
// with texts or objects travel, since their C# structs cannot share the native layout.
namespace qv::runtime {

struct RecordInfo {
    /// As scripts spell it: "NetInfo", "Engine.Vector3", "MountEffectTableManager.TaWenPosition".
    const char* name;
    const std::type_info* native;
    /// The number of bytes of a record whose C# struct has its native layout; 0 for one that is copied field by field.
    std::size_t layoutSize;
    /// Field by field, for a record without a shared layout.
    MonoObject* (*box)(const void* record) = nullptr;
    void (*unbox)(MonoObject* box, void* record) = nullptr;
    /// For a record inside a `Value`, which knows its type only at run time.
    MonoObject* (*boxValue)(const Value& value) = nullptr;
    Value (*unboxValue)(MonoObject* box) = nullptr;
};

/// For the generated code, before `main`. The table must outlive the process.
void AddRecords(std::span<const RecordInfo> records);

/// The boxed C# struct of a record of the type `native`.
MonoObject* BoxRecord(const std::type_info& native, const void* record);
/// Copies a boxed C# struct into the record; null leaves it as it is. A box of another type raises invalid-cast.
void UnboxRecord(const std::type_info& native, MonoObject* box, void* record);

template <class T>
MonoObject* BoxRecord(const T& record) {
    return BoxRecord(typeid(T), &record);
}
template <class T>
T UnboxRecord(MonoObject* box) {
    T record{};
    UnboxRecord(typeid(T), box, &record);
    return record;
}

/// Copies the record into a script variable of its C# struct, such as an array's item, or out of one.
void RecordToPlace(const std::type_info& native, const void* record, void* place);
void RecordFromPlace(const std::type_info& native, const void* place, void* record);

/// The record in a `Value` as its boxed C# struct, and back; null for a type that is not bound.
MonoObject* RecordValueToScript(const Value& value);
std::optional<Value> RecordValueFromScript(MonoObject* box);

template <class T>
MonoObject* BoxRecordValue(const Value& value) {
    return BoxRecord(value.As<T>());
}
template <class T>
Value UnboxRecordValue(MonoObject* box) {
    return Value::From(UnboxRecord<T>(box));
}

/// A fresh or given boxed C# struct, read and written field by field by name.
class RecordBox {
public:
    /// A new box of the record type `native`.
    explicit RecordBox(const std::type_info& native);
    /// An existing box, which must be of the record type `native`.
    RecordBox(const std::type_info& native, MonoObject* box);

    MonoObject* Get() const { return mBox; }

    /// A string, array or object field.
    void SetReference(const char* field, MonoObject* value) const;
    MonoObject* Reference(const char* field) const;

    /// A bool, character, number or enum field, in its C# representation.
    template <class T>
    void SetValue(const char* field, T value) const {
        SetBytes(field, &value, sizeof(T));
    }
    template <class T>
    T GetValue(const char* field) const {
        T value{};
        GetBytes(field, &value, sizeof(T));
        return value;
    }

    /// A field that is itself a bound record.
    template <class T>
    void SetRecord(const char* field, const T& value) const {
        SetNested(field, typeid(T), &value);
    }
    template <class T>
    T GetRecord(const char* field) const {
        T value{};
        GetNested(field, typeid(T), &value);
        return value;
    }

private:
    MonoClassField* Field(const char* name) const;
    void SetBytes(const char* field, const void* bytes, std::size_t size) const;
    void GetBytes(const char* field, void* bytes, std::size_t size) const;
    void SetNested(const char* field, const std::type_info& native, const void* record) const;
    void GetNested(const char* field, const std::type_info& native, void* record) const;

    MonoClass* mClass;
    MonoObject* mBox;
};

}  // namespace qv::runtime
