#pragma once

#include <string>

#include "base/object.h"
#include "engine/world/routine.h"

namespace qv::engine {
class Bundle;
class DependencyManifest;
class EngineObject;
}  // namespace qv::engine

namespace qv::AssetBundles {

/// An open interface bundle, and how many loads hold it open.
class QV_SCRIPT LoadedAssetBundle final : public Object {
public:
    explicit LoadedAssetBundle(Ref<engine::Bundle> assetBundle, Ref<engine::EngineObject> loadedAsset = nullptr)
        : m_AssetBundle(std::move(assetBundle)), asset(std::move(loadedAsset)) {}

    Ref<engine::Bundle> m_AssetBundle;
    int m_ReferencedCount = 1;
    Ref<engine::EngineObject> asset;
};

/// Opens the bundles of the platform folder, which hold the interface templates, fonts and atlases, each with those
/// that it depends on. A scene change closes none of them. `AssetBundleLoad` is the front end.
class QV_SCRIPT AssetBundleManager {
public:
    AssetBundleManager() = delete;

    /// Reads the platform's dependency manifest. Until that has succeeded, every load gives nothing.
    static void InitializeMaifest();
    QV_PROPERTY static Ref<engine::DependencyManifest> AssetBundleManifestObject();
    QV_PROPERTY static void AssetBundleManifestObject(const Ref<engine::DependencyManifest>& manifest);

    /// Adds a reference to the bundle and to each of its dependencies. Null if the bundle did not open.
    static Ref<LoadedAssetBundle> LoadUIAsset(const std::string& assetBundleName);
    /// The same in the background, except that an unload does not give the dependencies' references back.
    static engine::Routine LoadUIAssetToAsync(std::string assetBundleName);

    /// Null unless the bundle is open.
    static Ref<LoadedAssetBundle> GetLoadedAssetBundle(const std::string& assetBundleName);
    /// `error` is always empty.
    static Ref<LoadedAssetBundle> GetLoadedAssetBundle(const std::string& assetBundleName, Out<std::string> error);

    /// Takes the name of a template or of an instance of it, and gives up one reference to its bundle. The last one
    /// destroys all that was loaded from it. Only the first unload after a load also releases the dependencies.
    static void UnloadAssetBundle(const std::string& assetBundleName);
    /// Closes every bundle, the manifest's too.
    static void UnloadAllAssetBundle();

    /// Empty before `InitializeMaifest`, and for a name that leads out of the platform folder.
    static std::string GetAssetBundlePath(const std::string& assetBundleName);
    static std::string GetWebAssetBundlePath(const std::string& assetBundleName);

    /// "UIBag" lies in "ui/uibag".
    QV_NATIVE static std::string BundleOfTemplate(std::string_view templateName);
};

}  // namespace qv::AssetBundles
