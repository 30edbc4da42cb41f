/*
 * Finds static script methods by name and runs them with native values. A ScriptMethod keeps the
 * Mono method, its parameter count and the domain generation of the look-up. Invoke checks the
 * last two before it converts the arguments, has ArgumentFor fit each to its parameter, and
 * converts the result back.
 */
#include "runtime/script_method.h"

#include <array>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "runtime/marshal.h"
#include "runtime/runtime_state.h"
#include "runtime/script_object.h"
#include "runtime/script_runtime_detail.h"

namespace qv::runtime {
namespace {

void RequireDomain() {
    if (!State().domain) throw NullReferenceError("No script domain is running.");
}

int ParameterCountOf(MonoMethod* method) {
    return static_cast<int>(mono_signature_get_param_count(mono_method_signature(method)));
}

std::string TypeNameOf(MonoType* type) {
    char* name = mono_type_get_name(type);
    std::string spelled = name ? name : "";
    // The name is Mono's allocation for the caller, so it is freed once copied.
    mono_free(name);
    return spelled;
}

// What `mono_runtime_invoke` takes for the parameter: the object, or a value type's data. The runtime trusts it, so
// an argument of another class is refused here, and null stands for a value type's default.
void* ArgumentFor(MonoType* parameter, MonoObject* argument, std::size_t index) {
    MonoClass* type = mono_class_from_mono_type(parameter);
    const bool reference = mono_type_is_reference(parameter);
    // A new object's data is zeroed, so null for an int parameter passes 0.
    if (!argument) return reference ? nullptr : mono_object_unbox(mono_object_new(State().domain, type));
    // A reference parameter also takes derived classes and implementations of an interface. A
    // value type must match exactly, because its raw data is read with the parameter's layout: a
    // boxed int for a long parameter would be read as eight bytes where it has four.
    const bool fits =
        reference ? mono_object_isinst(argument, type) != nullptr : mono_object_get_class(argument) == type;
    if (!fits) {
        throw ArgumentError(
            fmt::format("Object of type {} cannot be converted to type {}.",
                        TypeNameOf(mono_class_get_type(mono_object_get_class(argument))), TypeNameOf(parameter)),
            fmt::format("arguments[{}]", index));
    }
    return reference ? argument : mono_object_unbox(argument);
}

}  // namespace

ScriptMethod ScriptMethod::FindStatic(std::string_view typeName, std::string_view methodName, int parameterCount) {
    RequireDomain();
    MonoClass* type = FindScriptClass(typeName);
    if (!type) throw NullReferenceError(std::string(typeName) + " is no script class.");
    // A string view need not end in a null character, which the C string below needs.
    const std::string name(methodName);
    MonoMethod* method = FindMethod(type, name.c_str(), parameterCount);
    // A missing method gives an empty ScriptMethod, while a missing class has thrown above.
    return method ? ScriptMethod(method, parameterCount) : ScriptMethod();
}

ScriptMethod ScriptMethod::FindBound(const Type& type, std::string_view methodName) {
    RequireDomain();
    MonoClass* bound = FindScriptClass(type.FullName());
    MonoMethod* found = nullptr;
    void* iterator = nullptr;
    // An unknown class skips the loop and ends in the error below. After a match the walk goes on,
    // since only the full list shows whether the name is unique.
    while (MonoMethod* method = bound ? mono_class_get_methods(bound, &iterator) : nullptr) {
        const std::uint32_t flags = mono_method_get_flags(method, nullptr);
        // Access is a number within the masked bits and not a flag of its own, so it is compared
        // as a whole; static is a single bit.
        const bool publicStatic =
            (flags & MONO_METHOD_ATTR_ACCESS_MASK) == MONO_METHOD_ATTR_PUBLIC && (flags & MONO_METHOD_ATTR_STATIC) != 0;
        if (!publicStatic || methodName != mono_method_get_name(method)) continue;
        if (found) throw ArgumentError(std::string(methodName) + " names several methods.", "methodName");
        found = method;
    }
    if (!found) throw NullReferenceError(type.FullName() + " has no public static method " + std::string(methodName));
    return ScriptMethod(found, ParameterCountOf(found));
}

ScriptMethod::ScriptMethod(MonoMethod* method, int parameterCount)
    : mMethod(method), mParameterCount(parameterCount), mGeneration(State().generation) {}

Value ScriptMethod::Invoke(std::span<const Value> arguments) const {
    if (!mMethod) return {};
    // The method pointer belongs to the domain it was found in and must not be used in a later
    // one.
    if (mGeneration != State().generation) throw InvalidOperationError("The method's script domain has stopped.");
    // Mono reads one pointer for each parameter and is not told how many there are, so the count
    // must match before the call.
    if (static_cast<int>(arguments.size()) != mParameterCount) ThrowIndexOutOfRange();
    // A handle runs every frame: its few arguments go without an allocation of their own.
    std::array<void*, 4> few{};
    std::vector<void*> many;
    // Three arguments stay in the array on the stack; five go to the vector.
    void** boxed = few.data();
    if (arguments.size() > few.size()) {
        many.resize(arguments.size());
        boxed = many.data();
    }
    MonoMethodSignature* signature = mono_method_signature(mMethod);
    void* iterator = nullptr;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        MonoType* parameter = mono_signature_get_params(signature, &iterator);
        boxed[index] = ArgumentFor(parameter, ToScriptObject(arguments[index]), index);
    }
    // The full qualification is needed because the member Invoke hides the free function; the null
    // target is right for a static method.
    return FromScriptObject(::qv::runtime::Invoke(mMethod, nullptr, boxed));
}

void* ScriptMethod::Thunk() const {
    // A Mono thunk takes one more parameter after the method's own, through which it hands back an
    // exception.
    return mMethod ? mono_method_get_unmanaged_thunk(mMethod) : nullptr;
}

}  // namespace qv::runtime
