#pragma once

#include <string>
#include <string_view>

#include "base/object.h"

// For files that the update can do without or fetch again, where trouble with the disk is no reason to stop.
// Safe on any thread.
namespace qv {

class Json;

/// Whether the file exists, can be read and has that MD5 digest. No file has the empty one.
bool HasDigest(const std::string& path, const std::string& md5);

/// Null if the file is missing, unreadable or not JSON.
Ref<Json> TryReadJson(const std::string& path);

/// After a failure the file is as it was.
void ReplaceFileIfPossible(const std::string& path, std::string_view content);

}  // namespace qv
