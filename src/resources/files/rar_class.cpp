/*
 * Packs one file or a whole folder into a zip archive, and tells when the files below a folder
 * were last written. Both packing methods settle the archive's path, open a writer, add the files
 * and finish it. Nothing is kept between calls, and the first failure ends the call with an error.
 */
#include "resources/files/rar_class.h"

#include <ctime>
#include <filesystem>

#include <sys/stat.h>

#include "base/archive/zip_writer.h"
#include "base/file.h"
#include "base/text.h"

namespace qv::FileCompress {
namespace {

std::string ArchivePath(const std::string& wanted, std::string_view fallback) {
    const std::string path = wanted.empty() ? std::string(fallback) : wanted;
    // The test looks at `wanted`, so a fallback gets the ending even if it has one: the folder
    // "/data/a.zip" is packed into "/data/a.zip.zip", not onto its own path.
    return wanted.ends_with(".zip") ? path : path + ".zip";
}

// An entry's name is never absolute, or no careful unpacker would take it.
std::string EntryNameOf(std::string_view path) {
    // "/data//ui/a.png" gives "ui/a.png"; "/data/a.png" has no "//" and gives "data/a.png".
    std::string name(Split(path, "//").back());
    return name.erase(0, name.find_first_not_of('/'));
}

/// Absolute, and without a "/" at its end.
std::string ExistingFolder(const std::string& folder) {
    std::error_code ignored;
    const std::filesystem::path full = std::filesystem::absolute(folder, ignored).lexically_normal();
    // A path that ends in "/" has no file name, and its parent path is the same folder without the
    // slash. `RarDir` relies on this when ".zip" is appended to the result.
    std::string name = full.has_filename() ? full : full.parent_path();
    if (!FolderExists(name)) throw IoError("目录:" + name + "没有找到!");
    return name;
}

DateTime LastWriteTime(const std::string& path) {
    struct stat status {};
    std::tm local{};
    if (stat(path.c_str(), &status) != 0 || !localtime_r(&status.st_mtime, &local)) {
        throw IoError("Cannot read the time of '" + path + "'.");
    }
    // The offset is the one in force at the file's own time, daylight saving included: 3600
    // seconds move the result one hour ahead of UTC.
    return DateTime(DateTime::kUnixEpochTicks + (status.st_mtime + local.tm_gmtoff) * kTicksPerSecond);
}

}  // namespace

void RarClass::RarFile(const std::string& FileToRar, const std::string& RaredFile, int CompressionLevel) const {
    if (!FileExists(FileToRar)) throw IoError("文件：" + FileToRar + "没有找到！");
    ZipWriter archive(ArchivePath(RaredFile, StemOf(FileToRar)), CompressionLevel);
    archive.AddFile(EntryNameOf(FileToRar), FileToRar);
    archive.Finish();
}

void RarClass::RarDir(const std::string& DirToRar, const std::string& RaredFile, int CompressionLevel) const {
    const std::string folder = ExistingFolder(DirToRar);
    ZipWriter archive(ArchivePath(RaredFile, folder), CompressionLevel);
    for (const std::string& name : ListFilesBelow(folder)) archive.AddFile(name, JoinPath(folder, name));
    archive.Finish();
}

Ref<Dictionary<std::string, DateTime>> RarClass::getAllFies(const std::string& dir) const {
    const std::string folder = ExistingFolder(dir);
    auto times = New<Dictionary<std::string, DateTime>>();
    for (const std::string& name : ListFilesBelow(folder)) {
        const std::string path = JoinPath(folder, name);
        times->Add(path, LastWriteTime(path));
    }
    return times;
}

}  // namespace qv::FileCompress
