/*
 * Shares one CSResource among all requests for the same relative path and unloads it some time
 * after its last reference has gone. LoadAsync finds or makes the file and starts it; the reader
 * hands its result to an OnLoaded, and OnComplete then tells the manager and runs the callbacks.
 * OnUnused puts a file that nobody holds into gUnused, from which UpdateAssets unloads it unless
 * it has been taken up again.
 */
#include "resources/cs_resource.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "base/file.h"
#include "engine/assets/bundle.h"
#include "engine/assets/template.h"
#include "engine/world/application.h"
#include "engine/world/time.h"
#include "resources/cs_resource_manager.h"
#include "resources/download_asset.h"
#include "resources/update/versions.h"
#include "resources/updater.h"

namespace qv {
namespace {

constexpr float kAtlasGraceSeconds = 30;

std::unordered_map<std::string, Ref<CSResource>> gFilesByRelativePath;
std::vector<Ref<CSResource>> gUnused;
void ForgetFiles() {
    gFilesByRelativePath.clear();
    gUnused.clear();
}

/// The world's end destroys every loaded asset: a file kept past it would report an asset that is gone, to whatever
/// world asks next.
void ForgetFilesOnQuitting() {
    if (!engine::Application::onQuitting.Contains(&ForgetFiles)) engine::Application::onQuitting += &ForgetFiles;
}

// Stamps and checks of unLoadTime both come through here, so that they are measured on the same
// clock.
float UpdaterClock() {
    const Ref<Updater> updater = Updater::Instance();
    return updater ? updater->time : engine::Time::RealNow();
}

Ref<CSResource> MakeReader(const std::string& relatePath, const std::string& path) {
    if (path.empty()) return nullptr;
    // A file on disk wins; the resource list is consulted only when there is none, to decide
    // whether it can be downloaded.
    if (FileExists(path)) return New<LocalAsset>();
    if (Versions::ContainsResource(relatePath)) return New<DownloadAsset>();
    return nullptr;
}

Ref<CSResource> FindOrMake(const std::string& name, const std::string& relatePath, int resType, std::string path) {
    // A known file is returned as it is: the name, kind and path of a later request are ignored.
    if (const auto found = gFilesByRelativePath.find(relatePath); found != gFilesByRelativePath.end()) {
        return found->second;
    }
    if (path.empty()) path = Versions::RelateGetPath(relatePath);
    Ref<CSResource> file = MakeReader(relatePath, path);
    if (!file) return nullptr;
    ForgetFilesOnQuitting();

    file->Path = std::move(path);
    file->FileName = name;
    file->relatePath = relatePath;
    file->resType = resType;
    file->isRaw = Versions::IsRaw(resType);
    gFilesByRelativePath.emplace(relatePath, file);
    return file;
}

}  // namespace

Ref<CSResource> CSResource::LoadAsync(const std::string& name, const std::string& relatePath, int resType,
                                      std::string path, const Handler& completed) {
    Ref<CSResource> file = FindOrMake(name, relatePath, resType, std::move(path));
    if (!file) return nullptr;
    // Added before the load starts, so that a read which completes within Load still finds it.
    if (completed) file->onLoaded->AddFrontCallBack(completed);
    file->Load();
    return file;
}

void CSResource::UpdateAssets() {
    // Taken out first: an unload destroys objects, whose components may release further files.
    std::vector<Ref<CSResource>> due;
    std::erase_if(gUnused, [&](const Ref<CSResource>& file) {
        const bool wantedAgain = file->Count > 0;
        // A file that is still loading, or an atlas within its grace period, stays in the list for
        // a later pass.
        if (!wantedAgain && !(file->IsDone() && file->IsUnload())) return false;
        file->mAwaitsUnload = false;
        if (!wantedAgain) due.push_back(file);
        return true;
    });
    for (const Ref<CSResource>& file : due) {
        // Checked again, since unloading an earlier file may have led to a new reference to this
        // one.
        if (file->Count == 0) file->Unload();
    }
}

Ref<engine::EngineObject> CSResource::Get(const Type& type) const {
    return MirrorObj && type.IsInstance(*MirrorObj) ? MirrorObj : nullptr;
}

Ref<engine::EngineObject> CSResource::GetObjInst() const {
    return MirrorObj ? engine::Template::CloneAsset(*MirrorObj) : nullptr;
}

void CSResource::OnLoaded(const Ref<engine::EngineObject>& asset) {
    MirrorObj = asset;
    FinishRead(asset != nullptr);
}

void CSResource::OnLoaded(const Ref<Bytes>& bytes) {
    MirroyBytes = bytes;
    FinishRead(bytes != nullptr);
}

void CSResource::OnLoaded() {
    FinishRead(assetBundle != nullptr);
}

void CSResource::FinishRead(bool hasResult) {
    Finish(hasResult ? "" : "asset == null    path:" + Path);
}

bool CSResource::IsUnload() const {
    // An atlas released at 100 seconds is kept at 130 and may go just after; a file without a
    // stamp may go at once.
    return unLoadTime == 0 || UpdaterClock() - unLoadTime > kAtlasGraceSeconds;
}

void CSResource::OnComplete() {
    // Everyone gave the file up while it loaded, so it does not enter the manager's table.
    if (Count == 0) return;
    // Comes before the callbacks, so that they already find the file among the loaded ones.
    if (const Ref<CSResourceManager> manager = CSResourceManager::Instance()) manager->wwwLoaded(*this);
    onLoaded->CallBack(this);
    onLoaded->Clear();
}

void CSResource::OnUnload() {
    const auto found = gFilesByRelativePath.find(relatePath);
    // The path may belong to a newer file by now, whose entry must stay.
    if (found != gFilesByRelativePath.end() && found->second == this) gFilesByRelativePath.erase(found);
}

void CSResource::OnUnused() {
    ReleaseCallBack();
    if (!IsCanBeDelete) return;
    if (status == LoadableStatus::Success && Versions::IsNotGetAllAssetNames(resType)) unLoadTime = UpdaterClock();
    // The flag keeps the list free of duplicates: a file released, taken up and released again
    // between two passes has one entry.
    if (!std::exchange(mAwaitsUnload, true)) gUnused.emplace_back(this);
}

}  // namespace qv
