#include "engine/world/engine_object.h"

#include <algorithm>

#include <fmt/core.h>
#include <malloc.h>

#include "base/numbers.h"
#include "engine/world/log.h"
#include "engine/world/world_state.h"

namespace qv::engine {
namespace {

// The census is a list through the objects themselves. It needs no world, and no destructor that a static's could
// come after.
constinit EngineObject* gNewest = nullptr;
constinit int gLastInstanceId = 0;

int NextInstanceId() {
    do {
        gLastInstanceId = WrappingAdd(gLastInstanceId, 1);
    } while (gLastInstanceId == 0);
    return gLastInstanceId;
}

}  // namespace

EngineObject::EngineObject(std::string_view name) : mName(name), mOlder(gNewest), mInstanceId(NextInstanceId()) {
    if (mOlder) mOlder->mNewer = this;
    gNewest = this;
}

EngineObject::~EngineObject() {
    if (!mDying) LeaveCensus();
}

void EngineObject::Destroy(const Ref<EngineObject>& object, float delay) {
    if (!object) return;
    if (WorldState* world = WorldState::Find()) {
        world->destruction.Schedule(object, delay);
    } else {
        DestroyImmediately(object);
    }
}

void EngineObject::DestroyImmediately(const Ref<EngineObject>& object) {
    // The argument may be a field that the destruction clears.
    const Ref<EngineObject> held = object;
    if (!held || held->mDying) return;
    if (!held->MayBeDestroyed()) return Log::Error(held->ToString() + " goes only with its scene object.");

    held->mDying = true;
    held->LeaveCensus();
    RunLogged([&] { held->Dismantle(); });
    held->MarkDestroyed();
    if (WorldState* world = WorldState::Find()) world->destruction.KeepUntilFrameEnds(held);
}

std::string EngineObject::ClassName() const {
    return FullNameOf(typeid(*this));
}

std::int64_t EngineObject::MemoryBytes() const {
    // The allocator knows the size of the whole object, so no subclass has to state its own.
    return static_cast<std::int64_t>(malloc_usable_size(const_cast<void*>(dynamic_cast<const void*>(this))));
}

std::string EngineObject::ToString() const {
    return fmt::format("{} ({})", Name(), ClassName());
}

void EngineObject::RequireAlive() const {
    if (mDying) throw ObjectDisposedError(ToString() + " has been destroyed.");
}

void EngineObject::LeaveCensus() {
    if (mOlder) mOlder->mNewer = mNewer;
    (mNewer ? mNewer->mOlder : gNewest) = mOlder;
}

std::vector<Ref<EngineObject>> Census::All() {
    std::vector<Ref<EngineObject>> objects;
    for (EngineObject* object = gNewest; object; object = object->mOlder) objects.emplace_back(object);
    std::reverse(objects.begin(), objects.end());
    return objects;
}

std::vector<Ref<EngineObject>> Census::OfKind(ObjectKind kind) {
    std::vector<Ref<EngineObject>> objects = All();
    std::erase_if(objects, [&](const Ref<EngineObject>& object) { return object->CensusKind() != kind; });
    return objects;
}

}  // namespace qv::engine
