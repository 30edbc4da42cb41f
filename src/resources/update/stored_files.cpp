/*
 * Turns an `IoError` from the disk into false, null or no effect, while errors of other types
 * still reach the caller.
 */
#include "resources/update/stored_files.h"

#include "base/file.h"
#include "base/json.h"
#include "resources/update/update_disk.h"

namespace qv {

bool HasDigest(const std::string& path, const std::string& md5) {
    try {
        return !md5.empty() && FileExists(path) && UpdateDisk::Current().DigestOf(path) == md5;
    } catch (const IoError&) {
        return false;
    }
}

Ref<Json> TryReadJson(const std::string& path) {
    try {
        return FileExists(path) ? Json::TryParse(UpdateDisk::Current().Read(path)) : nullptr;
    } catch (const IoError&) {
        return nullptr;
    }
}

void ReplaceFileIfPossible(const std::string& path, std::string_view content) {
    try {
        UpdateDisk::Current().Replace(path, content);
    } catch (const IoError&) {
        // The caller is not told, so it must not count on the new content being there.
        return;
    }
}

}  // namespace qv
