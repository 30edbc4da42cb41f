/*
 * Carries objects, texts, numbers and errors across the boundary between native code and Mono
 * scripts. WrapperOf and BindWrapper tie a native object to its C# wrapper through Link, and
 * NativeOf reads that tie back. ToScriptObject and FromScriptObject build on these to convert a
 * Value of any kind. Errors cross both ways: RaiseInScript turns the native exception being
 * handled into a pending script exception, while Invoke passes a script's exception to
 * ThrowFromScript, which throws it as a native error. Nearly all of it reads the shared State(),
 * whose domain, classes and field offsets must be set before use.
 */
#include "runtime/marshal.h"

#include <cstring>
#include <span>

#include <mono/metadata/class.h>
#include <mono/metadata/exception.h>

#include "base/type_registry.h"
#include "runtime/faces.h"
#include "runtime/generated.h"
#include "runtime/generic_classes.h"
#include "runtime/records.h"
#include "runtime/runtime_state.h"
#include "runtime/script_callback.h"
#include "runtime/script_error.h"
#include "runtime/script_object.h"
#include "runtime/script_routine.h"
#include "runtime/script_runtime_detail.h"

namespace qv::runtime {
namespace {

// The offset counts bytes from the start of the MonoObject, its header included, and T must be the
// field's exact native type.
template <class T>
T& FieldAt(MonoObject* object, int offset) {
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(object) + offset);
}

// The wrapper class of the object's nearest bound class; Engine.NativeObject if it has none.
MonoClass* WrapperClassOf(const Object& object) {
    RuntimeState& state = State();
    // The order matters: container faces come first, then generic instantiations, and only then
    // the registered class and its bases.
    if (MonoClass* face = FaceClassOf(object)) return face;
    // Any other class would stand for the container where scripts expect its face.
    if (FaceTableOf(object)) throw NotSupportedError("Scripts have no face for this collection.");
    if (MonoClass* generic = GenericClassOf(object)) return generic;
    const ClassInfo* info = TypeRegistry::Of(object);
    while (info && !info->scripted) info = info->Base();
    // No class up the chain is scripted. Callbacks and routines still get wrapper classes of their
    // own.
    if (!info) {
        if (dynamic_cast<const NativeCallableBase*>(&object)) return state.nativeCallbackClass;
        return dynamic_cast<const RoutineBox*>(&object) ? state.nativeRoutineClass : state.nativeObjectClass;
    }
    // The map also remembers the fallback to Engine.NativeObject, so a class name that the image
    // lacks is looked up only once.
    const auto found = state.classes.find(info);
    if (found != state.classes.end()) return found->second;
    MonoClass* type = ClassByName(state.coreImage, info->name);
    if (!type) type = state.nativeObjectClass;
    state.classes.emplace(info, type);
    return type;
}

// Ties the two together: the wrapper gets the object's address and the handle, the object gets the
// handle, and the live map goes from handle to object. The handle is weak, so the tie does not
// keep the wrapper from being collected. Callers hold wrapperMutex and have already settled the
// count that the wrapper owns; none is taken here.
void Link(MonoObject* wrapper, Object& object) {
    RuntimeState& state = State();
    const std::uint32_t link = mono_gchandle_new_weakref(wrapper, false);
    FieldAt<Object*>(wrapper, state.nativeObjectOffset) = &object;
    FieldAt<std::uint32_t>(wrapper, state.linkOffset) = link;
    detail::ObjectAccess::ScriptLink(object) = link;
    state.live.emplace(link, &object);
}

std::string TextOf(MonoObject* text) {
    return FromScript(reinterpret_cast<MonoString*>(text));
}

}  // namespace

MonoDomain* Domain() {
    return State().domain;
}

MonoImage* CoreImage() {
    return State().coreImage;
}

MonoObject* WrapperOf(Object* object) {
    return WrapperOf(object, nullptr);
}

MonoObject* WrapperOf(Object* object, MonoClass* type) {
    if (!object) return nullptr;
    RuntimeState& state = State();
    // Covers both the look-up and the making, so two threads cannot each make a wrapper for the
    // same object.
    const std::lock_guard lock(state.wrapperMutex);
    if (!state.domain) throw InvalidOperationError("No script domain is running.");
    const std::uint32_t link = detail::ObjectAccess::ScriptLink(*object);
    if (link != 0) {
        // A nonzero link may name a wrapper that was already collected. The target is then null,
        // and a new wrapper is made whose link replaces the old one.
        if (MonoObject* wrapper = mono_gchandle_get_target(link)) return wrapper;
    }
    // No constructor runs: the wrapper stands for an object that exists.
    MonoObject* wrapper = mono_object_new(state.domain, type ? type : WrapperClassOf(*object));
    // The new wrapper owns a count on the object, which therefore stays alive while the wrapper
    // may point to it.
    detail::ObjectAccess::Hold(*object);
    Link(wrapper, *object);
    return wrapper;
}

// Unlike WrapperOf it takes no count: the caller's own passes to the wrapper, as Adopted provides.
// Another Hold here would leave one count too many.
void BindWrapper(MonoObject* wrapper, Object* adopted) {
    RuntimeState& state = State();
    const std::lock_guard lock(state.wrapperMutex);
    Link(wrapper, *adopted);
}

// The pointer is borrowed: no count is taken for the caller.
Object* NativeOf(MonoObject* wrapper) {
    return wrapper ? FieldAt<Object*>(wrapper, State().nativeObjectOffset) : nullptr;
}

MonoString* ToScript(std::string_view text) {
    return mono_string_new_len(State().domain, text.data(), static_cast<unsigned>(text.size()));
}

std::string FromScript(MonoString* text) {
    if (!text) return {};
    // Mono allocates this buffer for the caller, who must release it with mono_free.
    char* utf8 = mono_string_to_utf8(text);
    std::string result(utf8);
    mono_free(utf8);
    return result;
}

// Keeps null apart from the empty text, which FromScript merges.
std::optional<std::string> OptionalFromScript(MonoString* text) {
    if (!text) return std::nullopt;
    return FromScript(text);
}

MonoString* ToScript16(std::u16string_view text) {
    // The length is in UTF-16 units, not bytes or characters: a surrogate pair counts as 2.
    return mono_string_new_utf16(State().domain, reinterpret_cast<const mono_unichar2*>(text.data()),
                                 static_cast<std::int32_t>(text.size()));
}

std::u16string FromScript16(MonoString* text) {
    if (!text) return {};
    return std::u16string(reinterpret_cast<const char16_t*>(mono_string_chars(text)),
                          static_cast<std::size_t>(mono_string_length(text)));
}

namespace {

// The runtime's class of each number type that a `T?` may hold.
MonoClass* NumberClass(const std::type_info& type) {
    // Each test is for the exact type. A type outside this list, such as bool, ends in the
    // not-supported error.
    if (type == typeid(std::int8_t)) return mono_get_sbyte_class();
    if (type == typeid(std::uint8_t)) return mono_get_byte_class();
    if (type == typeid(std::int16_t)) return mono_get_int16_class();
    if (type == typeid(std::uint16_t)) return mono_get_uint16_class();
    if (type == typeid(char16_t)) return mono_get_char_class();
    if (type == typeid(std::int32_t)) return mono_get_int32_class();
    if (type == typeid(std::uint32_t)) return mono_get_uint32_class();
    if (type == typeid(std::int64_t)) return mono_get_int64_class();
    if (type == typeid(std::uint64_t)) return mono_get_uint64_class();
    if (type == typeid(float)) return mono_get_single_class();
    if (type == typeid(double)) return mono_get_double_class();
    throw NotSupportedError(FullNameOf(type) + " is not a number that scripts box.");
}

}  // namespace

MonoObject* BoxNumber(const std::type_info& type, const void* number) {
    // Boxing copies the number into a new managed object, so the caller's variable may go away
    // afterwards. The cast is there because Mono takes a non-const pointer.
    return mono_value_box(State().domain, NumberClass(type), const_cast<void*>(number));
}

void UnboxNumber(const std::type_info& type, MonoObject* box, void* number) {
    MonoClass* expected = NumberClass(type);
    // There is no widening: a boxed Int32 is refused where an Int64 is expected. The box itself
    // must not be null, which OptionalNumber checks beforehand.
    if (mono_object_get_class(box) != expected) ThrowInvalidCast();
    // Copies just the size of the class, such as 2 bytes for Int16 or 8 for Double, so the number
    // behind the pointer must be of the given type.
    std::memcpy(number, mono_object_unbox(box), static_cast<std::size_t>(mono_class_value_size(expected, nullptr)));
}

CallDepth::CallDepth() {
    // The destructor does not run for a constructor that throws, so the count is taken back by
    // hand. With a limit of 200, the 200th nested call passes; the 201st raises the error and
    // leaves the depth at 200.
    if (++tDepth > kLimit) {
        --tDepth;
        throw StackOverflowError("Calls into scripts nest too deeply.");
    }
}

MonoObject* Invoke(MonoMethod* method, void* target, void** arguments) {
    // Lives until the function is left, by return or by exception, so the depth is restored either
    // way.
    const CallDepth depth;
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, target, arguments, &exception);
    if (exception) ThrowFromScript(exception);
    return result;
}

// Starts at the class itself and goes up, so a method of a derived class wins over one of the same
// name and parameter count in a base.
MonoMethod* FindMethod(MonoClass* type, const char* name, int parameterCount) {
    for (; type; type = mono_class_get_parent(type)) {
        if (MonoMethod* method = mono_class_get_method_from_name(type, name, parameterCount)) return method;
    }
    return nullptr;
}

void RaiseInScript() noexcept {
    RuntimeState& state = State();
    // Exception objects belong to a domain; without one there is nothing to raise in, and the
    // native error is dropped.
    if (!state.domain) return;
    MonoObject* exception = nullptr;
    try {
        // Throws the current exception again just to sort it by type below. Outside a catch block
        // this would end the process.
        throw;
    } catch (const ScriptErrorInfo& error) {
        // An error that began in a script gives back its original exception object, so the script
        // catches the same one that was thrown.
        exception = error.Exception();
        if (!exception)
            exception = reinterpret_cast<MonoObject*>(mono_get_exception_invalid_operation("A script error."));
    } catch (const Error& error) {
        try {
            int kind = static_cast<int>(error.Kind());
            // The invoke call takes value types by address and references as they are, hence the
            // address of the kind beside the two strings.
            void* arguments[] = {&kind, ToScript(error.Message()), ToScript(error.ArgumentName())};
            MonoObject* failure = nullptr;
            exception = mono_runtime_invoke(state.makeError, nullptr, arguments, &failure);
            // If the managed helper itself throws, the script sees that exception instead.
            if (failure) exception = failure;
        } catch (...) {
            // Nothing may escape a noexcept function, so a failure while building the error falls
            // through to the generic exception below.
            exception = nullptr;
        }
    } catch (const std::exception& error) {
        exception = reinterpret_cast<MonoObject*>(mono_get_exception_execution_engine(error.what()));
    } catch (...) {
        exception = reinterpret_cast<MonoObject*>(mono_get_exception_execution_engine("A native error."));
    }
    if (!exception) exception = reinterpret_cast<MonoObject*>(mono_get_exception_execution_engine("A native error."));
    // Mono raises the pending exception when the internal call returns to managed code, so the
    // thunk still has to return normally. The false keeps an exception that is already pending.
    mono_runtime_set_pending_exception(reinterpret_cast<MonoException*>(exception), false);
}

void ThrowFromScript(MonoObject* exception) {
    RuntimeState& state = State();
    void* arguments[] = {exception};
    MonoObject* failure = nullptr;
    // Calls Mono directly and not through Invoke, which would come back to this function if a
    // helper threw. A helper that throws yields null.
    const auto call = [&](MonoMethod* method) {
        MonoObject* result = mono_runtime_invoke(method, nullptr, arguments, &failure);
        return failure ? nullptr : result;
    };
    MonoObject* kind = call(state.kindOfError);
    // A kind that could not be found counts as 0. Missing texts likewise become empty, so the
    // error is still thrown with what is known.
    const int kindNumber = kind ? *static_cast<int*>(mono_object_unbox(kind)) : 0;
    ThrowScriptError(static_cast<ErrorKind>(kindNumber), TextOf(call(state.describeError)),
                     TextOf(call(state.argumentOfError)), TextOf(call(state.stackOfError)), exception);
}

namespace {

// The number is a parameter by value, which gives it an address that Mono can copy from.
template <class T>
MonoObject* Box(MonoClass* type, T number) {
    return mono_value_box(State().domain, type, &number);
}

// Does not check the type: the caller must have compared the object's class with T first, as
// FromScriptObject does.
template <class T>
T Unboxed(MonoObject* object) {
    return *static_cast<T*>(mono_object_unbox(object));
}

}  // namespace

MonoObject* ToScriptObject(const Value& value) {
    using Kind = Value::Kind;
    switch (value.GetKind()) {
        case Kind::Null: return nullptr;
        // Names MonoBoolean explicitly, so that the boxed memory has Mono's own layout of a
        // Boolean and not that of the C++ bool.
        case Kind::Bool: return Box<MonoBoolean>(mono_get_boolean_class(), value.As<bool>());
        case Kind::Char: return Box(mono_get_char_class(), value.As<char16_t>());
        case Kind::Int8: return Box(mono_get_sbyte_class(), value.As<std::int8_t>());
        case Kind::UInt8: return Box(mono_get_byte_class(), value.As<std::uint8_t>());
        case Kind::Int16: return Box(mono_get_int16_class(), value.As<std::int16_t>());
        case Kind::UInt16: return Box(mono_get_uint16_class(), value.As<std::uint16_t>());
        case Kind::Int32: return Box(mono_get_int32_class(), value.As<std::int32_t>());
        case Kind::UInt32: return Box(mono_get_uint32_class(), value.As<std::uint32_t>());
        case Kind::Int64: return Box(mono_get_int64_class(), value.As<std::int64_t>());
        case Kind::UInt64: return Box(mono_get_uint64_class(), value.As<std::uint64_t>());
        case Kind::Float: return Box(mono_get_single_class(), value.As<float>());
        case Kind::Double: return Box(mono_get_double_class(), value.As<double>());
        case Kind::Text: return reinterpret_cast<MonoObject*>(ToScript(value.As<std::string>()));
        // A null result means that the record has no script form; it is reported as an error and
        // not passed on as a null value.
        case Kind::Record:
            if (MonoObject* record = RecordValueToScript(value)) return record;
            throw NotSupportedError(value.GetObject()->ToString() + " does not reach scripts.");
        case Kind::Reference: break;
    }
    // A script's own object that native code merely carried goes back as itself, without a
    // wrapper. This undoes the last line of FromScriptObject.
    if (const auto* script = dynamic_cast<const ScriptObject*>(value.GetObject().Get())) return script->Target();
    return WrapperOf(value.GetObject());
}

Value FromScriptObject(MonoObject* object) {
    if (!object) return {};
    // Classes are compared for identity, so a boxed enum does not match the class of its
    // underlying integer.
    MonoClass* type = mono_object_get_class(object);
    if (type == mono_get_boolean_class()) return Unboxed<MonoBoolean>(object) != 0;
    if (type == mono_get_char_class()) return Unboxed<char16_t>(object);
    if (type == mono_get_sbyte_class()) return Unboxed<std::int8_t>(object);
    if (type == mono_get_byte_class()) return Unboxed<std::uint8_t>(object);
    if (type == mono_get_int16_class()) return Unboxed<std::int16_t>(object);
    if (type == mono_get_uint16_class()) return Unboxed<std::uint16_t>(object);
    if (type == mono_get_int32_class()) return Unboxed<std::int32_t>(object);
    if (type == mono_get_uint32_class()) return Unboxed<std::uint32_t>(object);
    if (type == mono_get_int64_class()) return Unboxed<std::int64_t>(object);
    if (type == mono_get_uint64_class()) return Unboxed<std::uint64_t>(object);
    if (type == mono_get_single_class()) return Unboxed<float>(object);
    if (type == mono_get_double_class()) return Unboxed<double>(object);
    if (type == mono_get_string_class()) return FromScript(reinterpret_cast<MonoString*>(object));
    // Covers wrappers of every bound class, since they derive from the native object class.
    if (mono_class_is_subclass_of(type, State().nativeObjectClass, false)) {
        Object* native = NativeOf(object);
        // Native code may keep it, and with it the script's objects that a script-made container holds.
        if (native) HoldFaceForNative(*native);
        return Value(native);
    }
    // Records are tried before the catch-all below, which would otherwise take them as opaque
    // script objects.
    if (std::optional<Value> record = RecordValueFromScript(object)) return *std::move(record);
    return Value(New<ScriptObject>(object));
}

MonoArray* WrapperArray(std::span<Object* const> objects, const char* className) {
    RuntimeState& state = State();
    MonoClass* element = ClassByName(state.coreImage, className);
    // An unknown class name still gives a usable array, with Engine.NativeObject as its element
    // class.
    if (!element) element = state.nativeObjectClass;
    MonoArray* array = mono_array_new(state.domain, element, objects.size());
    for (std::size_t index = 0; index < objects.size(); ++index) {
        // Null objects stay null elements, so the indexes match those of the span. The macro
        // stores with the write barrier that references in a managed array need.
        mono_array_setref(array, index, WrapperOf(objects[index]));
    }
    return array;
}

void StoreReference(void* place, MonoObject* object) {
    // A plain assignment could hide the reference from a generational collector, which might then
    // free or move the object while the place still points to its old address.
    mono_gc_wbarrier_generic_store(place, object);
}

}  // namespace qv::runtime
