/*
 * Keeps the update's shared state in static fields and derives paths and addresses from it.
 * `InitializeOnLoad` sets the folders and the application data, `ParseParameterList` the server's
 * root, and `SelectServer` joins root, platform and version into `DownloadUrl`, so it has to come
 * after them. The asynchronous methods make an operation and hand it back, and the resource
 * queries read whatever list `Override` last put in place.
 */
#include "resources/update/versions.h"

#include <fmt/core.h>

#include "base/file.h"
#include "base/json.h"
#include "base/text.h"
#include "core/cs_misc.h"
#include "core/settings.h"
#include "core/utility/utility_frame.h"
#include "engine/net/url.h"
#include "engine/world/application.h"
#include "engine/world/log.h"
#include "engine/world/preferences.h"
#include "platform/app_data.h"
#include "platform/qu_dao_interface.h"
#include "resources/resource_type.h"
#include "resources/update/clear_game_res.h"
#include "resources/update/download_versions.h"
#include "resources/update/game_back_down_versions.h"
#include "resources/update/list_operations.h"
#include "resources/update/manifest.h"
#include "resources/update/update_disk.h"

namespace qv {
namespace {

using engine::Application;
using engine::Preferences;

// Marks a version that already has its prefix, so that `ParseParameterList` does not add it twice.
constexpr std::string_view kCdnMark = "?v=";

// Compared in order of significance, not number by number: taken one number at a time, an installed 1.2.0 would count
// as older than an offered 1.1.5, and the player would be sent to install the older package. An undefined number is
// -1, so one that the offer leaves out never makes it the later version.
bool IsLater(std::string_view offeredText, std::string_view installedText) {
    // A text that does not parse, on either side, makes the answer false, so a malformed offer
    // never counts as an update. Equal versions are not later either.
    const auto offered = Version::TryParse(offeredText);
    const auto installed = Version::TryParse(installedText);
    return offered && installed && *offered > *installed;
}

template <class Stage, class... Args>
Ref<Stage> Started(const Args&... arguments) {
    // The operation is already started when the caller gets it, so the caller need not call
    // `Start` again.
    auto operation = New<Stage>(arguments...);
    operation->Start();
    return operation;
}

}  // namespace

void Versions::InitializeOnLoad() {
    const std::optional<std::string> text = QuDaoInterface::Instance()->GetAppData();
    // Without the data nothing below runs: the folders and `appData` keep what they had, which on
    // a first start is empty and null.
    if (!text || text->empty()) return engine::Log::Error("获取游戏数据为空！！！！！！！！！");
    appData = New<AppData>();
    appData->DeserializeJson(*text);

    // These three are filled only while empty, so a value set beforehand survives. The package and
    // cache folders below are set afresh on every call. Joining with an empty name puts the "/" at
    // the end that the path methods count on.
    if (PlatformName.empty()) PlatformName = UtilityFrame::GetPlatformName();
    if (DownloadDataPath.empty()) DownloadDataPath = JoinPath(Application::PersistentFolder(), "");
    if (PlayerDataPath.empty()) PlayerDataPath = JoinPath(Application::PackageFolder(), "");
    ApplicationDataPath = JoinPath(Application::PackageFolder(), "");
    CacheDownloadPath = JoinPath(Application::CacheFolder(), "");
    if (!DownloadDataPath.empty()) UpdateDisk::Current().CreateFolder(DownloadDataPath);

    // With no offer known yet, the version shown is the installed one; `ParseApkVersion` replaces
    // both fields when a later one turns up.
    NewAppUrl.clear();
    NewAppVersion = appData->appVersionName.value_or("");
}

void Versions::ParseParameterList(const Json& jsonDic) {
    // A missing parameter keeps the root already in use.
    ResUrl = jsonDic.FindText("resUrl").value_or(ResUrl);
    if (const auto cdn = jsonDic.FindText("CDNVersion")) {
        // "12" becomes "?v=12", while "?v=12" is taken as it is. Empty text stays empty, so that
        // `GetDownloadURL` then adds nothing at all.
        CDNVersion = cdn->empty() || Contains(*cdn, kCdnMark) ? *cdn : std::string(kCdnMark) + *cdn;
    }
}

void Versions::ParseApkVersion(const Ref<Json>& apkVersionDic) {
    if (!apkVersionDic || apkVersionDic->Count() == 0) return;
    // Cleared before the lookup, so that an address from an earlier answer does not outlive an
    // answer that offers nothing. A null or empty dictionary has returned above and leaves the
    // earlier address in place.
    NewAppUrl.clear();

    const Ref<Json> offer = appData ? apkVersionDic->Find(appData->packageName.value_or("")) : nullptr;
    if (!offer) return;
    const auto version = offer->FindText("app");
    const auto url = offer->FindText("url");
    if (!version || !url || !IsLater(*version, appData->appVersionName.value_or(""))) return;
    NewAppUrl = *url;
    NewAppVersion = *version;
}

void Versions::SelectServer(const std::string& resVersion) {
    // For root "R", platform "P" and version "5" this gives "R/P/5/". The text is fixed here: a
    // later change of `ResUrl` or `PlatformName` has no effect on downloads until this runs again.
    DownloadUrl = fmt::format("{}/{}/{}/", ResUrl, PlatformName, engine::EscapeUrlPath(resVersion));
    ServerResVersion = resVersion;
}

void Versions::OnDestroy() {
    // Emptied folders make the path methods give the empty path, and let the next
    // `InitializeOnLoad` fill them again, since it leaves a folder alone that is already set.
    DownloadDataPath.clear();
    PlayerDataPath.clear();
    NewAppUrl.clear();
    NewAppVersion.clear();
    Manifest = nullptr;
}

Ref<InitializeVersions> Versions::InitializeAsync() {
    // Has to come first, because the operation is started in the next line and the folders must be
    // set by then.
    InitializeOnLoad();
    return Started<InitializeVersions>();
}

Ref<UpdateVersions> Versions::UpdateAsync() {
    return Started<UpdateVersions>();
}

Ref<GetDownloadSize> Versions::GetDownloadSizeAsync(const UpdateVersions& updateVersions) {
    return Started<GetDownloadSize>(updateVersions.ServerList());
}

Ref<DownloadVersions> Versions::DownloadAsync(const Ref<GetDownloadSize>& downloadSize) {
    return downloadSize ? Started<DownloadVersions>(*downloadSize) : New<DownloadVersions>();
}

Ref<GameBackDownVersions> Versions::GameBackDownloadAsync() {
    return Started<GameBackDownVersions>();
}

Ref<ClearGameRes> Versions::ClearGameResAsync() {
    return Started<ClearGameRes>();
}

Ref<TABLE::RESOURCELIST> Versions::GetResource(const std::string& relatePath) {
    return Manifest ? Manifest->GetBundle(relatePath) : nullptr;
}

bool Versions::ContainsResource(const std::string& relatePath) {
    return Manifest && Manifest->ContainsRes(relatePath);
}

bool Versions::isCoverApp() {
    // Without a stored version, as on a first installation, the answer is false. The texts are
    // compared for difference, not order: with "1.1" stored, both "1.2" and "1.0" count as another
    // version.
    return appData && Preferences::HasKey(AppVersion) &&
           Preferences::GetString(AppVersion) != appData->appVersionName.value_or("");
}

void Versions::SaveAppVersion() {
    if (!appData) return;
    Preferences::SetString(AppVersion, appData->appVersionName.value_or(""));
    // At once: were a killed run to store a list and lose this, no later installation would be noticed.
    Preferences::Commit();
}

std::string Versions::GetModelTypePath(int type) {
    return std::string(ResourceKind::Of(type).folder);
}

bool Versions::IsRaw(int resType) {
    return ResourceKind::Of(resType).content == ResourceKind::Content::Bytes;
}

bool Versions::IsNotGetAllAssetNames(int resType) {
    return ResourceKind::Of(resType).content == ResourceKind::Content::Bundle;
}

std::string Versions::GetRelateName(std::string_view fileName, int LocalType) {
    return GetModelTypePath(LocalType).append(fileName);
}

std::string Versions::GetPath(std::string_view relatePath) {
    return UsesLocalResources() ? "" : GetDownloadDataPath(relatePath);
}

std::string Versions::GetIsLoadLocalResPath(std::string_view, std::string_view) {
    return "";
}

bool Versions::UsesLocalResources() {
    return CSMisc::isEditorBuild && Settings::Current().loadLocalRes;
}

std::string Versions::GetDownloadDataPath(std::string_view file) {
    return JoinConfined(DownloadDataPath, file).value_or("");
}

std::string Versions::GetPlayerDataURL(std::string_view file) {
    const auto path = JoinConfined(PlayerDataPath, file);
    // The prefix is added only to a path that exists, so a refused name gives wholly empty text
    // and not a bare prefix.
    return path ? LocalProtocol + *path : "";
}

std::string Versions::GetDownloadURL(std::string_view file) {
    // The version is added after the escaping, since its "?" has to stay a query mark. With
    // "R/P/5/" and "?v=7", the file "a.bin" gives "R/P/5/a.bin?v=7".
    return DownloadUrl + engine::EscapeUrlPath(file) + CDNVersion;
}

std::string Versions::GetTemporaryPath(std::string_view file) {
    const auto path = JoinConfined(CacheDownloadPath, file);
    if (!path) throw IoError(fmt::format("'{}' has no place in the cache folder.", file));
    // Made here so that the caller can create the file at once, even for a name with folders of
    // its own such as "a/b.bin".
    UpdateDisk::Current().CreateFolder(std::string(FolderOf(*path)));
    return *path;
}

std::string Versions::GetTemporaryDir(std::string_view file) {
    // The inner call makes the parent folder and raises for a refused name; the next line makes
    // the folder itself.
    std::string folder = JoinPath(GetTemporaryPath(file), "");
    UpdateDisk::Current().CreateFolder(folder);
    return folder;
}

}  // namespace qv
