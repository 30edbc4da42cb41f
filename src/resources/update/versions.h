#pragma once

#include <string>
#include <string_view>

#include "base/object.h"

namespace qv {

namespace TABLE {
class RESOURCELIST;
}

class AppData;
class ClearGameRes;
class DownloadVersions;
class GameBackDownVersions;
class GetDownloadSize;
class InitializeVersions;
class Json;
class Manifest;
class UpdateVersions;

/// The state of the hot update: its folders, the server's address and the resource list in use. It turns names into
/// paths and URLs, and starts the update's operations. For the main thread.
///
/// A name that would lead out of its folder gives the empty path, as does any name while the folders are unset.
class QV_SCRIPT Versions {
public:
    Versions() = delete;

    static constexpr std::string_view ManifestName = "ResourceList.bytes";
    static constexpr std::string_view GameBackDownManifestName = "GameBackResourceList.json";
    /// The preference that holds the application's version as it was when the list was last chosen.
    static constexpr std::string_view AppVersion = "AppVersionName";

    /// The resource server's root.
    static inline std::string ResUrl;
    /// Where the files of `ServerResVersion` lie on it.
    static inline std::string DownloadUrl;
    /// What follows every URL on it: "?v=" and a version, or nothing.
    static inline std::string CDNVersion;
    static inline std::string ServerResVersion;
    static inline std::string PlatformName;

    // Each folder has a "/" at its end.

    /// The only folder that resources are loaded from.
    static inline std::string DownloadDataPath;
    /// The package's files.
    static inline std::string PlayerDataPath;
    static inline std::string ApplicationDataPath;
    /// Partial downloads, fetched lists and staged files.
    static inline std::string CacheDownloadPath;
    /// What turns a path in the package into an address; nothing on this platform.
    static inline std::string LocalProtocol;

    /// Where a newer application is to be had; empty while the installed one will do.
    static inline std::string NewAppUrl;
    /// The version on offer, or else the installed one.
    static inline std::string NewAppVersion;
    static inline Ref<AppData> appData;

    /// The list in use; null until one has been chosen.
    static inline Ref<qv::Manifest> Manifest;

    /// Sets the folders and the application data.
    static void InitializeOnLoad();
    /// Takes the server's parameters "resUrl" and "CDNVersion", where they are present.
    static void ParseParameterList(const Json& jsonDic);
    /// Sets `NewAppUrl` and `NewAppVersion` if the entry for this package names a later version than the installed one.
    static void ParseApkVersion(const Ref<Json>& apkVersionDic);
    static void SelectServer(const std::string& resVersion);
    static void OnDestroy();

    // An update runs these four in order, each when the one before has succeeded, and `SelectServer` before the second.
    // Then `UpdateVersions::Override` stores the new list.

    /// Also does `InitializeOnLoad`.
    static Ref<InitializeVersions> InitializeAsync();
    static Ref<UpdateVersions> UpdateAsync();
    static Ref<GetDownloadSize> GetDownloadSizeAsync(const UpdateVersions& updateVersions);
    /// For null, an operation that has not been started.
    static Ref<DownloadVersions> DownloadAsync(const Ref<GetDownloadSize>& downloadSize);

    static Ref<GameBackDownVersions> GameBackDownloadAsync();
    static Ref<ClearGameRes> ClearGameResAsync();

    static void Override(const Ref<qv::Manifest>& manifest) { Manifest = manifest; }
    /// The row of the list in use; null if there is none.
    static Ref<TABLE::RESOURCELIST> GetResource(const std::string& relatePath);
    static bool ContainsResource(const std::string& relatePath);

    /// Whether another version of the application has been installed since the list was last chosen.
    QV_PROPERTY static bool isCoverApp();
    static void SaveAppVersion();

    // For a `ResourceType`.
    static std::string GetModelTypePath(int type);
    /// Whether its files are read as bytes.
    static bool IsRaw(int resType);
    /// Whether it is an atlas kind, whose bundle stays open and has no asset loaded from it.
    static bool IsNotGetAllAssetNames(int resType);
    /// The kind's folder followed by the name.
    static std::string GetRelateName(std::string_view fileName, int LocalType);

    /// The full path that a resource is loaded from; empty while the client runs on local resources.
    static std::string GetPath(std::string_view relatePath);
    static std::string RelateGetPath(std::string_view relatePath) { return GetPath(relatePath); }
    /// Always empty: only an editor has local resources.
    static std::string GetIsLoadLocalResPath(std::string_view applicationDataPath, std::string_view relatePath);
    QV_NATIVE static bool UsesLocalResources();

    static std::string GetDownloadDataPath(std::string_view file);
    static std::string GetPlayerDataURL(std::string_view file);
    static std::string GetDownloadURL(std::string_view file);
    /// A path in the cache folder, whose folder is made. Raises the I/O error where the others give the empty path.
    static std::string GetTemporaryPath(std::string_view file);
    /// The same for a folder, with a "/" at its end.
    static std::string GetTemporaryDir(std::string_view file);
};

}  // namespace qv
