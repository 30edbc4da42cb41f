/*
 * Keeps the reference count and status of a loading item and drives the one pump that all items
 * share. `Load` queues an item, `UpdateAll` steps the pump and then the two resource classes, and
 * `Finish` or `Unload` sets a status that counts as done.
 */
#include "resources/loadable.h"

#include "engine/world/application.h"
#include "resources/cs_resource.h"
#include "resources/cs_resoure_asset.h"
#include "resources/load_pump.h"

namespace qv {
namespace {

LoadPump gPump(Loadable::kMaxLoading);

/// The world's end stops whatever it was loading: nothing steps those loads again, and they would hold the places of
/// the next world's.
void ForgetLoads() {
    gPump = LoadPump(Loadable::kMaxLoading);
}

}  // namespace

void Loadable::UpdateAll() {
    gPump.Run();
    CSResoureAsset::UpdateAssets();
    CSResource::UpdateAssets();
}

bool Loadable::IsDone() const {
    return status == LoadableStatus::Success || status == LoadableStatus::Failed || status == LoadableStatus::UnLoaded;
}

void Loadable::Load() {
    // Each load passes here, so the check keeps the handler from being added twice.
    if (!engine::Application::onQuitting.Contains(&ForgetLoads)) engine::Application::onQuitting += &ForgetLoads;
    ++Count;
    gPump.Request(*this);
}

void Loadable::Finish(std::string_view reason) {
    status = reason.empty() ? LoadableStatus::Success : LoadableStatus::Failed;
    error = reason.empty() ? std::nullopt : std::optional<std::string>(reason);
}

void Loadable::Release() {
    if (Count == 0 || --Count > 0) return;
    // Keeps the object alive should `OnUnused` drop the last outside reference to it.
    const Ref<Loadable> self = this;
    OnUnused();
}

void Loadable::Unload() {
    if (status == LoadableStatus::UnLoaded) return;
    const Ref<Loadable> self = this;
    // Set before the callback, so an `Unload` from within it returns at once.
    status = LoadableStatus::UnLoaded;
    OnUnload();
}

void Loadable::LoadRes() {
    // An item unloaded while it waited must not start again.
    if (status != LoadableStatus::PreLoading) return;
    status = LoadableStatus::Loading;
    OnLoad();
}

}  // namespace qv
