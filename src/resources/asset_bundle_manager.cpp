/*
 * Keeps a table of open bundles by name, each with a count of the loads that hold it. A load asks
 * the manifest for the dependencies, then acquires every bundle: one in the table gains a
 * reference, another is opened and entered with a count of one. An unload takes the same steps
 * back and closes a bundle when its count runs out. InitializeMaifest has to come first, because
 * it sets the folder that paths are built from and the manifest that loads consult.
 */
#include "resources/asset_bundle_manager.h"

#include <unordered_map>
#include <vector>

#include "base/path.h"
#include "base/text.h"
#include "core/cs_misc.h"
#include "core/px_out.h"
#include "engine/assets/bundle.h"
#include "engine/assets/dependency_manifest.h"
#include "engine/net/url.h"
#include "engine/world/application.h"
#include "engine/world/log.h"

namespace qv::AssetBundles {
namespace {

std::string gPlatformFolder;
Ref<engine::Bundle> gManifestBundle;
Ref<engine::DependencyManifest> gManifest;
std::unordered_map<std::string, Ref<LoadedAssetBundle>> gOpenBundles;
// The dependencies that LoadUIAsset acquired, by the bundle they were acquired for.
// UnloadAssetBundle takes the entry out when it releases them.
std::unordered_map<std::string, std::vector<std::string>> gHeldDependencies;

void Close(const Ref<engine::Bundle>& bundle) {
    if (bundle) bundle->Unload(true);
}

/// False if the bundle is not open.
bool AddReference(const std::string& name) {
    const Ref<LoadedAssetBundle> open = AssetBundleManager::GetLoadedAssetBundle(name);
    if (open) ++open->m_ReferencedCount;
    return open != nullptr;
}

// Adds no reference, since a new LoadedAssetBundle already counts the load that opened it. A
// bundle that failed to open is not entered, so the next load of that name tries again.
void Enter(const std::string& name, const Ref<engine::Bundle>& bundle) {
    if (bundle) gOpenBundles.emplace(name, New<LoadedAssetBundle>(bundle));
}

void Acquire(const std::string& name) {
    if (!AddReference(name)) Enter(name, engine::Bundle::Open(AssetBundleManager::GetAssetBundlePath(name)));
}

engine::Routine AcquireAsync(std::string name) {
    if (AddReference(name)) co_return;
    const auto request = engine::Bundle::OpenAsync(AssetBundleManager::GetAssetBundlePath(name));
    co_await request;

    // Another load may have opened it meanwhile.
    if (AddReference(name)) {
        // The table keeps the bundle that got there first, now with this load's reference, and the
        // second one is closed.
        Close(request->Result());
    } else {
        Enter(name, request->Result());
    }
}

void Release(const std::string& name) {
    const Ref<LoadedAssetBundle> open = AssetBundleManager::GetLoadedAssetBundle(name);
    // With a count of 2 this leaves 1 and returns; with a count of 1 it leaves 0 and goes on to
    // close the bundle.
    if (!open || open->m_ReferencedCount-- > 1) return;
    // Out of the table before it closes, so that no lookup can return a bundle that is being
    // unloaded.
    gOpenBundles.erase(name);
    Close(open->m_AssetBundle);
}

}  // namespace

void AssetBundleManager::InitializeMaifest() {
    const std::string platform = CSMisc::GetPlatformName();
    gPlatformFolder = JoinConfined(engine::Application::PersistentFolder(), platform).value_or("");
    // GetAssetBundlePath reads gPlatformFolder, so the folder must be set by now. The manifest's
    // bundle bears the platform's name inside the folder of that same name.
    gManifestBundle = engine::Bundle::Open(GetAssetBundlePath(platform));
    if (!gManifestBundle) return;
    gManifest = gManifestBundle->Load<engine::DependencyManifest>(engine::DependencyManifest::kAssetName);
}

Ref<engine::DependencyManifest> AssetBundleManager::AssetBundleManifestObject() {
    return gManifest;
}

void AssetBundleManager::AssetBundleManifestObject(const Ref<engine::DependencyManifest>& manifest) {
    gManifest = manifest;
}

Ref<LoadedAssetBundle> AssetBundleManager::LoadUIAsset(const std::string& assetBundleName) {
    if (!gManifest) return nullptr;
    const std::vector<std::string> dependencies = gManifest->AllDependencies(assetBundleName);
    Acquire(assetBundleName);
    // A repeated load leaves the list that is already there, so one list stands for the bundle
    // however often it is loaded.
    gHeldDependencies.try_emplace(assetBundleName, dependencies);
    for (const std::string& dependency : dependencies) Acquire(dependency);
    return GetLoadedAssetBundle(assetBundleName);
}

engine::Routine AssetBundleManager::LoadUIAssetToAsync(std::string assetBundleName) {
    if (!gManifest) co_return;
    const std::vector<std::string> dependencies = gManifest->AllDependencies(assetBundleName);
    // One at a time, and before the bundle itself, so the dependencies have been dealt with when
    // it opens.
    for (const std::string& dependency : dependencies) co_await AcquireAsync(dependency);
    co_await AcquireAsync(assetBundleName);
}

Ref<LoadedAssetBundle> AssetBundleManager::GetLoadedAssetBundle(const std::string& assetBundleName) {
    const auto found = gOpenBundles.find(assetBundleName);
    return found == gOpenBundles.end() ? nullptr : found->second;
}

Ref<LoadedAssetBundle> AssetBundleManager::GetLoadedAssetBundle(const std::string& assetBundleName,
                                                                Out<std::string> error) {
    error->clear();
    return GetLoadedAssetBundle(assetBundleName);
}

void AssetBundleManager::UnloadAssetBundle(const std::string& assetBundleName) {
    if (assetBundleName.empty()) return engine::Log::Error("assetBundleName == null");

    // "UIBag(Clone)" becomes "UIBag" and then "ui/uibag", the name under which LoadUIAsset entered
    // it.
    const std::string name = BundleOfTemplate(ReplaceAll(assetBundleName, "(Clone)", ""));
    Release(name);
    if (const auto held = gHeldDependencies.extract(name)) {
        for (const std::string& dependency : held.mapped()) Release(dependency);
    }
}

void AssetBundleManager::UnloadAllAssetBundle() {
    gHeldDependencies.clear();
    // The table is emptied before the first bundle closes, so a lookup made during the closing
    // finds nothing.
    for (const auto& entry : std::exchange(gOpenBundles, {})) Close(entry.second->m_AssetBundle);
    gManifest = nullptr;
    Close(std::exchange(gManifestBundle, nullptr));
}

std::string AssetBundleManager::GetAssetBundlePath(const std::string& assetBundleName) {
    return JoinConfined(gPlatformFolder, assetBundleName).value_or("");
}

std::string AssetBundleManager::GetWebAssetBundlePath(const std::string& assetBundleName) {
    return PXOut::URL_mServerResURL + "Android/" + engine::EscapeUrlPath(assetBundleName);
}

std::string AssetBundleManager::BundleOfTemplate(std::string_view templateName) {
    return "ui/" + ToLower(templateName);
}

}  // namespace qv::AssetBundles
