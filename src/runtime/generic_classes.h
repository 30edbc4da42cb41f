#pragma once

#include <span>
#include <typeinfo>

#include <mono/metadata/object.h>

#include "base/error.h"
#include "base/object.h"

// The native side of the scripts' generic classes that are no bases (`TableEnumerator<Row>`, `CSEventDelegate<T>`).
// The C# class is generic, and each of its members is one internal call for all instantiations: it takes the
// instantiation's table, which the class keeps in a static field of each closed type, and calls the table's function
// of that member. A value of a type argument crosses by reference to a variable of its C# type (`Element<T>`).
namespace qv::runtime {

/// One instantiation of a generic class, added by the generated code of each header that names it.
struct GenericClass {
    /// The closed C# class, as the runtime's reflection names it: "TableEnumerator`1[[TABLE.RANK]]".
    const char* scriptName;
    const std::type_info* native;
    /// The instantiation's function of each member, in the order of the C# class's internal calls.
    std::span<const void* const> members;
    /// A new object with the count that the caller adopts; null where scripts cannot make one.
    Object* (*create)() = nullptr;
};

/// Before `main`; a second table of the same native type changes nothing.
bool AddGenericClass(const GenericClass& instantiation);
/// The wrapper class of an instantiation, in the running domain; null for an object of any other class.
MonoClass* GenericClassOf(const Object& object);

/// The function of member `index`, for the internal calls.
template <class Function>
Function GenericMember(const GenericClass* table, int index) {
    if (!table || index < 0 || static_cast<std::size_t>(index) >= table->members.size()) {
        throw NotSupportedError("The generic class has no such native member.");
    }
    return reinterpret_cast<Function>(const_cast<void*>(table->members[static_cast<std::size_t>(index)]));
}

}  // namespace qv::runtime
