#pragma once

#include <optional>
#include <string>

#include "resources/update/list_asset.h"
#include "resources/update/manifest.h"

namespace qv {

/// Fetches a resource list and its version file, from the package or from the server.
class ManifestAsset final : public ListAsset {
public:
    static Ref<ManifestAsset> LoadAsync(std::string_view name, bool builtin);

    ManifestAsset(std::string_view name, bool builtin) : ListAsset(name), mBuiltin(builtin) {}

    /// The server's list has rows only if it has `changed`; the package's only after `Override`.
    const Ref<Manifest>& asset() const { return mAsset; }
    /// Whether the list in use is another one. A list that came from the package always counts as another.
    bool changed() const;

    /// Makes a list the one in use: for the package's item the stored list, the package's or the two merged; for the
    /// server's the fetched one, which is stored. Changes nothing unless the item has succeeded. Raises an error, and
    /// leaves the list in use as it is, if a file cannot be read or written.
    void Override();

private:
    void Begin() override;
    void Step() override;

    void Fetch(const std::string& file);
    void ReadVersion();
    void CheckFetchedList();
    void ReadList();

    void SelectLocalList();
    /// The version file that describes the stored list: the stored one, or else one that a run left in the cache.
    std::optional<ManifestVersion> StoredVersion(const std::string& listPath, const std::string& versionPath) const;
    void MergePackageList(const std::string& listPath, const std::string& versionPath);
    void AddPackageList();
    void StoreFetchedList();

    std::string VersionFile() const { return Manifest::GetVersionFile(Name()); }
    std::string GetTemporaryPath(const std::string& filename) const;

    const bool mBuiltin;
    const Ref<Manifest> mAsset = New<Manifest>();
    std::optional<ManifestVersion> mAssetVersion;
};

}  // namespace qv
