#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "resources/update/list_asset.h"

namespace qv {

/// The server's list of files to fetch in the background.
struct GameResManifest {
    /// The name of the progress file that goes with a list file.
    static std::string GetVersionFile(std::string_view file);

    /// False, and no change, unless the file holds a JSON array.
    bool Load(const std::string& path);

    /// Relative names, in download order.
    std::vector<std::string> rows;
};

/// How far the background download had got when its progress file was read.
struct GameManifestVersion {
    /// A missing or damaged file stands for no progress.
    static GameManifestVersion Load(const std::string& path);
    /// Records that `downCount` further entries have been taken. A failure only costs the next run some checks.
    void Save(bool isComplete, int downCount) const;

    std::string path;
    bool downComplete = false;
    /// The index in the list from which to go on.
    int count = 0;
};

/// Reads the progress file and, unless that says complete, the background list. A cached list is used as it is.
class GameResManifestAsset final : public ListAsset {
public:
    static Ref<GameResManifestAsset> LoadAsync(std::string_view name);

    explicit GameResManifestAsset(std::string_view name) : ListAsset(name) {}

    const GameResManifest& asset() const { return mAsset; }
    const GameManifestVersion& assetVersion() const { return mAssetVersion; }

private:
    void Begin() override;
    void Step() override;

    void ReadProgress();
    void ReadList();

    GameResManifest mAsset;
    GameManifestVersion mAssetVersion;
};

}  // namespace qv
