#pragma once

#include <string>

#include "base/object.h"

namespace qv {

/// Folders that development tools use.
class QV_SCRIPT BuildPath final : public Object {
public:
    QV_PROPERTY static Ref<BuildPath> _Instance();

    BuildPath();

    // Where screen captures go on each platform.
    std::string PCPath;
    std::string AdnroidPath = "/sdcard/Captures/";
    std::string MacPath;
    std::string IphonePath;

    /// The interface bundles that were downloaded.
    QV_PROPERTY std::string ResourceFolder() const;
    /// Those that came with the package.
    QV_PROPERTY std::string FileStreamFolder() const;
};

}  // namespace qv
