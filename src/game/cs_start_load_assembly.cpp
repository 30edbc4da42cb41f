/*
 * Starts the client from the first scene and reads a text asset of the start-up bundle into
 * memory. Creating the component runs `StartGame`, which attaches two components by class name.
 * Separately, the shared `ResourceLoadManager` opens its bundle in the first `GetResource`, keeps
 * it for later calls and leaves the bytes in `res` for the caller to take before `UnLoad`.
 */
#include "game/cs_start_load_assembly.h"

#include <memory>
#include <utility>

#include <fmt/format.h>

#include "base/file.h"
#include "base/type_registry.h"
#include "core/settings.h"
#include "engine/assets/bundle.h"
#include "engine/assets/text_asset.h"
#include "engine/world/application.h"
#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "resources/update/start_up_digest.h"

namespace qv {
namespace {

std::unique_ptr<ResourceLoadManager>& TheLoader() {
    static std::unique_ptr<ResourceLoadManager> loader;
    return loader;
}

// The class is looked up by its registered name, so this code needs no header of it. An unknown
// name raises instead of being skipped.
void Attach(engine::SceneObject& object, std::string_view className) {
    const ClassInfo* info = TypeRegistry::Find(className);
    if (!info) throw InvalidOperationError(fmt::format("The program has no component {}.", className));
    object.AttachComponent(info->GetType());
}

}  // namespace

CSStartLoadAssembly::CSStartLoadAssembly()
    : IsDebugLog(Settings::Current().debugLog),
      IsLoadLocalRes(Settings::Current().loadLocalRes),
      IsDebugPanelLog(Settings::Current().debugPanelLog) {}

void CSStartLoadAssembly::OnCreated() {
    Sington = this;
    StartGame();
}

void CSStartLoadAssembly::DropReferences() {
    // Clears the reference only while it still points here, so a newer component that has taken
    // the place keeps it.
    if (Sington == this) Sington = nullptr;
}

void CSStartLoadAssembly::StartGame() {
    const Ref<engine::SceneObject> firstState = engine::SceneObject::Find("FirstState");
    const Ref<engine::SceneObject> gameState = engine::SceneObject::Find("GameState");
    // Both objects are checked before either attach, so a missing one leaves the other untouched
    // too.
    if (!firstState || !gameState) {
        engine::Log::Failure(fmt::format("FirstStateObj  == null ?  {}    GameStateObj  == null ?  {}",
                                         firstState ? "False" : "True", gameState ? "False" : "True"));
        return;
    }
    // Each is created inside the attach, so the first state finds no `CSGame` to record it.
    Attach(*firstState, "CSFirstState");
    Attach(*gameState, "CSGame");
}

ResourceLoadManager& ResourceLoadManager::instance() {
    if (!TheLoader()) TheLoader() = std::make_unique<ResourceLoadManager>();
    return *TheLoader();
}

std::string ResourceLoadManager::GetURL(std::string_view dllName) {
    return JoinPath(engine::Application::PersistentFolder() + "/Android/ui/", dllName);
}

engine::Routine ResourceLoadManager::GetResource(std::string name) {
    // The digest check and the opening happen only while no bundle is held. Later calls go
    // straight to the asset.
    if (!mBundle) {
        const std::string path = GetURL(abName);
        if (!FileExists(path)) engine::Log::Failure("启动版本不存在，!!!!!!!!!!!!");
        // Downloaded code runs only as a resource list described it.
        if (const std::optional<std::string> fault = StartUpDigest::FindFault()) {
            engine::Log::Failure(*fault);
            co_return;
        }
        const Ref<engine::BundleRequest> open = engine::Bundle::OpenAsync(path, oC);
        co_await open;
        mBundle = open->Result();
        if (!mBundle) co_return;
    }
    const Ref<engine::AssetRequest> load = mBundle->LoadAsync(name + std::string(endName));
    co_await load;
    const auto text = As<engine::TextAsset>(load->Result());
    const Ref<Bytes> data = text ? text->Data() : nullptr;
    // The length check also guards the exchange below, since `front` and `back` need at least one
    // byte.
    if (!data || data->Length() == 0) co_return;
    res.assign(data->begin(), data->end());
    // Undoes the exchange in the stored asset: 5A 01 02 4D becomes 4D 01 02 5A. A single byte
    // stays as it is.
    std::swap(res.front(), res.back());
}

void ResourceLoadManager::UnLoad() {
    if (mBundle) mBundle->Unload(true);
    // With the reference gone, the next `GetResource` checks and opens the bundle afresh.
    mBundle = nullptr;
    res.clear();
}

void ResourceLoadManager::Destroy() {
    // Unloading comes before the reset, because the loader has no destructor of its own that would
    // unload the bundle.
    if (TheLoader()) TheLoader()->UnLoad();
    TheLoader().reset();
}

}  // namespace qv
