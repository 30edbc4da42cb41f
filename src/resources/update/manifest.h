#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/dictionary.h"
#include "base/version.h"
#include "resources/update/resource_lists.proto.h"

namespace qv {

/// A resource list in memory: the size, download class and digest of every file that the client may load.
class QV_SCRIPT Manifest final : public Object {
public:
    /// The name of the version file that goes with a list file.
    static std::string GetVersionFile(std::string_view file);

    /// Whether it came from the package, alone or merged into the stored list.
    bool isStreamingAsset = false;
    QV_NATIVE std::optional<Version> version;

    /// The version as text; "0.0", and an error in the log, if there is none.
    QV_PROPERTY std::string resVersion() const;
    /// The rows by relative name, in the order in which the names first came; null until a row has been loaded.
    QV_PROPERTY Ref<Dictionary<std::string, Ref<TABLE::RESOURCELIST>>> GetResourceLists() const { return mRows; }

    /// Null if the name is not listed.
    Ref<TABLE::RESOURCELIST> GetBundle(const std::string& assetPath) const;
    bool ContainsRes(const std::string& assetPath) const;

    /// Takes the other's version and origin, and shares its rows.
    void Override(const Manifest& manifest);

    /// Adds the file's rows, each in the place of an earlier one of its name. False, and no change, if the file is
    /// missing, damaged or without rows: no list of resources is empty. Raises the I/O error if it is there but cannot
    /// be read.
    bool Load(const std::string& path);
    /// Writes nothing while there are no rows. Raises the I/O error.
    void Save(const std::string& path) const;
    /// What `Save` writes: empty while there are no rows.
    QV_NATIVE std::string Encoded() const;

private:
    Ref<Dictionary<std::string, Ref<TABLE::RESOURCELIST>>> mRows;
};

/// The small JSON file that travels with a resource list.
struct ManifestVersion {
    /// What a missing or damaged file does not give stays empty. Raises the I/O error if the file is there but cannot
    /// be read.
    static ManifestVersion Load(const std::string& path);
    /// None if the file is missing or holds no JSON object, as an error page or an empty answer does.
    static std::optional<ManifestVersion> TryLoad(const std::string& path);
    /// Raises the I/O error.
    void Save(const std::string& path) const;

    /// 0.0 for an empty `resVersion`; none for one that is no version.
    std::optional<qv::Version> Version() const;
    /// Whether that file exists and has the digest `manifestMd5`. Raises the I/O error if it cannot be read.
    bool Describes(const std::string& listPath) const;

    std::string resVersion;
    std::string manifestMd5;
};

}  // namespace qv
