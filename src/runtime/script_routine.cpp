/*
 * Runs script iterators as native coroutines and lets native routines pass through scripts.
 * ScriptRoutine starts RunIterator on an IEnumerator, or takes back the routine that
 * RoutineToScript boxed. RunIterator steps the iterator with MoveNext and waits on what it yields,
 * until MoveNext gives false or the domain stops.
 */
#include "runtime/script_routine.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "runtime/marshal.h"
#include "runtime/runtime_state.h"
#include "runtime/script_handle.h"
#include "runtime/script_object.h"

namespace qv::runtime {
namespace {

struct IteratorMethods {
    MonoMethod* moveNext;
    MonoMethod* current;
};

// The interface's own methods; each iterator's class implements them, often explicitly.
IteratorMethods InterfaceMethods() {
    MonoClass* enumerator = mono_class_from_name(mono_get_corlib(), "System.Collections", "IEnumerator");
    return {mono_class_get_method_from_name(enumerator, "MoveNext", 0),
            mono_class_get_method_from_name(enumerator, "get_Current", 0)};
}

bool IsIterator(MonoObject* object) {
    MonoClass* enumerator = mono_class_from_name(mono_get_corlib(), "System.Collections", "IEnumerator");
    return mono_object_isinst(object, enumerator) != nullptr;
}

bool IsWrapper(MonoObject* object) {
    // The last argument keeps interfaces out of the test.
    return mono_class_is_subclass_of(mono_object_get_class(object), State().nativeObjectClass, false);
}

// The handle is taken by value so that it lives in the coroutine's frame and keeps the iterator
// alive between frames.
engine::Routine RunIterator(ScriptHandle iterator) {
    const IteratorMethods methods = InterfaceMethods();
    while (MonoObject* target = iterator.Target()) {
        // Resolves the interface's method to the one that this iterator's class implements.
        MonoMethod* moveNext = mono_object_get_virtual_method(target, methods.moveNext);
        MonoObject* moved = Invoke(moveNext, target, nullptr);
        if (!moved || *static_cast<MonoBoolean*>(mono_object_unbox(moved)) == 0) co_return;
        // MoveNext has run script code, so the target is fetched again and a stopped domain ends
        // the routine here.
        target = iterator.Target();
        if (!target) co_return;
        MonoObject* yielded = Invoke(mono_object_get_virtual_method(target, methods.current), target, nullptr);
        if (yielded && IsWrapper(yielded)) {
            // The reference keeps the native object alive while the coroutine is suspended on it.
            const Ref<Object> native = NativeOf(yielded);
            if (auto* box = dynamic_cast<RoutineBox*>(native.Get())) {
                co_await box->Take();
            } else {
                co_await native;
            }
        } else if (yielded && IsIterator(yielded)) {
            // A nested iterator runs to its end before the outer one moves on.
            co_await RunIterator(ScriptHandle(yielded));
        } else {
            // Null and values of other kinds, such as a boxed number, wait one frame.
            co_await engine::NextFrame{};
        }
    }
}

}  // namespace

engine::Routine RoutineBox::Take() {
    // Taking moves the routine out, so a box can be started or awaited just once.
    if (!mRoutine) throw InvalidOperationError("The routine has been started already.");
    return std::move(mRoutine);
}

engine::Routine ScriptRoutine(MonoObject* iterator) {
    if (!iterator) return {};
    if (IsWrapper(iterator)) {
        // A wrapper of something else goes on to the iterator test below.
        if (auto* box = dynamic_cast<RoutineBox*>(NativeOf(iterator))) return box->Take();
    }
    if (!IsIterator(iterator)) ThrowInvalidCast();
    engine::Routine routine = RunIterator(ScriptHandle(iterator));
    // So that stopping by the same iterator finds it.
    routine.Source(New<ScriptObject>(iterator));
    return routine;
}

MonoObject* RoutineToScript(engine::Routine routine) {
    if (!routine) return nullptr;
    // The box gives scripts an object to hold or yield; ScriptRoutine and RunIterator unpack it
    // with Take.
    return WrapperOf(New<RoutineBox>(std::move(routine)));
}

}  // namespace qv::runtime
