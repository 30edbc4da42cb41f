#pragma once

#include <span>
#include <vector>

#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

#include "base/type_registry.h"
#include "runtime/field_shapes.h"
#include "runtime/generic_classes.h"
#include "runtime/internal_calls.h"
#include "runtime/marshal.h"
#include "runtime/records.h"
#include "runtime/script_adaptor.h"
#include "runtime/script_routine.h"
#include "runtime/script_runtime_detail.h"
#include "runtime/script_type.h"

// What only the generated bindings use, beside marshal.h.
namespace qv::runtime {

/// The wrappers of the objects in an array of the bound class `className`, as scripts spell it.
MonoArray* WrapperArray(std::span<Object* const> objects, const char* className);

template <class T>
MonoArray* WrapperArray(std::span<const Ref<T>> objects, const char* className) {
    std::vector<Object*> untyped;
    untyped.reserve(objects.size());
    for (const Ref<T>& object : objects) untyped.push_back(object.Untyped());
    return WrapperArray(std::span<Object* const>(untyped), className);
}

template <class T>
MonoArray* WrapperArray(const std::vector<Ref<T>>& objects, const char* className) {
    return WrapperArray(std::span<const Ref<T>>(objects), className);
}

/// A plain class of state that scripts make and hold: their wrapper owns a count on one of these.
template <class T>
class Held final : public Object, public T {
public:
    using T::T;
};

}  // namespace qv::runtime
