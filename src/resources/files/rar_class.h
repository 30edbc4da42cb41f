#pragma once

#include <string>

#include "base/date_time.h"
#include "base/dictionary.h"

namespace qv::FileCompress {

/// Packs zip archives, at a level from 0, which stores, to 9. An archive's name gets ".zip" if it lacks that. Every
/// failure raises the I/O error.
class QV_SCRIPT RarClass final : public Object {
public:
    /// The entry is named by what follows the last "//" of the path, or by all of it. Without a name, the archive is
    /// named after the file and lies in the working folder.
    void RarFile(const std::string& FileToRar, const std::string& RaredFile, int CompressionLevel) const;
    /// Without a name, the archive lies beside the folder and is named after it.
    void RarDir(const std::string& DirToRar, const std::string& RaredFile, int CompressionLevel) const;

    /// When each file below the folder was last written, in local time, by its full path.
    Ref<Dictionary<std::string, DateTime>> getAllFies(const std::string& dir) const;
};

}  // namespace qv::FileCompress
