#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include "base/object.h"

namespace qv {
struct ClassInfo;
}

namespace qv::runtime {
struct AdaptorInfo;
struct RecordInfo;
}  // namespace qv::runtime

// What the runtime's files share: the process's runtime and the running domain. Private to src/runtime.
namespace qv::runtime {

class ScriptAssembly;
class ScriptType;

struct RuntimeState {
    struct Release {
        Object* object;
        std::uint32_t link;
    };

    MonoDomain* rootDomain = nullptr;
    MonoDomain* domain = nullptr;
    MonoImage* coreImage = nullptr;
    int generation = 0;
    std::vector<std::unique_ptr<ScriptAssembly>> assemblies;

    MonoClass* nativeObjectClass = nullptr;
    MonoClass* nativeCallbackClass = nullptr;
    MonoClass* nativeRoutineClass = nullptr;
    int nativeObjectOffset = 0;
    int linkOffset = 0;
    MonoMethod* collect = nullptr;
    MonoMethod* makeError = nullptr;
    MonoMethod* kindOfError = nullptr;
    MonoMethod* argumentOfError = nullptr;
    MonoMethod* describeError = nullptr;
    MonoMethod* stackOfError = nullptr;

    // The wrapper class of each bound class, and the types of script classes, in this domain.
    std::unordered_map<const ClassInfo*, MonoClass*> classes;
    // The adaptor of each bound class that scripts may extend, and the domains for which that and the wrapper classes
    // of all bound classes were registered.
    std::mutex adaptorMutex;
    std::unordered_map<MonoClass*, const AdaptorInfo*> adaptors;
    int adaptorsGeneration = 0;
    int bindingsGeneration = 0;

    std::mutex scriptTypeMutex;
    std::unordered_map<MonoClass*, Ref<ScriptType>> scriptTypes;
    // The C# struct of each bound record, both ways; the second is complete once `allRecordClasses` is set. Script
    // threads box records too.
    std::mutex recordMutex;
    std::unordered_map<const RecordInfo*, MonoClass*> recordClasses;
    std::unordered_map<MonoClass*, const RecordInfo*> recordsByClass;
    bool allRecordClasses = false;

    // Each wrapper's link, and the object on which it owns a count. Script threads make wrappers too.
    std::mutex wrapperMutex;
    std::unordered_map<std::uint32_t, Object*> live;

    // Filled by finalizers, emptied by the main thread.
    std::mutex releaseMutex;
    std::vector<Release> releases;

    std::atomic<int> attachedThreads{0};
};

RuntimeState& State();

}  // namespace qv::runtime
