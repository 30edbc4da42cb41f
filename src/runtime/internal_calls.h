#pragma once

#include <span>

namespace qv::runtime {

/// A native function that scripts call as `extern` with `MethodImplOptions.InternalCall`.
struct InternalCall {
    /// "Namespace.Class::Method", as the runtime looks it up.
    const char* name;
    const void* function;
};

/// For the generated code, before `main`, and for the runtime's own. The table must outlive the process.
void AddInternalCalls(std::span<const InternalCall> calls);

}  // namespace qv::runtime
