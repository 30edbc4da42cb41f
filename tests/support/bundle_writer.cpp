/*
 * Writes zip archives for tests from entries held in memory.
 */
#include "support/bundle_writer.h"

#include "base/archive/zip_writer.h"
#include "base/file.h"

namespace qv::test {

void WriteBundle(const std::string& path, const std::vector<BundleEntry>& entries, int prefixLength) {
    CreateFolder(std::string(FolderOf(path)));
    ZipWriter writer(path);
    for (const BundleEntry& entry : entries) writer.Add(entry.name, AsBytes(entry.content));
    writer.Finish();
    // The filler goes in front only after the archive is finished, by rewriting the whole file, so
    // the offsets stored in the zip do not count it.
    if (prefixLength > 0) ReplaceFile(path, std::string(prefixLength, '#') + ReadFile(path));
}

void WriteManifestBundle(const std::string& path, std::string_view json) {
    WriteBundle(path, {{"DependencyManifest.manifest", std::string(json)}});
}

}  // namespace qv::test
