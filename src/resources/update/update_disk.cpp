/*
 * Passes file operations on to the functions of `base/file.h` and to `Md5`, through virtual
 * methods that a substitute can override; one atomic pointer, shared by the whole process, decides
 * which object `Current` gives out.
 */
#include "resources/update/update_disk.h"

#include <atomic>

#include "base/md5.h"

namespace qv {
namespace {

std::atomic<UpdateDisk*> gDisk = nullptr;

}  // namespace

UpdateDisk& UpdateDisk::Current() {
    static UpdateDisk plain;
    // Read once into a local: a second read could find null after the test had passed, if `Use`
    // ran in between.
    UpdateDisk* const disk = gDisk;
    return disk ? *disk : plain;
}

void UpdateDisk::Use(UpdateDisk* disk) {
    gDisk = disk;
}

std::string UpdateDisk::Read(const std::string& path) {
    return ReadFile(path);
}

std::string UpdateDisk::DigestOf(const std::string& path) {
    return Md5::OfFile(path);
}

void UpdateDisk::Replace(const std::string& path, std::string_view content) {
    ReplaceFile(path, content);
}

void UpdateDisk::Copy(const std::string& source, const std::string& target) {
    CopyFile(source, target);
}

void UpdateDisk::Move(const std::string& source, const std::string& target) {
    MoveFile(source, target);
}

void UpdateDisk::Delete(const std::string& path) {
    DeleteFile(path);
}

void UpdateDisk::DeleteFolder(const std::string& path) {
    // The qualifier is needed, since the bare name would find this method first and not the free
    // function.
    qv::DeleteFolder(path);
}

void UpdateDisk::CreateFolder(const std::string& path) {
    qv::CreateFolder(path);
}

File UpdateDisk::Create(const std::string& path) {
    return File::Create(path);
}

void UpdateDisk::Append(File& file, ByteView piece) {
    file.Write(piece);
}

}  // namespace qv
