#pragma once

#include "resources/local_asset.h"

namespace qv {

class Download;

/// A listed file that is not on the disk: it is fetched, and then read like any other. It keeps its place in the pump
/// all the while.
class QV_SCRIPT DownloadAsset final : public LocalAsset {
private:
    void OnLoad() override;
    void OnUpdate() override;
    void OnUnload() override;

    void OnDownLoaded(const Download& job);

    Ref<Download> mDownload;
};

}  // namespace qv
