/*
 * Hands out shared files by path and decides when their references are given back. AddQueue looks
 * in the loaded and loading tables and starts a load only if neither has a live file; a file that
 * completes calls wwwLoaded, which moves it from one table to the other. The destroy methods give
 * references back by rules that depend on the file's kind. A scene change releases what belongs to
 * the scene, at once or through mLeftBehind, which OnFrame works off bit by bit. OnFrame also
 * sweeps unused assets when a release has asked for it.
 */
#include "resources/cs_resource_manager.h"

#include <algorithm>
#include <vector>

#include <fmt/core.h>

#include "base/numbers.h"
#include "containers/cs_better_list.h"
#include "core/cs_dynamic_change_setting.h"
#include "core/pools/cs_object_pool_mgr.h"
#include "engine/assets/loaded_assets.h"
#include "engine/assets/template.h"
#include "engine/world/log.h"
#include "engine/world/time.h"
#include "platform/cs_constant_main.h"
#include "resources/asset_bundle_load.h"
#include "resources/update/versions.h"

namespace qv {
namespace {

using Kind = ResourceType;

constexpr int kRationedKinds[] = {Kind::PlayerAtlas, Kind::WeaponAtlas, Kind::MountAtlas, Kind::SkillAtlas};

constexpr int kAtlasReleasesPerSweep = 50;
// At most 20 releases a second, so 100 files left behind take about five seconds or longer.
constexpr float kDelayedDestroyInterval = 0.05f;

bool IsAmong(int resType, std::span<const int> kinds) {
    return std::find(kinds.begin(), kinds.end(), resType) != kinds.end();
}

// A release may leave its entry behind. Once the file has been unloaded, that entry is of no use to anyone.
Ref<CSResource> FindLive(const CSResourceManager::FilesByPath& files, const std::string& path) {
    Ref<CSResource> file = files.GetOrDefault(path);
    return file && file->status != LoadableStatus::UnLoaded ? file : nullptr;
}

// A copy to walk, since a release changes the table.
std::vector<Ref<CSResource>> FilesIn(const CSResourceManager::FilesByPath& files) {
    std::vector<Ref<CSResource>> result;
    result.reserve(files.Count());
    for (const auto& entry : files) {
        if (entry.Value) result.push_back(entry.Value);
    }
    return result;
}

// Tells whether that was the last reference, which the callers take as leave to drop the table
// entry.
bool ReleaseOne(CSResource& file) {
    file.Release();
    return file.Count == 0;
}

}  // namespace

void CSResourceManager::IsChangingScene(bool changing) {
    // Listeners hear only real changes: setting the same value twice calls them once. The field
    // already has its new value when they run.
    if (std::exchange(mIsChangingScene, changing) != changing) onChangeScene(changing);
}

Ref<CSResource> CSResourceManager::AddQueue(const std::string& name, int _resType,
                                            const CSResource::Handler& onLoadCallBack, int /*AssistType*/, bool relate,
                                            std::int64_t /*key*/) {
    // With `relate` the name is a relative path already and is used as it stands; otherwise the
    // kind helps to derive it.
    const std::string relatePath = relate ? name : Versions::GetRelateName(name, _resType);
    const std::string path = Versions::RelateGetPath(relatePath);
    // The file is wanted again, so UpdateDestroyQueue must no longer release it as a leftover of
    // the old scene.
    mLeftBehind->Remove(path);

    Ref<CSResource> file = GetRes(path);
    if (file) {
        file->AddReference();
    } else {
        file = StartLoading(name, relatePath, _resType, path);
    }
    if (!file || !onLoadCallBack) return file;

    if (file->IsDone()) {
        // A finished file has already run its callbacks and cleared them, so a late request has to
        // be answered here.
        onLoadCallBack(file);
    } else {
        // Removing it first keeps a handler from being listed twice: two requests with the same
        // handler add two references but lead to one call.
        file->onLoaded->RemoveCallBack(onLoadCallBack);
        file->onLoaded->AddFrontCallBack(onLoadCallBack);
    }
    return file;
}

Ref<CSResource> CSResourceManager::StartLoading(const std::string& name, const std::string& relatePath, int resType,
                                                const std::string& path) {
    // GetRes found no live file, so whatever is still entered here has been unloaded and must not
    // hide the new one.
    mLoaded->Remove(path);
    Ref<CSResource> file = CSResource::LoadAsync(name, relatePath, resType, path);
    if (!file) {
        ReportMissing(name, relatePath, path);
        return nullptr;
    }
    // Numbers only grow, which lets LoadingInRequestOrder restore the order that the table does
    // not keep.
    file->mRequestNumber = ++mRequestCount;
    mLoading->Set(path, file);
    // Counted from the request on, before the file has arrived.
    CountAtlas(resType, 1);
    return file;
}

// The caller hears nothing more of a request that finds no file, so a misspelt name would leave only a blank screen.
void CSResourceManager::ReportMissing(const std::string& name, const std::string& relatePath, const std::string& path) {
    // Each path is reported once, however often it is asked for.
    if (!mMissingPaths.insert(path).second) return;
    const std::string where = path.empty()
                                  ? "its name leads out of the data folder"
                                  : fmt::format("it is not in {} and the resource list does not name it", path);
    engine::Log::Warning(fmt::format("There is no resource '{}' (asked for as '{}'): {}.", relatePath, name, where));
}

void CSResourceManager::wwwLoaded(CSResource& res) {
    // Entered in one table before it leaves the other, so the manager holds the file throughout
    // and GetRes finds it at every moment.
    mLoaded->Set(res.Path, &res);
    mLoading->Remove(res.Path);
}

Ref<engine::SceneObject> CSResourceManager::loadUIPanel(const std::string& _name,
                                                        const Ref<engine::SceneObject>& parent) {
    const Ref<engine::SceneObject> panel = AssetBundles::AssetBundleLoad::LoadUIAsset(_name);
    if (!panel) return nullptr;
    if (!parent) return engine::Template::Clone(*panel);

    Ref<engine::SceneObject> instance = engine::Template::Clone(*panel, parent->GetTransform());
    if (!instance) return nullptr;  // It has destroyed itself.
    // Whatever placement and layer the template was saved with, the panel sits at its parent's
    // origin, unscaled and in the parent's layer.
    instance->GetTransform()->LocalPosition({0, 0, 0});
    instance->GetTransform()->LocalScale({1, 1, 1});
    instance->Layer(parent->Layer());
    return instance;
}

Ref<CSResource> CSResourceManager::GetRes(const std::string& path) const {
    // A loaded file takes precedence over one that is loading under the same path.
    const Ref<CSResource> loaded = GetLoadedRes(path);
    return loaded ? loaded : GetLoadingRes(path);
}

Ref<CSResource> CSResourceManager::GetLoadedRes(const std::string& path) const {
    return FindLive(*mLoaded, path);
}

Ref<CSResource> CSResourceManager::GetLoadingRes(const std::string& path) const {
    return FindLive(*mLoading, path);
}

// A new list each time, oldest request first; changing it does not affect what is loading.
Ref<CSBetterList<Ref<CSResource>>> CSResourceManager::GetLoadingQueueList() const {
    auto list = New<CSBetterList<Ref<CSResource>>>();
    for (Ref<CSResource>& file : LoadingInRequestOrder()) list->Add(std::move(file));
    return list;
}

std::vector<Ref<CSResource>> CSResourceManager::LoadingInRequestOrder() const {
    std::vector<Ref<CSResource>> files = FilesIn(*mLoading);
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a->mRequestNumber < b->mRequestNumber; });
    return files;
}

void CSResourceManager::AddKeyPath(std::int64_t key, const std::string& path) {
    // The first path entered for a key stays until DestroyAllResource clears the table.
    mPathsByKey.TryAdd(key, path);
}

std::string CSResourceManager::GetKeyPath(std::int64_t key) const {
    return mPathsByKey.GetOrDefault(key);
}

void CSResourceManager::ReleaseCallBack(const std::string& mPath, const CSResource::Handler& onLoadCallBack) {
    if (const Ref<CSResource> file = GetLoadedRes(mPath)) file->onLoaded->RemoveCallBack(onLoadCallBack);
}

void CSResourceManager::DestroyCallBack(const std::string& mPath) {
    if (const Ref<CSResource> file = GetLoadedRes(mPath)) file->ReleaseCallBack();
}

// Answers true even when the file keeps references or may not be deleted. DestroyResourceInternal
// is the one that tells these cases apart.
bool CSResourceManager::DestroyResource(const std::string& path, bool isUnLoadUnUsedAssets, bool isRemoveFromDic,
                                        bool isRemoveCallBack) {
    DestroyResourceInternal(path, isUnLoadUnUsedAssets, isRemoveFromDic, isRemoveCallBack);
    return true;
}

bool CSResourceManager::DestroyResourceInternal(const std::string& path, bool isUnLoadUnUsedAssets,
                                                bool isRemoveFromDic, bool /*isRemoveCallBack*/,
                                                bool isDestroyUnusedUIRes) {
    if (path.empty()) return false;
    // Held to the end, since `path` is often the file's own.
    const Ref<CSResource> loaded = mLoaded->GetOrDefault(path);
    // Only one of the two tables is acted on, and the loaded one comes first.
    const Ref<CSResource> loading = loaded ? nullptr : mLoading->GetOrDefault(path);
    // While references remain, or if the kind's rule forbids deletion, the entry stays and no
    // sweep is requested.
    if (loaded && !ReleaseLoaded(*loaded, isDestroyUnusedUIRes)) return false;
    if (loading && !ReleaseLoading(*loading)) return false;

    if (isRemoveFromDic) mLoaded->Remove(path);
    // Just a request: DetectMemory does the sweep on a later call, so many releases in a row share
    // one.
    IsUnLoadUnUsedAssets = isUnLoadUnUsedAssets;
    return true;
}

bool CSResourceManager::ReleaseLoaded(CSResource& file, bool isDestroyUnusedUIRes) {
    const bool asInterface = isDestroyUnusedUIRes && IsUIResByResType(file.resType);
    if (!(asInterface ? IsCanDeleteUIRes(file) : IsCanDeleteChangeScene(file))) return false;

    // Files that belong to the scene lose all their references together. With a Count of 3, such a
    // file is set to 1 and then released to 0, whereas a file that outlasts scenes, or is released
    // as interface, goes from 3 to 2 and stays.
    const bool takesAll = !asInterface && !OutlastsScene(file);
    if (takesAll && file.Count > 1) file.Count = 1;
    if (!ReleaseOne(file)) return false;
    CountAtlas(file.resType, -1);
    return true;
}

// Dropping the entry does not stop the read itself. When it completes with a Count of 0,
// CSResource::OnComplete returns early, so the file never reaches the loaded table.
bool CSResourceManager::ReleaseLoading(CSResource& file) {
    if (!ReleaseOne(file)) return false;
    mLoading->Remove(file.Path);
    return true;
}

bool CSResourceManager::DestroyUnusedResource(const std::string& path, int resType, bool isUnLoadUnUsedAssets,
                                              bool isRemoveFromDic, bool isRemoveCallBack) {
    // Interface kinds take the path that gives back one reference under IsCanDeleteUIRes, and skip
    // the check for pools.
    if (IsUIResByResType(resType)) {
        return DestroyResourceInternal(path, isUnLoadUnUsedAssets, isRemoveFromDic, isRemoveCallBack, true);
    }
    // A pool releases its file itself when it goes.
    const Ref<CSObjectPoolMgr> pools = CSObjectPoolMgr::Instance();
    if (!pools || pools->ContainsKey(path)) return false;

    const Ref<CSResource> file = mLoaded->GetOrDefault(path);
    return file && ReleaseOne(*file) && DestroyResource(path, isUnLoadUnUsedAssets, isRemoveFromDic);
}

// Gives back one reference whatever the kind, unlike DestroyResource, which can take them all.
// True means that nothing is left to release, which includes a path that is in neither table; an
// empty path gives false.
bool CSResourceManager::DestroyResourceNew(const std::string& path) {
    if (path.empty()) return false;
    const Ref<CSResource> loaded = mLoaded->GetOrDefault(path);
    if (!loaded) {
        const Ref<CSResource> loading = mLoading->GetOrDefault(path);
        return !loading || ReleaseLoading(*loading);
    }

    if (!loaded->IsCanBeDelete || !ReleaseOne(*loaded)) return false;
    if (IsAmong(loaded->resType, kRationedKinds) && loaded->isResValid()) {
        if (mAtlasesReleasedSinceSweep >= kAtlasReleasesPerSweep) return false;
        ++mAtlasesReleasedSinceSweep;
    }
    CountAtlas(loaded->resType, -1);
    mLoaded->Remove(path);
    return true;
}

// Ends a scene's hold on its files: loaded ones first, then those under way. Files of the kinds
// that outlast a scene stay in the loaded table. The atlas counts start again from zero, whatever
// was counted before.
void CSResourceManager::DestroyAllResource(bool isWithoutChangeScene) {
    ReleaseLoadedOfScene(isWithoutChangeScene);
    ReleaseLoadingOfScene();
    mPathsByKey.Clear();
    curPlayerAtlasNum = curWeaponAtlasNUm = curMountAtlasNUm = 0;
}

void CSResourceManager::ReleaseLoadedOfScene(bool isWithoutChangeScene) {
    for (const Ref<CSResource>& file : FilesIn(*mLoaded)) {
        if (OutlastsScene(*file) || !IsCanDeleteChangeScene(*file)) continue;
        // With the flag set, files holding an object or bytes are put off and released one by one
        // in UpdateDestroyQueue. Map bytes, and files that hold neither, such as atlases, are
        // released right here.
        if (isWithoutChangeScene && file->isResValid() && file->resType != Kind::MapBytes) {
            mLeftBehind->TryAdd(file->Path, file);
            file->onLoaded->Clear();
        } else {
            DestroyResource(file->Path);
        }
    }
}

// The latest request first. A file that still has references goes on loading, and enters the loaded table when it
// completes.
void CSResourceManager::ReleaseLoadingOfScene() {
    const std::vector<Ref<CSResource>> files = LoadingInRequestOrder();
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        if (IsUIRes(*file)) continue;
        // Atlas kinds keep their references here and lose only their place in the loading table.
        if (!Versions::IsNotGetAllAssetNames((*file)->resType)) (*file)->Release();
        mLoading->Remove((*file)->Path);
    }
}

// Judges by the release rule and leaves out the atlas kinds, whereas IsUIResByResType reads the
// kind's isUi flag. The two are not interchangeable.
bool CSResourceManager::IsUIRes(const Ref<CSResource>& res) const {
    return res && OutlastsScene(*res) && !Versions::IsNotGetAllAssetNames(res->resType);
}

bool CSResourceManager::IsUIResByResType(int resType) const {
    return ResourceKind::Of(resType).isUi;
}

// True for the kinds that give back one reference at a time; ReleaseLoaded and the scene's cleanup
// both build on this.
bool CSResourceManager::OutlastsScene(CSResource& file) const {
    return ResourceKind::Of(file.resType).release == ResourceKind::Release::OneReference;
}

// Kinds other than these three, skill atlases among them, are not counted. The addition wraps at
// the limits of int instead of overflowing.
void CSResourceManager::CountAtlas(int resType, int change) {
    if (resType == Kind::PlayerAtlas) curPlayerAtlasNum = WrappingAdd(curPlayerAtlasNum, change);
    if (resType == Kind::WeaponAtlas) curWeaponAtlasNUm = WrappingAdd(curWeaponAtlasNUm, change);
    if (resType == Kind::MountAtlas) curMountAtlasNUm = WrappingAdd(curMountAtlasNUm, change);
}

void CSResourceManager::UpdateMaxAtlas(int pAtlas, int weaponAtlas, int mountAtla, int pNum) {
    MaxPlayerAtlasNum = pAtlas;
    MaxWeaponAtlasNum = weaponAtlas;
    // The mount limit is kept under this name.
    MaxWingAtlasNum = mountAtla;
    MaxPlayerNum = pNum;
}

void CSResourceManager::ResourcesUnloadUnusedAssets() {
    // A sweep opens a new allowance of kAtlasReleasesPerSweep for DestroyResourceNew.
    mAtlasesReleasedSinceSweep = 0;
    mResourcesUnloadUnusedAssets.InvokeIfSet();
}

void CSResourceManager::ResourcesUnloadUnused() {
    engine::LoadedAssets::ReleaseUnreferenced();
}

void CSResourceManager::OnCreated() {
    // The first manager to be created stays in Singleton while that is set, but Instance is given
    // each new one.
    if (!Singleton) Singleton = this;
    Instance(this);
    ConnectLowerHooks();
}

// The ground's pools and memory settings reach the manager through hooks, each through the instance of the moment.
void CSResourceManager::ConnectLowerHooks() {
    PoolResources::destroyResource = [](const std::string& path) {
        if (const Ref<CSResourceManager> resources = Instance()) resources->DestroyResource(path);
    };
    CSDynamicChangeSetting::initialLimits = []() -> std::optional<ResourceLimits> {
        const Ref<CSResourceManager> resources = Instance();
        // No value, rather than zeros, tells the settings that there is no manager to ask.
        if (!resources) return std::nullopt;
        return ResourceLimits{resources->InitMaxPlayerAtlasNum, resources->InitMaxWeaponAtlasNum,
                              resources->InitMaxMountAtlasNum, resources->InitMaxPlayerNum};
    };
    CSDynamicChangeSetting::applyLimits = [](const ResourceLimits& limits) {
        if (const Ref<CSResourceManager> resources = Instance()) {
            resources->UpdateMaxAtlas(limits.playerAtlases, limits.weaponAtlases, limits.mountAtlases, limits.players);
        }
    };
}

// Memory comes first, so a sweep that the destroy queue asks for in this frame is done in the
// next.
void CSResourceManager::OnFrame() {
    DetectMemory();
    UpdateDestroyQueue();
}

void CSResourceManager::DetectMemory() {
    const float now = engine::Time::Now();
    // A reference, so that the assignment below restarts the shared timer. Zero means that no
    // standing time is being measured.
    float& standingSince = CSConstantMain::LastStandTimeUnloadAsset;
    if (standingSince != 0 && now - standingSince > DETECT_STAND_UNLOAD_ASSET_TIME) {
        // Restarted from now, so standing still brings a sweep again after each further interval.
        standingSince = now;
        IsUnLoadUnUsedAssets = true;
    }
    // The request is cleared before the sweep begins, so one that is raised during the sweep
    // survives until the next frame.
    if (!std::exchange(IsUnLoadUnUsedAssets, false)) return;
    ResourcesUnloadUnusedAssets();
    ResourcesUnloadUnused();
}

void CSResourceManager::UpdateDestroyQueue() {
    const float now = engine::Time::Now();
    // Zero switches the queue off, and during a scene change it rests.
    if (mIsChangingScene || nextDestroyTime == 0 || now < nextDestroyTime) return;
    // Counted from now and not from the time that was due, so a long frame is followed by one
    // release, not by a burst to catch up.
    nextDestroyTime = now + kDelayedDestroyInterval;
    if (mLeftBehind->IsEmpty()) return;

    // Copied, because the path is still needed while the entry that owns it is being removed.
    const std::string path = mLeftBehind->EntryAt(mLeftBehind->NextSlot(0)).Key;
    DestroyResource(path);
    mLeftBehind->Remove(path);
}

void CSResourceManager::OnDestroyed() {
    CSGameMgrBase::OnDestroyed();
    mResourcesUnloadUnusedAssets = nullptr;
}

void CSResourceManager::DropReferences() {
    // Listeners may hold on to other objects, which clearing the list lets go.
    onChangeScene.Clear();
}

}  // namespace qv
