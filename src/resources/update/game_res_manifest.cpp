/*
 * Loads a list of names together with the stored progress through it. The asset reads the progress
 * first and ends there if it is marked complete; otherwise it downloads the list, unless a copy is
 * cached, and parses it. ReadProgress and ReadList must work out the same cache path, because the
 * second reads what the first found or requested.
 */
#include "resources/update/game_res_manifest.h"

#include "base/file.h"
#include "base/json.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/unicode.h"
#include "engine/net/http_request.h"
#include "resources/update/stored_files.h"
#include "resources/update/versions.h"

namespace qv {

// For example, "back.json" gives "back.version".
std::string GameResManifest::GetVersionFile(std::string_view file) {
    return ReplaceAll(file, ".json", ".version");
}

bool GameResManifest::Load(const std::string& path) {
    const Ref<Json> json = TryReadJson(path);
    if (!json || !json->IsArray()) return false;
    // Cleared only after the new content has proved to be an array, so a failed load keeps the
    // earlier rows.
    rows.clear();
    for (const Ref<Json>& item : json->Items()) rows.push_back(item->ToString());
    return true;
}

GameManifestVersion GameManifestVersion::Load(const std::string& path) {
    const Ref<Json> json = TryReadJson(path);
    const auto complete = json ? json->FindText("DownComplete") : std::nullopt;
    const auto count = json ? json->FindText("DownCount") : std::nullopt;
    // Progress counts only with both fields. The path is kept even without them, so that Save
    // still knows where to write.
    if (!complete || !count) return {.path = path};
    // A count of "-5" or "abc" becomes 0, which starts the list from its beginning.
    return {.path = path, .downComplete = *complete == "1", .count = std::max(TryParse<int>(*count).value_or(0), 0)};
}

// Stored files have the byte-order mark, and both values as texts.
void GameManifestVersion::Save(bool isComplete, int downCount) const {
    const Ref<Json> json = Json::NewObject();
    // Completion is sticky: saving with false does not undo a loaded mark.
    json->Set("DownComplete", downComplete || isComplete ? "1" : "0");
    // The loaded count is not changed by saving, so the caller passes its run's total and not the
    // increase since the last save. With 60 loaded, passing 30 and later 60 stores "90" and then
    // "120".
    json->Set("DownCount", std::to_string(WrappingAdd(count, downCount)));
    ReplaceFileIfPossible(path, std::string(kByteOrderMark) + json->Serialize());
}

Ref<GameResManifestAsset> GameResManifestAsset::LoadAsync(std::string_view name) {
    auto item = New<GameResManifestAsset>(name);
    item->Load();
    return item;
}

void GameResManifestAsset::Begin() {
    Path = Versions::GetDownloadURL(Name());
    status = LoadableStatus::CheckVersion;
}

void GameResManifestAsset::Step() {
    // A call handles one state; the state it sets is acted on by the next call.
    if (status == LoadableStatus::CheckVersion) {
        ReadProgress();
    } else if (status == LoadableStatus::Downloading) {
        if (PollRequest()) status = LoadableStatus::Loading;
    } else if (status == LoadableStatus::Loading) {
        ReadList();
    }
}

void GameResManifestAsset::ReadProgress() {
    mAssetVersion = GameManifestVersion::Load(Versions::GetDownloadDataPath(GameResManifest::GetVersionFile(Name())));
    if (mAssetVersion.downComplete) return Finish();

    const std::string cached = Versions::GetTemporaryPath(Name());
    if (FileExists(cached)) {
        status = LoadableStatus::Loading;
    } else {
        DownloadAsync(engine::HttpRequest::Get(Path), cached);
        status = LoadableStatus::Downloading;
    }
}

void GameResManifestAsset::ReadList() {
    const std::string cached = Versions::GetTemporaryPath(Name());
    if (!mAsset.Load(cached)) return Reject(cached, "is not a list of names");
    Finish();
}

}  // namespace qv
