#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/array.h"
#include "base/bytes.h"
#include "base/path.h"

// Files and folders. A failure raises `IoError` with the path and the system's reason. Safe on any thread.
namespace qv {

/// An open file, closed when it goes.
class File {
public:
    enum class Access { Everyone, OwnerOnly };

    static File OpenToRead(const std::string& path);
    /// Makes the file, or empties it, and makes its folder if that is missing.
    static File Create(const std::string& path, Access access = Access::Everyone);
    /// Makes the file and its folder if they are missing.
    static File OpenToAppend(const std::string& path);

    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    std::int64_t Size() const;
    /// Fills the buffer unless the file ends first; gives the number of bytes read.
    std::size_t Read(std::span<std::uint8_t> buffer);
    void Write(ByteView bytes);
    /// Waits until what was written is on the disk.
    void Sync();

private:
    File(std::string path, int flags, Access access);

    std::string mPath;
    int mDescriptor = -1;
};

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
/// None if there is no such file.
std::optional<std::int64_t> FileSize(const std::string& path);

/// The whole content, exactly as it is.
std::string ReadFile(const std::string& path);
Ref<Bytes> ReadFileBytes(const std::string& path);
/// The whole content without a byte-order mark.
std::string ReadTextFile(const std::string& path);

// These three leave `path` (or `target`) with either its old content or the whole new one, even if the process is
// killed, and make its folder if that is missing.
void ReplaceFile(const std::string& path, std::string_view content, File::Access access = File::Access::Everyone);
void CopyFile(const std::string& source, const std::string& target);
/// Also from one file system to another.
void MoveFile(const std::string& source, const std::string& target);

/// Makes the folder and any missing folders above it.
void CreateFolder(const std::string& path);
/// A file that is not there is no failure.
void DeleteFile(const std::string& path);
/// With all that it holds. A link is removed, never followed. A folder that is not there is no failure.
void DeleteFolder(const std::string& path);

/// The names of the files, folders and links directly in a folder, sorted. A missing folder has none.
std::vector<std::string> ListFolder(const std::string& folder);
/// Every file below a folder, as sorted relative names. Links to folders are not entered. A missing folder has none.
std::vector<std::string> ListFilesBelow(const std::string& folder);

/// Where the running program lies, and beside it the data that ships with it.
const std::string& ExecutableFolder();

}  // namespace qv
