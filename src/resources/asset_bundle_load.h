#pragma once

#include <string>

#include "base/callback.h"
#include "engine/world/routine.h"

namespace qv::engine {
class EngineObject;
class SceneObject;
}  // namespace qv::engine

namespace qv::AssetBundles {

/// Loads assets out of the bundles of `AssetBundleManager`. Each load adds a reference to its bundle. A missing bundle
/// gives null and an error in the log, a missing asset just null.
class QV_SCRIPT AssetBundleLoad {
public:
    AssetBundleLoad() = delete;

    /// The interface template of that name, from the bundle that is named after it.
    static Ref<engine::SceneObject> LoadUIAsset(const std::string& assetName);

    // These two take the whole name of the bundle, such as "chart/icon".
    static Ref<engine::EngineObject> PrestrainLoad(const std::string& bundleName, const std::string& resName);
    static engine::Routine PrestrainLoadAsync(std::string bundleName, std::string resName,
                                              Callback<void(const Ref<engine::EngineObject>&)> completed);
};

}  // namespace qv::AssetBundles
