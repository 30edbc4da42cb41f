#include "resources/update/manifest_asset.h"

#include "base/file.h"
#include "base/md5.h"
#include "engine/net/http_request.h"
#include "resources/update/update_disk.h"
#include "resources/update/versions.h"

namespace qv {
namespace {

constexpr std::string_view kNoList = "is not a resource list";

std::string StoredPath(std::string_view file) {
    std::string path = Versions::GetDownloadDataPath(file);
    if (path.empty()) throw IoError("The resource folders are not set.");
    return path;
}

}  // namespace

Ref<ManifestAsset> ManifestAsset::LoadAsync(std::string_view name, bool builtin) {
    auto item = New<ManifestAsset>(name, builtin);
    item->Load();
    return item;
}

bool ManifestAsset::changed() const {
    if (!mAssetVersion) return false;
    const Ref<Manifest>& inUse = Versions::Manifest;
    return !inUse || inUse->isStreamingAsset || inUse->version != mAssetVersion->Version();
}

void ManifestAsset::Override() {
    if (status != LoadableStatus::Success) return;
    if (mBuiltin) {
        SelectLocalList();
    } else if (changed()) {
        StoreFetchedList();
    }
}

void ManifestAsset::Begin() {
    Path = mBuiltin ? Versions::GetPlayerDataURL(Name()) : Versions::GetDownloadURL(Name());
    Fetch(VersionFile());
    status = LoadableStatus::CheckVersion;
}

void ManifestAsset::Step() {
    if (status == LoadableStatus::CheckVersion) {
        if (PollRequest()) ReadVersion();
    } else if (status == LoadableStatus::Downloading) {
        if (PollRequest()) CheckFetchedList();
    } else if (status == LoadableStatus::Loading) {
        ReadList();
    }
}

void ManifestAsset::Fetch(const std::string& file) {
    DownloadAsync(mBuiltin ? engine::HttpRequest::GetLocal(Versions::GetPlayerDataURL(file))
                           : engine::HttpRequest::Get(Versions::GetDownloadURL(file)),
                  GetTemporaryPath(file));
}

void ManifestAsset::ReadVersion() {
    const std::string path = GetTemporaryPath(VersionFile());
    if (!FileExists(path)) return Finish("version not exist.");
    // A version file that is no JSON object, such as a proxy's error page or an empty answer, is refused like one
    // that names no version: taken as 0.0, it would have the list taken unverified and fetched again at every start.
    const std::optional<ManifestVersion> record = ManifestVersion::TryLoad(path);
    if (!record || !record->Version()) return Reject(path, "names no valid version");
    // A start trusts a stored list only by the digest of its version file, so a server's list without one could
    // never stay in use.
    if (!mBuiltin && record->manifestMd5.empty()) return Reject(path, "names no digest of its list");

    mAssetVersion = record;
    mAsset->version = record->Version();
    if (record->Describes(GetTemporaryPath(Name()))) {
        status = LoadableStatus::Loading;
    } else {
        Fetch(Name());
        status = LoadableStatus::Downloading;
    }
}

void ManifestAsset::CheckFetchedList() {
    const std::string path = GetTemporaryPath(Name());
    if (!mAssetVersion) return Finish("version not exist.");
    if ((!mBuiltin || !mAssetVersion->manifestMd5.empty()) && !mAssetVersion->Describes(path)) {
        return Reject(path, "does not have the digest that its version file names");
    }
    status = LoadableStatus::Loading;
}

void ManifestAsset::ReadList() {
    const std::string path = GetTemporaryPath(Name());
    if (!mBuiltin && changed() && !mAsset->Load(path)) return Reject(path, kNoList);
    Finish();
}

void ManifestAsset::SelectLocalList() {
    const std::string listPath = StoredPath(Name());
    const std::string versionPath = StoredPath(VersionFile());
    const std::optional<ManifestVersion> stored = StoredVersion(listPath, versionPath);

    if (!stored || !stored->Version() || !mAsset->Load(listPath)) {
        UpdateDisk::Current().Delete(listPath);
        AddPackageList();
        Versions::SaveAppVersion();
    } else if (Versions::isCoverApp()) {
        MergePackageList(listPath, versionPath);
    } else {
        mAssetVersion = stored;
        mAsset->version = stored->Version();
    }
    Versions::Override(mAsset);
}

// A fetched list is stored before its version file. Should the run end between the two, the version file is still
// the one in the cache, and storing it finishes the job.
std::optional<ManifestVersion> ManifestAsset::StoredVersion(const std::string& listPath,
                                                            const std::string& versionPath) const {
    if (ManifestVersion stored = ManifestVersion::Load(versionPath); stored.Describes(listPath)) return stored;
    const std::string fetchedPath = Versions::GetTemporaryPath(VersionFile());
    ManifestVersion fetched = ManifestVersion::Load(fetchedPath);
    if (!fetched.Describes(listPath)) return std::nullopt;
    UpdateDisk::Current().Copy(fetchedPath, versionPath);
    return fetched;
}

// The merged list's version file goes into the cache first, where `StoredVersion` finds it should the run end
// before it is stored too; every update fetches that file afresh. Until the application's version is saved, each start
// merges again, which changes nothing more.
void ManifestAsset::MergePackageList(const std::string& listPath, const std::string& versionPath) {
    AddPackageList();
    const std::string merged = mAsset->Encoded();
    mAssetVersion->manifestMd5 = Md5::Of(AsBytes(merged));
    const std::string pendingPath = Versions::GetTemporaryPath(VersionFile());
    mAssetVersion->Save(pendingPath);
    mAsset->Save(listPath);
    UpdateDisk::Current().Copy(pendingPath, versionPath);
    Versions::SaveAppVersion();
}

void ManifestAsset::AddPackageList() {
    const std::string path = GetTemporaryPath(Name());
    mAsset->isStreamingAsset = true;
    if (mAsset->Load(path)) return;
    Reject(path, kNoList);
    throw InvalidDataError(*error);
}

void ManifestAsset::StoreFetchedList() {
    // The list first, as `StoredVersion` expects.
    for (const std::string& file : {Name(), VersionFile()}) {
        const std::string cached = GetTemporaryPath(file);
        if (FileExists(cached)) UpdateDisk::Current().Copy(cached, StoredPath(file));
    }
    Versions::Override(mAsset);
}

std::string ManifestAsset::GetTemporaryPath(const std::string& filename) const {
    return Versions::GetTemporaryPath(mBuiltin ? "Builtin/" + filename : filename);
}

}  // namespace qv
