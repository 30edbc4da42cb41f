#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/type.h"
#include "base/value.h"

// What the binding generator found out about the bound classes, for code that handles them without knowing them:
// templates, cloning and the debug pages. It is filled before `main` in a program that links `qv_bindings`.
namespace qv {

struct FieldInfo;

struct Enumerator {
    const char* name;
    std::int64_t number;
};

/// The type of a field, and the form in which its content travels as a `Value`. Reading copies records and sequences
/// all the way down, so writing what was read shares nothing but the objects that it refers to.
struct Shape {
    enum class Kind : std::uint8_t {
        /// A bool, character or number of the kind `number`. Writing takes any number that fits.
        Number,
        /// A `std::string`.
        Text,
        /// The enumerator's name, or an `int64_t` if it has none. Writing takes either.
        Enum,
        /// A `Ref<List<Value>>` with an item for each of `fields`. Vectors and colours are records.
        Record,
        /// An object of the class `name`, or null.
        Reference,
        /// A list, array or vector: a `Ref<List<Value>>` of `element`s, or null. Writing makes a new collection.
        Sequence,
        /// Anything else, as `Value::From` gives it.
        Other,
    };

    Kind kind;
    /// As scripts spell it: "float", "Engine.Vector3", "Engine.SharedList<int>".
    const char* name;
    Value (*read)(const Shape& shape, const void* place);
    void (*write)(const Shape& shape, void* place, const Value& value);

    Value::Kind number = Value::Kind::Null;
    std::span<const Enumerator> enumerators;
    std::span<const FieldInfo> fields;
    const Shape* element = nullptr;
    /// Set for an optional, which is described like this shape but may also be null.
    const Shape* content = nullptr;

    Value Read(const void* place) const { return read(*this, place); }
    void Write(void* place, const Value& value) const { write(*this, place, value); }
};

/// A public instance field or property. Events and indexers are not listed.
struct FieldInfo {
    const char* name;
    const Shape* shape;
    /// Whether templates set it and clones copy it: a field that is not QV_TRANSIENT, or a QV_STORED property.
    bool stored;
    bool writable;

    /// Finds the declaring class in an object, or gives null. The fields of a record have none.
    void* (*owner)(Object& object) = nullptr;
    /// A field is at `offset` in its owner; a property has accessors.
    std::size_t offset = 0;
    Value (*getter)(const Shape& shape, void* owner) = nullptr;
    void (*setter)(const Shape& shape, void* owner, const Value& value) = nullptr;

    /// Raises the invalid-cast error for an object of another class.
    Value Get(const Object& object) const;
    /// Raises the invalid-cast error for a value of another shape, the overflow error for a number that does not fit,
    /// the argument error for an unknown enumerator and the invalid-operation error unless `writable`.
    void Set(Object& object, const Value& value) const;
};

/// A bound class or interface.
struct ClassInfo {
    /// As scripts spell it: "CSGame", "Engine.Camera".
    const char* name;
    const std::type_info* native;
    const Type& (*type)();
    /// The nearest bound base class; null if that is `Object`.
    const std::type_info* nativeBase;
    std::span<const FieldInfo> ownFields;
    /// False for a class that only templates and clones know (QV_REGISTERED): scripts have no class of its name.
    bool scripted = true;

    const Type& GetType() const { return type(); }
    const ClassInfo* Base() const;
    /// Those of the bases first, each class's in the order of declaration.
    std::vector<const FieldInfo*> Fields() const;
    /// Null if neither the class nor a base has one of that name.
    const FieldInfo* FindField(std::string_view fieldName) const;
};

class TypeRegistry {
public:
    TypeRegistry() = delete;

    /// Null for an unknown name.
    static const ClassInfo* Find(std::string_view fullName);
    /// The object's class or, if that is not bound, its nearest base that is; null if there is none.
    static const ClassInfo* Of(const Object& object);
    static std::span<const ClassInfo* const> All();

    /// For the generated code. The classes must outlive the program's last look-up.
    static void Add(std::span<const ClassInfo> classes);
};

/// The class and all its bases: each before its own bases, and those in the order of declaration.
std::vector<const std::type_info*> Ancestry(const std::type_info& type);

}  // namespace qv
