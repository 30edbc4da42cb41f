#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "base/type.h"
#include "base/value.h"

struct _MonoMethod;

namespace qv::runtime {

/// A static method, found once by name and then run without a look-up. Good while its domain runs.
class ScriptMethod {
public:
    /// The most arguments that `Invoke` passes.
    static constexpr std::size_t kMostArguments = 16;

    /// The method of the script class `typeName` (a full name, searched in the game's assemblies and then the core)
    /// with that many parameters, inherited ones included; empty if it has none. Raises the null-reference error when
    /// no domain runs or no class has that name.
    static ScriptMethod FindStatic(std::string_view typeName, std::string_view methodName, int parameterCount);
    /// The public static method of that name that scripts see on the bound class. Raises the null-reference error if
    /// there is none, and the argument error if the name is not unique.
    static ScriptMethod FindBound(const Type& type, std::string_view methodName);

    ScriptMethod() = default;

    bool IsEmpty() const { return mMethod == nullptr; }
    int ParameterCount() const { return mParameterCount; }

    /// Runs it with the arguments, which must be as many as its parameters (at most `kMostArguments`, beyond which
    /// the not-supported error is raised); null for a method without a result. A script exception is raised as the
    /// error of its kind.
    Value Invoke(std::span<const Value> arguments) const;
    /// Its unmanaged thunk, for `CallThunk`; null when empty.
    void* Thunk() const;

private:
    ScriptMethod(_MonoMethod* method, int parameterCount);

    _MonoMethod* mMethod = nullptr;
    int mParameterCount = 0;
    int mGeneration = 0;
};

}  // namespace qv::runtime
