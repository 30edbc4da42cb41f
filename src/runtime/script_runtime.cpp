#include "runtime/script_runtime.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>
#include <mono/jit/jit.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/blob.h>
#include <mono/metadata/class.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/image.h>
#include <mono/metadata/mono-config.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/threads.h>
#include <mono/metadata/tokentype.h>

#include "base/file.h"
#include "base/type_registry.h"
#include "engine/world/log.h"
#include "runtime/faces.h"
#include "runtime/internal_calls.h"
#include "runtime/marshal.h"
#include "runtime/runtime_state.h"
#include "runtime/script_adaptor.h"
#include "runtime/script_callback.h"
#include "runtime/script_runtime_detail.h"
#include "runtime/script_type.h"

namespace qv::runtime {

class ScriptAssembly {
public:
    MonoAssembly* assembly;
    MonoImage* image;
};

namespace {

// An uncaught exception on a script's own or pool thread would otherwise end the process.
constexpr const char* kRuntimeSettings =
    "<configuration><runtime><legacyUnhandledExceptionPolicy enabled=\"1\"/></runtime></configuration>";

std::vector<InternalCall>& PendingCalls() {
    static auto& calls = *new std::vector<InternalCall>;
    return calls;
}

std::atomic<bool> gProcessStarted{false};

void Register(std::span<const InternalCall> calls) {
    for (const InternalCall& call : calls) mono_add_internal_call(call.name, call.function);
}

// The wrappers' own internal calls.
void HostQueueRelease(Object* native, std::uint32_t link) {
    RuntimeState& state = State();
    const std::lock_guard lock(state.releaseMutex);
    state.releases.push_back({native, link});
}

void HostBind(MonoObject* wrapper, Object* native) {
    try {
        if (!native) ThrowArgumentNull("native");
        BindWrapper(wrapper, native);
    } catch (...) {
        RaiseInScript();
    }
}

// The constructor of a bound class that scripts may derive from, as a script's `new` runs it.
void HostAdapt(MonoObject* wrapper) {
    try {
        if (!wrapper) ThrowArgumentNull("wrapper");
        if (NativeOf(wrapper)) return;
        ScriptType::Of(mono_object_get_class(wrapper))->Adopt(wrapper);
    } catch (...) {
        RaiseInScript();
    }
}

MonoBoolean HostIsDestroyed(Object* native) {
    return native->IsDestroyed();
}
MonoBoolean HostEquals(Object* native, Object* other) {
    return native->Equals(*other);
}
int HostGetHashCode(Object* native) {
    return native->GetHashCode();
}

MonoObject* NativeCallbackCall(Object* native, MonoArray* arguments) {
    try {
        return Self<NativeCallableBase>(native).Call(arguments);
    } catch (...) {
        RaiseInScript();
        return nullptr;
    }
}

// On the thread that failed, as it ends.
void HostLogUncaught(MonoString* message, MonoString* stack) {
    try {
        engine::Log::Exception(FromScript(message), FromScript(stack));
    } catch (...) {
        RaiseInScript();
    }
}

MonoString* HostToString(Object* native) {
    try {
        return ToScript(native->ToString());
    } catch (...) {
        RaiseInScript();
        return nullptr;
    }
}

const InternalCall kHostCalls[] = {
    {"Engine.Host::QueueRelease", reinterpret_cast<const void*>(&HostQueueRelease)},
    {"Engine.Host::Bind", reinterpret_cast<const void*>(&HostBind)},
    {"Engine.Host::Adapt", reinterpret_cast<const void*>(&HostAdapt)},
    {"Engine.Host::IsDestroyed", reinterpret_cast<const void*>(&HostIsDestroyed)},
    {"Engine.Host::Equals", reinterpret_cast<const void*>(&HostEquals)},
    {"Engine.Host::GetHashCode", reinterpret_cast<const void*>(&HostGetHashCode)},
    {"Engine.Host::ToString", reinterpret_cast<const void*>(&HostToString)},
    {"Engine.NativeCallback::Call", reinterpret_cast<const void*>(&NativeCallbackCall)},
    {"Engine.Host::LogUncaught", reinterpret_cast<const void*>(&HostLogUncaught)},
};

MonoImage* OpenImage(std::span<const std::byte> bytes, const std::string& name) {
    MonoImageOpenStatus status = MONO_IMAGE_OK;
    // Copied, so that the caller's bytes may go.
    MonoImage* image = mono_image_open_from_data_with_name(
        const_cast<char*>(reinterpret_cast<const char*>(bytes.data())), static_cast<std::uint32_t>(bytes.size()), true,
        &status, false, name.c_str());
    if (!image || status != MONO_IMAGE_OK) throw InvalidDataError(name + " is not an assembly.");
    return image;
}

void RequireDomain() {
    if (!State().domain) throw InvalidOperationError("No script domain is running.");
}

MonoClass* RequireClass(MonoImage* image, const char* space, const char* name) {
    MonoClass* type = mono_class_from_name(image, space, name);
    if (!type) throw InvalidDataError(fmt::format("The core assembly has no class {}.{}.", space, name));
    return type;
}

void FindCore(RuntimeState& state) {
    MonoClass* wrapper = RequireClass(state.coreImage, "Engine", "NativeObject");
    state.nativeObjectClass = wrapper;
    state.nativeCallbackClass = RequireClass(state.coreImage, "Engine", "NativeCallback");
    state.nativeRoutineClass = RequireClass(state.coreImage, "Engine", "NativeRoutine");
    state.nativeObjectOffset = mono_field_get_offset(mono_class_get_field_from_name(wrapper, "nativeObject"));
    state.linkOffset = mono_field_get_offset(mono_class_get_field_from_name(wrapper, "link"));
    MonoClass* host = RequireClass(state.coreImage, "Engine", "Host");
    state.collect = mono_class_get_method_from_name(host, "Collect", 0);
    MonoClass* errors = RequireClass(state.coreImage, "Engine", "Errors");
    state.makeError = mono_class_get_method_from_name(errors, "Make", 3);
    state.kindOfError = mono_class_get_method_from_name(errors, "KindOf", 1);
    state.argumentOfError = mono_class_get_method_from_name(errors, "ArgumentOf", 1);
    state.describeError = mono_class_get_method_from_name(errors, "Describe", 1);
    state.stackOfError = mono_class_get_method_from_name(errors, "StackOf", 1);
    MonoMethod* watchUncaught = mono_class_get_method_from_name(host, "WatchUncaught", 0);
    if (!state.collect || !state.makeError || !state.kindOfError || !state.argumentOfError || !state.describeError ||
        !state.stackOfError || !watchUncaught) {
        throw InvalidDataError("The core assembly lacks the error mapping.");
    }
    Invoke(watchUncaught, nullptr, nullptr);
}

// The collector scans native stacks conservatively, so a dead copy of an object's address that a notification left
// below the caller's frame would keep the object alive through a collection whose frames come to lie over it.
// Clearing the stack below this frame first leaves the collection only the references that are live.
[[gnu::noinline]] void ClearDeadStack() {
    constexpr std::size_t kDepth = 64 * 1024;
    char dead[kDepth];
    explicit_bzero(dead, kDepth);
}

// Every wrapper's count, whether its finalizer ran or not.
void ReleaseAllWrappers(RuntimeState& state) {
    ScriptRuntime::ProcessReleases();
    std::unordered_map<std::uint32_t, Object*> live;
    {
        const std::lock_guard lock(state.wrapperMutex);
        live.swap(state.live);
    }
    for (const auto& [link, object] : live) {
        std::uint32_t& own = detail::ObjectAccess::ScriptLink(*object);
        if (own == link) own = 0;
        detail::ObjectAccess::Drop(*object);
    }
}

}  // namespace

RuntimeState& State() {
    static auto& state = *new RuntimeState;
    return state;
}

void AddInternalCalls(std::span<const InternalCall> calls) {
    if (gProcessStarted) {
        Register(calls);
    } else {
        PendingCalls().insert(PendingCalls().end(), calls.begin(), calls.end());
    }
}

void ScriptRuntime::StartProcess() {
    static std::once_flag once;
    std::call_once(once, [] {
        // In the default mode, unloading a domain aborts the process and every call into C++ costs six times as much.
        setenv("MONO_THREADS_SUSPEND", "preemptive", 1);
        mono_config_parse(nullptr);
        mono_config_parse_memory(kRuntimeSettings);
        State().rootDomain = mono_jit_init_version("Quorvane", "v4.0.30319");
        if (!State().rootDomain) throw InvalidOperationError("The script runtime did not start.");
        Register(kHostCalls);
        Register(PendingCalls());
        WatchAdoptedObjects();
        gProcessStarted = true;
    });
}

void ScriptRuntime::StartDomain(std::span<const std::byte> coreAssembly) {
    StartProcess();
    RuntimeState& state = State();
    if (state.domain) throw InvalidOperationError("A script domain is already running.");
    ++state.generation;
    const std::string name = fmt::format("Game {}", state.generation);
    MonoDomain* domain = mono_domain_create_appdomain(const_cast<char*>(name.c_str()), nullptr);
    if (!domain) throw InvalidOperationError("The script domain did not start.");
    mono_domain_set(domain, false);
    state.domain = domain;
    try {
        state.coreImage = LoadAssembly(coreAssembly, "UIMainResPanel").image;
        FindCore(state);
    } catch (...) {
        StopDomain();
        throw;
    }
}

std::string ScriptRuntime::CoreAssemblyPath() {
    return ExecutableFolder() + "/script/UIMainResPanel.dll";
}

bool ScriptRuntime::IsRunning() {
    return State().domain != nullptr;
}

int ScriptRuntime::Generation() {
    return State().generation;
}

ScriptAssembly& ScriptRuntime::LoadAssembly(std::span<const std::byte> bytes, std::string_view name) {
    RequireDomain();
    const std::string assemblyName(name);
    // Images are shared by name across domains, and an abandoned domain may still hold one: each domain has its own.
    const std::string imageName = fmt::format("{}/{}.dll", State().generation, assemblyName);
    MonoImage* image = OpenImage(bytes, imageName);
    MonoImageOpenStatus status = MONO_IMAGE_OK;
    MonoAssembly* assembly = mono_assembly_load_from_full(image, imageName.c_str(), &status, false);
    // An image left open would be found again by its name, so a restart would run the old bytes.
    mono_image_close(image);
    if (!assembly || status != MONO_IMAGE_OK) throw InvalidDataError(assemblyName + " could not be loaded.");
    auto& loaded = State().assemblies.emplace_back(new ScriptAssembly{assembly, mono_assembly_get_image(assembly)});
    return *loaded;
}

std::vector<std::string> ScriptRuntime::ClassesNamed(ScriptAssembly& assembly, std::string_view name) {
    RequireDomain();
    std::vector<std::string> names;
    const int count = mono_image_get_table_rows(assembly.image, MONO_TABLE_TYPEDEF);
    for (int row = 1; row <= count; ++row) {
        MonoClass* type = mono_class_get(assembly.image, MONO_TOKEN_TYPE_DEF | static_cast<std::uint32_t>(row));
        if (!type || name != mono_class_get_name(type)) continue;
        char* spelled = mono_type_get_name(mono_class_get_type(type));
        names.emplace_back(spelled ? spelled : "");
        mono_free(spelled);
    }
    return names;
}

void ScriptRuntime::RunStatic(ScriptAssembly& assembly, std::string_view className, std::string_view methodName) {
    RequireDomain();
    const std::string fullName = fmt::format("{}:{}()", className, methodName);
    MonoMethodDesc* description = mono_method_desc_new(fullName.c_str(), true);
    MonoMethod* method = mono_method_desc_search_in_image(description, assembly.image);
    mono_method_desc_free(description);
    if (!method) throw ArgumentError(fmt::format("The assembly has no static method {}.{}.", className, methodName));
    Invoke(method, nullptr, nullptr);
}

MonoClass* FindScriptClass(std::string_view fullName) {
    RuntimeState& state = State();
    for (auto loaded = state.assemblies.rbegin(); loaded != state.assemblies.rend(); ++loaded) {
        if (MonoClass* type = ClassByName((*loaded)->image, fullName)) return type;
    }
    return nullptr;
}

MonoClass* ClassByName(MonoImage* image, std::string_view fullName) {
    // "A.B.C" may be C in the namespace A.B, or B.C nested in A, or a class A with B and C nested: the runtime
    // spells nesting with '/'.
    std::string name(fullName);
    for (std::size_t dot = name.rfind('.');; dot = name.rfind('.', dot - 1)) {
        const std::string space = dot == std::string::npos ? std::string() : name.substr(0, dot);
        const std::string local = dot == std::string::npos ? name : name.substr(dot + 1);
        if (MonoClass* type = mono_class_from_name(image, space.c_str(), local.c_str())) return type;
        if (dot == std::string::npos || dot == 0) return nullptr;
        name[dot] = '/';
    }
}

void ScriptRuntime::ProcessReleases() {
    RuntimeState& state = State();
    if (state.domain) ReleaseUnheldFaces();
    std::vector<RuntimeState::Release> releases;
    {
        const std::lock_guard lock(state.releaseMutex);
        releases.swap(state.releases);
    }
    for (const RuntimeState::Release& release : releases) {
        {
            const std::lock_guard lock(state.wrapperMutex);
            // A wrapper whose count went at teardown has nothing left to give.
            if (state.live.erase(release.link) == 0) continue;
            // A new wrapper may have taken its place meanwhile; that one keeps its link.
            std::uint32_t& own = detail::ObjectAccess::ScriptLink(*release.object);
            if (own == release.link) own = 0;
        }
        if (state.domain) mono_gchandle_free(release.link);
        detail::ObjectAccess::Drop(*release.object);
    }
}

void ScriptRuntime::Collect() {
    if (!State().domain) return;
    ClearDeadStack();
    Invoke(State().collect, nullptr, nullptr);
    ProcessReleases();
}

bool ScriptRuntime::StopDomain(double timeLimitSeconds) {
    RuntimeState& state = State();
    MonoDomain* domain = state.domain;
    if (!domain) return true;
    {
        // A script thread that makes a wrapper looks its class up under this lock, and finds the domain gone.
        const std::lock_guard lock(state.wrapperMutex);
        state.domain = nullptr;
        state.coreImage = nullptr;
        state.classes.clear();
    }
    {
        const std::lock_guard lock(state.scriptTypeMutex);
        state.scriptTypes.clear();
    }
    {
        const std::lock_guard lock(state.adaptorMutex);
        state.adaptors.clear();
    }
    {
        const std::lock_guard lock(state.recordMutex);
        state.recordClasses.clear();
        state.recordsByClass.clear();
        state.allRecordClasses = false;
    }
    state.assemblies.clear();
    DropAdopted();
    mono_domain_set(state.rootDomain, false);

    // Attached threads get the time limit to leave; a thread that stays would hang the unload.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeLimitSeconds);
    while (state.attachedThreads > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    bool ended = state.attachedThreads == 0;
    if (ended) {
        // The unload runs finalizers, which queue the wrappers' releases.
        auto unload = std::async(std::launch::async, [domain] {
            MonoThread* thread = mono_thread_attach(State().rootDomain);
            MonoObject* exception = nullptr;
            mono_domain_try_unload(domain, &exception);
            mono_thread_detach(thread);
            return exception == nullptr;
        });
        ended = unload.wait_until(deadline) == std::future_status::ready && unload.get();
        // A hung unload keeps its thread, which nothing can stop; the future must not wait for it here.
        if (!ended) new std::future<bool>(std::move(unload));
    }
    if (!ended) engine::Log::Error("The script domain did not unload in time and is abandoned.");
    ++state.generation;
    ReleaseAllWrappers(state);
    return ended;
}

int ScriptRuntime::WrapperCount() {
    const std::lock_guard lock(State().wrapperMutex);
    return static_cast<int>(State().live.size());
}

std::int64_t ScriptRuntime::HeapBytes() {
    return State().rootDomain ? mono_gc_get_heap_size() : 0;
}

std::int64_t ScriptRuntime::UsedHeapBytes() {
    return State().rootDomain ? mono_gc_get_used_size() : 0;
}

}  // namespace qv::runtime
