#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The embedded CIL runtime. It starts once a process; each start-up of the game gets an application domain of its own,
// which holds the core assembly that scripts compile against and the game's assemblies.
namespace qv::runtime {

/// An assembly loaded into the current domain. Good until the domain stops.
class ScriptAssembly;

class ScriptRuntime {
public:
    ScriptRuntime() = delete;

    /// Starts the runtime for the process; later calls change nothing. Any thread may call it once, before all else.
    static void StartProcess();

    /// A new domain, with the core assembly loaded from its bytes. Raises the invalid-operation error while one runs,
    /// and the invalid-data error for bytes that are no assembly.
    static void StartDomain(std::span<const std::byte> coreAssembly);
    /// The core assembly as the build leaves it beside the program.
    static std::string CoreAssemblyPath();
    static bool IsRunning();
    /// Counts the domains started in this process; a script handle of another is inert.
    static int Generation();

    /// Loads an assembly from its bytes; they may be freed afterwards, and a later domain reads them afresh. Raises
    /// the invalid-data error for bytes that are no assembly and the invalid-operation error when no domain runs.
    static ScriptAssembly& LoadAssembly(std::span<const std::byte> bytes, std::string_view name);
    /// The full names of the assembly's classes of that simple name, in any namespace or nested in another class.
    static std::vector<std::string> ClassesNamed(ScriptAssembly& assembly, std::string_view name);
    /// Runs a static method without parameters. A script exception is raised as the error of its kind.
    static void RunStatic(ScriptAssembly& assembly, std::string_view className, std::string_view methodName);

    /// Performs the releases that the finalizers of wrappers queued. On the main thread, between frames.
    static void ProcessReleases();
    /// Asks the collector for a full collection and waits for the finalizers. For tests and low memory.
    static void Collect();

    /// Unloads the domain, between frames. Every wrapper's count is released and every script handle turns inert.
    /// False if the unload did not end within the limit; the domain is then abandoned and a new one may start.
    static bool StopDomain(double timeLimitSeconds = 10);

    /// How many wrappers hold a native object.
    static int WrapperCount();

    /// The collector's heap, and the part of it that live and not yet collected objects take; 0 before the runtime
    /// starts.
    static std::int64_t HeapBytes();
    static std::int64_t UsedHeapBytes();
};

}  // namespace qv::runtime
