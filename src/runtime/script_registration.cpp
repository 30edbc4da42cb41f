/*
 * Matches native class descriptions with Mono classes of the core assembly, once per domain
 * generation. RegisterAdaptors fills the table that AdaptorOf searches, and StartBindings fills
 * the one of wrapper classes. Both record the generation only after the last class is found, so a
 * call that threw is followed by a fresh attempt.
 */
#include "runtime/script_registration.h"

#include <fmt/format.h>

#include "base/type_registry.h"
#include "runtime/runtime_state.h"
#include "runtime/script_adaptor.h"
#include "runtime/script_runtime_detail.h"

namespace qv::runtime {
namespace {

void RequireDomain() {
    if (!State().domain) throw InvalidOperationError("No script domain is running.");
}

}  // namespace

std::vector<std::string> RegisterAdaptors() {
    RequireDomain();
    RuntimeState& state = State();
    std::vector<std::string> names;
    const std::vector<const AdaptorInfo*> adaptors = Adaptors();
    if (state.adaptorsGeneration != state.generation) {
        // Built aside and moved in when complete, so a missing class leaves the current table as
        // it was.
        std::unordered_map<MonoClass*, const AdaptorInfo*> byClass;
        for (const AdaptorInfo* adaptor : adaptors) {
            MonoClass* bound = ClassByName(state.coreImage, adaptor->boundClass);
            if (!bound) {
                throw InvalidDataError(
                    fmt::format("The core assembly has no class {}, which scripts may extend.", adaptor->boundClass));
            }
            byClass.emplace(bound, adaptor);
        }
        // Taken only for the swap, so the class look-ups run outside the lock.
        const std::lock_guard lock(state.adaptorMutex);
        state.adaptors = std::move(byClass);
        state.adaptorsGeneration = state.generation;
    }
    // The names are given on repeated calls too, when the table is already current.
    names.reserve(adaptors.size());
    for (const AdaptorInfo* adaptor : adaptors) names.emplace_back(adaptor->adaptorName);
    return names;
}

const AdaptorInfo* AdaptorOf(MonoClass* bound) {
    RuntimeState& state = State();
    // Must come before the lock below, because RegisterAdaptors takes the same mutex.
    if (state.adaptorsGeneration != state.generation) RegisterAdaptors();
    const std::lock_guard lock(state.adaptorMutex);
    const auto found = state.adaptors.find(bound);
    return found == state.adaptors.end() ? nullptr : found->second;
}

void StartBindings() {
    RequireDomain();
    RuntimeState& state = State();
    if (state.bindingsGeneration == state.generation) return;
    for (const ClassInfo* info : TypeRegistry::All()) {
        // Classes already in the table are kept, so a repeated call after an error looks up only
        // the rest.
        if (!info->scripted || state.classes.contains(info)) continue;
        MonoClass* type = ClassByName(state.coreImage, info->name);
        if (!type) throw InvalidDataError(fmt::format("The core assembly has no class {}.", info->name));
        state.classes.emplace(info, type);
    }
    state.bindingsGeneration = state.generation;
}

}  // namespace qv::runtime
