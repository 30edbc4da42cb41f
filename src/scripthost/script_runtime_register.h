#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"

namespace qv {

/// Tells a new script domain, before any script method runs, what lets script and native code meet: the adaptors of
/// the native classes that script classes may derive from, and the generated bindings. Start-up runs `Init` once for
/// each domain, right after the game's assembly is loaded and before it takes the handles on the scripts' entry points.
///
/// A script's delegate becomes a native callback of whatever shape a binding takes, and the component look-ups of a
/// scene object take a script class as their type argument, so neither needs registering.
class ScriptRuntimeRegister final : public Singleton<ScriptRuntimeRegister> {
public:
    /// The domain being registered, as the runtime counts them; 0 while none is. Teardown empties it before the domain
    /// stops.
    int appdomain = 0;

    /// Stores the domain and registers, in this order, the adaptors and the generated bindings. Raises the
    /// invalid-data error if the core assembly is not the one that the bindings were made with.
    void Init(int domain);

    /// The adaptors of the last `Init`, in their order.
    const std::vector<std::string>& Adaptors() const { return mAdaptors; }

private:
    void RegisterAdaptors();

    std::vector<std::string> mAdaptors;
};

}  // namespace qv
