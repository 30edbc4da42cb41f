#pragma once

#include "resources/cs_resource.h"

namespace qv {

namespace engine {
class AssetRequest;
class BundleRequest;
}  // namespace engine

/// Reads a file that is on the disk: a raw one at once, a bundle and then its first asset in the background.
class QV_SCRIPT LocalAsset : public CSResource {
protected:
    void OnLoad() override;
    void OnUpdate() override;
    void OnUnload() override;

private:
    void ReadBytes();
    void PollBundle();
    void PollAsset();

    Ref<engine::BundleRequest> mBundleRequest;
    Ref<engine::AssetRequest> mAssetRequest;
};

}  // namespace qv
