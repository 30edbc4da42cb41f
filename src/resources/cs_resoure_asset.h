#pragma once

#include <cstdint>
#include <string>

#include "base/event.h"
#include "base/type.h"
#include "engine/world/engine_object.h"
#include "resources/loadable.h"

namespace qv {

class CSResource;

namespace engine {
class AssetRequest;
}

/// One named asset of an atlas file, such as one direction of an avatar's motion, shared by all who ask for it. It
/// holds one reference to the file, whose name is its `FileName`.
class QV_SCRIPT CSResoureAsset final : public Loadable {
public:
    using Handler = Callback<void(const Ref<CSResoureAsset>&)>;

    /// How many assets are read at once; the rest wait in request order.
    static constexpr int kMaxLoadingAssets = 50;

    /// Adds a reference to the asset `assetName` of the file `name`, and starts loading it if it is new. Never null.
    /// `completed` runs in a later pump, also if the asset is done already or fails. `key` changes nothing.
    static Ref<CSResoureAsset> LoadAsync(const std::string& assetName, const std::string& name, int _resType,
                                         const Handler& completed = {}, bool relate = false, std::int64_t key = 0);
    /// Gives up one reference, if there is such an asset: of the first kind that has one, when several kinds have a
    /// file of that name.
    static void DestroyResourceAsset(const std::string& assetName, const std::string& bundleName);
    /// Gives up one reference to the asset of the file of that kind, if there is one.
    static void DestroyResourceAsset(const std::string& assetName, const std::string& bundleName, int resType);
    /// Steps the assets that are loading and unloads those without a reference. It is part of the pump.
    static void UpdateAssets();

    QV_NATIVE CSResoureAsset(std::string assetName, std::string bundleName, int resType);

    QV_PROPERTY const std::string& AssetName() const { return mAssetName; }
    /// The `ResourceType` of its file.
    QV_PROPERTY int ResType() const { return mResType; }
    /// Null until it is loaded, after a failure, and once it is unloaded.
    QV_PROPERTY const Ref<engine::EngineObject>& asset() const { return mAsset; }

    /// `asset` if it is of that type, else null.
    QV_GENERIC Ref<engine::EngineObject> Get(const Type& type) const;
    template <class T>
    Ref<T> Get() const {
        return mAsset ? As<T>(mAsset) : nullptr;
    }

    void Load() override;

private:
    void OnLoad() override;
    void OnUpdate() override;
    void OnComplete() override;
    void OnUnload() override;
    void OnUnused() override;

    void PollFile();
    void PollAsset();
    void LeaveCache();

    std::string mAssetName;
    int mResType;
    Ref<CSResource> mFile;
    Ref<engine::AssetRequest> mRequest;
    Ref<engine::EngineObject> mAsset;
    Event<const Ref<CSResoureAsset>&> mCompleted;
};

}  // namespace qv
