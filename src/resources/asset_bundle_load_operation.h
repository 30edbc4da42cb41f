#pragma once

#include "base/type.h"
#include "engine/world/engine_object.h"
#include "engine/world/wait.h"

// Loads that a script's routine can wait for. The bundle manager itself uses routines.
namespace qv::AssetBundles {

class QV_SCRIPT AssetBundleLoadOperation : public engine::Waitable {
public:
    /// Says whether it needs another step.
    virtual bool Update() = 0;
};

class QV_SCRIPT AssetBundleLoadAssetOperation : public AssetBundleLoadOperation {
public:
    /// The asset if it is of that type, else null.
    QV_GENERIC virtual Ref<engine::EngineObject> GetAsset(const Type& type) const = 0;
};

/// The load of an asset that is there already.
class QV_SCRIPT AssetBundleLoadAssetOperationSimulation final : public AssetBundleLoadAssetOperation {
public:
    explicit AssetBundleLoadAssetOperationSimulation(Ref<engine::EngineObject> simulatedObject)
        : mAsset(std::move(simulatedObject)) {}

    bool Update() override { return false; }
    QV_PROPERTY bool IsDone() const override { return true; }
    QV_GENERIC Ref<engine::EngineObject> GetAsset(const Type& type) const override {
        return mAsset && type.IsInstance(*mAsset) ? mAsset : nullptr;
    }

private:
    Ref<engine::EngineObject> mAsset;
};

}  // namespace qv::AssetBundles
