/*
 * Stores the script domain, registers the adaptors and keeps the returned list, then starts the
 * generated bindings.
 */
#include "scripthost/script_runtime_register.h"

#include "runtime/script_registration.h"

namespace qv {

void ScriptRuntimeRegister::Init(int domain) {
    appdomain = domain;
    RegisterAdaptors();
    runtime::StartBindings();
}

void ScriptRuntimeRegister::RegisterAdaptors() {
    mAdaptors = runtime::RegisterAdaptors();
}

}  // namespace qv
