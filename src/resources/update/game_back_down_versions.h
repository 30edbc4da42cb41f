#pragma once

#include <cstdint>
#include <deque>

#include "resources/update/operation.h"

namespace qv {

namespace TABLE {
class RESOURCELIST;
}

class Download;
class GameResManifestAsset;

/// Fetches the missing files of the server's background list, one at a time, and remembers from run to run how far it
/// got. A file that fails is left to come on demand.
class QV_SCRIPT GameBackDownVersions final : public Operation {
public:
    enum class UpdateState { Check = 0, Down = 1, Finish = 2 };

    QV_PROPERTY UpdateState updateState() const { return mUpdateState; }
    /// The bytes of the entries that have not been taken yet.
    QV_PROPERTY std::int64_t GetDownSize() const;

    /// Saves the progress, once the list has been read.
    void Override(bool isComplete);
    void Dispose();

private:
    void OnStart() override;
    void OnUpdate() override;

    void Check();
    void CollectRows();
    void StartNextDownload();

    Ref<GameResManifestAsset> mAssets;
    UpdateState mUpdateState = UpdateState::Check;
    std::deque<Ref<TABLE::RESOURCELIST>> mToDownload;
    Ref<Download> mDownload;
    int mDownCount = 0;  // The entries taken in this run.
};

}  // namespace qv
