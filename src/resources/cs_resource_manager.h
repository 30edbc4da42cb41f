#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/dictionary.h"
#include "base/event.h"
#include "core/cs_game_mgr_base.h"
#include "resources/cs_resource.h"
#include "resources/resource_type.h"

namespace qv {

template <class T>
class CSBetterList;

/// The one way to resource files: hands them out by name and `ResourceType`, and releases them by their full path.
///
/// A release takes one reference from the atlas kinds and the kinds of `IsUIRes`, which also outlast a scene change.
/// From any other file that has loaded it takes all references at once.
class QV_SCRIPT CSResourceManager final : public CSGameMgrBase<CSResourceManager> {
public:
    using FilesByPath = Dictionary<std::string, Ref<CSResource>>;

    /// The same as `Instance`.
    static inline Ref<CSResourceManager> Singleton;
    /// Runs at every sweep of unreferenced assets.
    static inline Action mResourcesUnloadUnusedAssets;
    /// For the scripts' own use.
    static inline Callback<void(float)> UpdateProgress;
    /// The seconds between two sweeps while the player stands still.
    static inline float DETECT_STAND_UNLOAD_ASSET_TIME = 120;

    /// Raised when `IsChangingScene` changes, with its new value.
    Event<bool> onChangeScene{this};
    /// The game time from which the files that a direct scene switch left behind are released; 0 for not yet.
    float nextDestroyTime = 0;
    /// Asks for a sweep of unreferenced assets in the next update. Every release that succeeds overwrites it.
    bool IsUnLoadUnUsedAssets = false;

    // How many files of three atlas kinds have been handed out since the last scene change, and the limits that the
    // scripts mean to keep to. Nothing here enforces them.
    int curPlayerAtlasNum = 0;
    int curWeaponAtlasNUm = 0;
    int curMountAtlasNUm = 0;
    int InitMaxPlayerAtlasNum = 0;
    int InitMaxWeaponAtlasNum = 0;
    int InitMaxMountAtlasNum = 0;
    int InitMaxPlayerNum = 0;
    int MaxPlayerAtlasNum = std::numeric_limits<int>::max();
    int MaxWeaponAtlasNum = std::numeric_limits<int>::max();
    /// The limit of mount atlases, despite its name.
    int MaxWingAtlasNum = std::numeric_limits<int>::max();
    int MaxPlayerNum = std::numeric_limits<int>::max();

    QV_PROPERTY bool IsDonotDestroy() const override { return true; }
    QV_PROPERTY bool IsChangingScene() const { return mIsChangingScene; }
    QV_PROPERTY void IsChangingScene(bool changing);
    QV_PROPERTY int maxSyncLoadingNum() const { return Loadable::kMaxLoading; }

    /// Adds a reference to a file, and starts loading it if it is new. `name` lies in the kind's folder, or with
    /// `relate` is the whole relative path. `AssistType` and `key` change nothing.
    ///
    /// The callback runs once, also after a failure, and before this returns if the file is done already. A file that
    /// is neither there nor in the resource list gives null and no callback, and the first request for it a warning
    /// in the log.
    Ref<CSResource> AddQueue(const std::string& name, int _resType, const CSResource::Handler& onLoadCallBack = {},
                             int AssistType = 0, bool relate = false, std::int64_t key = 0);
    /// A new instance of an interface template under `parent`; null if there is no such template.
    Ref<engine::SceneObject> loadUIPanel(const std::string& _name, const Ref<engine::SceneObject>& parent);

    // By full path; null if there is none.
    Ref<CSResource> GetRes(const std::string& path) const;
    Ref<CSResource> GetLoadedRes(const std::string& path) const;
    Ref<CSResource> GetLoadingRes(const std::string& path) const;

    /// Remembers a path until the next scene change. The first one for a key stays.
    void AddKeyPath(std::int64_t key, const std::string& path);
    /// Empty if there is none.
    std::string GetKeyPath(std::int64_t key) const;

    // These two reach only a file that has completed.
    void ReleaseCallBack(const std::string& mPath, const CSResource::Handler& onLoadCallBack);
    void DestroyCallBack(const std::string& mPath);

    /// Releases a file by the rule of its kind, unless it may not be deleted. Always true.
    /// `isUnLoadUnUsedAssets` asks for a sweep, and `isRemoveCallBack` changes nothing.
    bool DestroyResource(const std::string& path, bool isUnLoadUnUsedAssets = false, bool isRemoveFromDic = true,
                         bool isRemoveCallBack = false);
    /// The same, but false while the file is still held. With `isDestroyUnusedUIRes`, every kind of
    /// `IsUIResByResType` loses one reference only.
    bool DestroyResourceInternal(const std::string& path, bool isUnLoadUnUsedAssets = false,
                                 bool isRemoveFromDic = true, bool isRemoveCallBack = false,
                                 bool isDestroyUnusedUIRes = false);
    /// Takes one reference whatever the kind, and says whether it was the last. A file that is not of an interface
    /// kind is left alone while it is loading or has an object pool.
    bool DestroyUnusedResource(const std::string& path, int resType, bool isUnLoadUnUsedAssets = false,
                               bool isRemoveFromDic = true, bool isRemoveCallBack = false);
    /// Takes one reference, and says whether the file has gone. At most 50 avatar and skill atlases go between sweeps.
    bool DestroyResourceNew(const std::string& path);
    /// Releases what does not outlast a scene. After a direct switch (`isWithoutChangeScene`) loaded files go one by
    /// one from `nextDestroyTime` on, unless the new scene asks for them first.
    void DestroyAllResource(bool isWithoutChangeScene);

    bool IsCanDeleteChangeScene(const CSResource& res) const { return res.IsCanBeDelete || !res.isResValid(); }
    bool IsCanDeleteUIRes(const CSResource& res) const { return res.IsCanBeDelete; }
    /// Whether the file's kind is one of the pictures and interface models that outlast a scene change.
    bool IsUIRes(const Ref<CSResource>& res) const;
    bool IsUIResByResType(int resType) const;

    /// The step of a sweep that comes before the engine's.
    void ResourcesUnloadUnusedAssets();
    /// Has the engine release its unreferenced assets, and nothing else.
    void ResourcesUnloadUnused();

    void UpdateMaxAtlas(int pAtlas, int weaponAtlas, int mountAtla, int pNum);
    // Scripts call these two, and nothing needs doing.
    void InitMaxAtlas() {}
    void OnLoadAllTable() {}

    /// Moves a file that has completed from the loading table to the loaded one.
    void wwwLoaded(CSResource& res);

    // The tables, for diagnostics.
    Ref<FilesByPath> GetloadingQueueDic() const { return mLoading; }
    QV_PROPERTY Ref<FilesByPath> LoadedQueue() const { return mLoaded; }
    Ref<FilesByPath> GetInDestroyDic() const { return mLeftBehind; }
    /// A new list of the loading files, in request order.
    Ref<CSBetterList<Ref<CSResource>>> GetLoadingQueueList() const;

private:
    void OnCreated() override;
    static void ConnectLowerHooks();
    void OnFrame() override;
    void OnLowMemory() override { ResourcesUnloadUnused(); }
    void OnDestroyed() override;
    void DropReferences() override;

    Ref<CSResource> StartLoading(const std::string& name, const std::string& relatePath, int resType,
                                 const std::string& path);
    void ReportMissing(const std::string& name, const std::string& relatePath, const std::string& path);
    // Each says whether the file has lost its last reference.
    bool ReleaseLoaded(CSResource& file, bool isDestroyUnusedUIRes);
    bool ReleaseLoading(CSResource& file);

    /// What a release takes one reference from, and a scene change leaves.
    bool OutlastsScene(CSResource& file) const;
    std::vector<Ref<CSResource>> LoadingInRequestOrder() const;
    void ReleaseLoadedOfScene(bool isWithoutChangeScene);
    void ReleaseLoadingOfScene();
    void CountAtlas(int resType, int change);
    void DetectMemory();
    void UpdateDestroyQueue();

    Ref<FilesByPath> mLoading = New<FilesByPath>();
    Ref<FilesByPath> mLoaded = New<FilesByPath>();
    Ref<FilesByPath> mLeftBehind = New<FilesByPath>();
    Dictionary<std::int64_t, std::string> mPathsByKey;
    std::uint64_t mRequestCount = 0;
    /// The paths of the requests that found no file, each said once.
    std::unordered_set<std::string> mMissingPaths;
    int mAtlasesReleasedSinceSweep = 0;
    bool mIsChangingScene = false;
};

}  // namespace qv
