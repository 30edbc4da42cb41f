#pragma once

#include "engine/world/routine.h"

struct _MonoObject;

// Script iterators as routines, and routines as what scripts can start and yield.
namespace qv::runtime {

/// A native routine that a script holds, until it is started or yielded.
class RoutineBox final : public Object {
public:
    explicit RoutineBox(engine::Routine routine) : mRoutine(std::move(routine)) {}

    /// Once: a routine runs one time. Raises the invalid-operation error when it has been taken already.
    engine::Routine Take();

private:
    engine::Routine mRoutine;
};

/// Runs a script iterator (a `System.Collections.IEnumerator`, such as a C# `yield` method makes) as a routine. A
/// yielded null, or anything not listed here, waits a frame; a wait of the engine, a started routine or a
/// `Waitable` is awaited; a yielded iterator or native routine runs to its end first. A script error ends it.
/// Null gives an empty routine; a native routine that the script was given is itself again.
engine::Routine ScriptRoutine(_MonoObject* iterator);

/// A routine as scripts see it: an iterator that they can start or yield.
_MonoObject* RoutineToScript(engine::Routine routine);

}  // namespace qv::runtime
