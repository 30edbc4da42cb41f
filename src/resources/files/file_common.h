#pragma once

#include <string>
#include <string_view>

#include "base/object.h"

namespace qv {

namespace engine {
class DependencyManifest;
}

/// For development: records the files that a run loads, a name to a line, in "ResLoadPre.txt" beside the package
/// folder. Trouble with a file raises the I/O error.
class QV_SCRIPT FileCommon {
public:
    FileCommon() = delete;

    static inline Ref<engine::DependencyManifest> AssetBundleManifestObject;

    /// Starts from the names that the file has, and loads the dependency manifest of the development data.
    static void ResetResLoadPre();
    /// Records the name, unless it has been recorded.
    static void SaveResLoadPre(const std::string& str);
    /// Records the interface bundles that this one needs.
    static void SaveUIResLoadPre(const std::string& assetBundleName);

    /// UTF-8, with a byte-order mark at the start of the file.
    static void Write(const std::string& path, std::string_view content, bool append);
    /// Empty if there is no such file.
    static std::string ReadToEnd(const std::string& path);
    /// Makes the folder that the path names or, if its last part has a ".", the folder that holds it.
    static void DetectCreateDirectory(const std::string& path);
};

}  // namespace qv
