#pragma once

#include <string>
#include <string_view>

#include "base/file.h"

namespace qv {

/// Every operation of the hot update that reads or changes a file goes through here, so that a test can fail any one
/// of them, or end the process there, and show what the next start finds. The plain disk is the file system itself
/// (`base/file.h`): each operation raises `IoError`. Asking whether a file is there is no operation here, since it
/// changes nothing and a failure reads as absence. Safe on any thread.
class UpdateDisk {
public:
    /// The plain disk, unless another has been put in its place.
    static UpdateDisk& Current();
    /// Null for the plain disk. Only while no update runs, since worker threads use it too.
    static void Use(UpdateDisk* disk);

    virtual ~UpdateDisk() = default;

    virtual std::string Read(const std::string& path);
    virtual std::string DigestOf(const std::string& path);
    /// Leaves the old content or the whole new one.
    virtual void Replace(const std::string& path, std::string_view content);
    /// Leaves the old content of `target` or the whole new one.
    virtual void Copy(const std::string& source, const std::string& target);
    virtual void Move(const std::string& source, const std::string& target);
    /// A file that is not there is no failure.
    virtual void Delete(const std::string& path);
    /// With all that it holds.
    virtual void DeleteFolder(const std::string& path);
    virtual void CreateFolder(const std::string& path);
    /// Makes or empties a file that is then written piece by piece with `Append`.
    virtual File Create(const std::string& path);
    virtual void Append(File& file, ByteView piece);
};

}  // namespace qv
