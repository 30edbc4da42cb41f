/*
 * Keeps resource lists in memory and on disk. `Manifest::Load` decodes a file and adds its rows to
 * a dictionary keyed by name, and `Save` writes them back through `Encoded`. `ManifestVersion`
 * handles the small JSON record whose digest ties it to one exact list file. For both, a damaged
 * file counts as an absent one, while an I/O error goes on to the caller.
 */
#include "resources/update/manifest.h"

#include "base/file.h"
#include "base/json.h"
#include "base/text.h"
#include "engine/world/log.h"
#include "resources/update/update_disk.h"

namespace qv {
namespace {

// A file that is there but cannot be read is no damaged one: it may be whole, so the error goes on.
Ref<TABLE::RESOURCELISTARRAY> TryReadList(const std::string& path) {
    if (!FileExists(path)) return nullptr;
    const std::string bytes = UpdateDisk::Current().Read(path);
    try {
        return Decode<TABLE::RESOURCELISTARRAY>(AsBytes(bytes));
    } catch (const Error&) {
        return nullptr;
    }
}

}  // namespace

std::string Manifest::GetVersionFile(std::string_view file) {
    // "list.bytes" gives "list.version". A name without ".bytes" comes back unchanged and would
    // then stand for the list itself.
    return ReplaceAll(file, ".bytes", ".version");
}

std::string Manifest::resVersion() const {
    if (!version) engine::Log::Error("版本号为空！！！");
    return version.value_or(Version{}).ToString();
}

Ref<TABLE::RESOURCELIST> Manifest::GetBundle(const std::string& assetPath) const {
    return mRows ? mRows->GetOrDefault(assetPath) : nullptr;
}

bool Manifest::ContainsRes(const std::string& assetPath) const {
    return mRows && mRows->ContainsKey(assetPath);
}

void Manifest::Override(const Manifest& manifest) {
    version = manifest.version;
    // Both objects now hold the same dictionary, so rows that a later `Load` adds to one show up
    // in the other.
    mRows = manifest.mRows;
    isStreamingAsset = manifest.isStreamingAsset;
}

bool Manifest::Load(const std::string& path) {
    const auto file = TryReadList(path);
    if (!file || file->rows()->Count() == 0) return false;
    for (const auto& row : file->rows()) {
        // Made only once, so a second `Load` merges: A and B, then B and C, leave A, the newer B,
        // and C.
        if (!mRows) mRows = New<Dictionary<std::string, Ref<TABLE::RESOURCELIST>>>(file->rows()->Count());
        mRows->Set(row->name(), row);
    }
    return true;
}

void Manifest::Save(const std::string& path) const {
    if (const std::string bytes = Encoded(); !bytes.empty()) UpdateDisk::Current().Replace(path, bytes);
}

// `ManifestAsset` takes a merged list's digest from this text before it calls `Save`, so both must
// give the same bytes.
std::string Manifest::Encoded() const {
    if (!mRows || mRows->Count() == 0) return "";
    const auto file = New<TABLE::RESOURCELISTARRAY>();
    for (const auto& entry : mRows) file->rows()->Add(entry.Value);
    return std::string(AsText(Encode(*file)));
}

ManifestVersion ManifestVersion::Load(const std::string& path) {
    return TryLoad(path).value_or(ManifestVersion{});
}

std::optional<ManifestVersion> ManifestVersion::TryLoad(const std::string& path) {
    const Ref<Json> json = FileExists(path) ? Json::TryParse(UpdateDisk::Current().Read(path)) : nullptr;
    if (!json || !json->IsObject()) return std::nullopt;
    return ManifestVersion{json->FindText("resVersion").value_or(""), json->FindText("manifestMd5").value_or("")};
}

void ManifestVersion::Save(const std::string& path) const {
    const Ref<Json> json = Json::NewObject();
    json->Set("resVersion", resVersion);
    json->Set("manifestMd5", manifestMd5);
    UpdateDisk::Current().Replace(path, json->Serialize());
}

std::optional<Version> ManifestVersion::Version() const {
    return resVersion.empty() ? qv::Version{} : qv::Version::TryParse(resVersion);
}

bool ManifestVersion::Describes(const std::string& listPath) const {
    // An empty digest describes no file, and hashing is left until there is a file to hash.
    return !manifestMd5.empty() && FileExists(listPath) && UpdateDisk::Current().DigestOf(listPath) == manifestMd5;
}

}  // namespace qv
