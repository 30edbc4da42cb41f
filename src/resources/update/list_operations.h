#pragma once

#include <cstdint>
#include <vector>

#include "resources/update/operation.h"

// The stages of the hot update that deal with resource lists.
namespace qv {

namespace TABLE {
class RESOURCELIST;
}

class Manifest;
class ManifestAsset;

/// Chooses the local list, and makes it the one in use.
class QV_SCRIPT InitializeVersions final : public Operation {
private:
    void OnStart() override;
    void OnUpdate() override;

    Ref<ManifestAsset> mAsset;
};

/// Fetches the server's version file and, unless the cached copy is the right one, its list.
class QV_SCRIPT UpdateVersions final : public Operation {
public:
    /// Whether the server's list is not the one in use.
    QV_PROPERTY bool changed() const;
    /// Stores the fetched list and makes it the one in use: for when the new files are in place. Changes nothing if the
    /// list has not changed or was not fetched. Raises the I/O error if it cannot be stored.
    void Override();
    void Dispose();

    /// Null before the start. It has no rows unless it has changed.
    QV_NATIVE Ref<Manifest> ServerList() const;

private:
    void OnStart() override;
    void OnUpdate() override;

    Ref<ManifestAsset> mAssets;
};

/// Compares the server's list with the one in use. A file that the server no longer lists is left alone.
class QV_SCRIPT GetDownloadSize final : public Operation {
public:
    QV_NATIVE explicit GetDownloadSize(Ref<Manifest> serverList) : mServerList(std::move(serverList)) {}

    /// The bytes to fetch before play.
    std::int64_t totalSize = 0;
    /// The bytes that will have to come on demand, in place of the files to be deleted.
    std::int64_t deleteSize = 0;

    /// The server's rows of new and changed files that are needed before play.
    std::vector<Ref<TABLE::RESOURCELIST>> downloadRes;
    /// The local rows of all other changed files.
    std::vector<Ref<TABLE::RESOURCELIST>> deleteRes;

private:
    void OnStart() override;
    void OnUpdate() override;

    const Ref<Manifest> mServerList;
};

}  // namespace qv
