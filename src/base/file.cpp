/*
 * Wraps a Linux descriptor in an owner that closes it, and builds whole-file and folder operations
 * on top; `Fail` turns an error number into an `IoError`. Reading goes through `OpenToRead` and
 * the loop in `Read`, whose short count marks the end of the file. Replacing and copying fill a
 * temporary file and swap it in by name, so that a reader of the path finds either the old file or
 * the complete new one.
 */
#include "base/file.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/error.h"
#include "base/scope_exit.h"
#include "base/unicode.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The default reads `errno` at the call, before the formatting below can change it, so this has to
// follow straight after the failed system call.
[[noreturn]] void Fail(std::string_view action, std::string_view path, int reason = errno) {
    throw IoError(fmt::format("Cannot {} '{}': {}", action, path, std::generic_category().message(reason)));
}

void CreateFolderOf(const std::string& path) {
    if (const std::string_view folder = FolderOf(path); !folder.empty()) CreateFolder(std::string(folder));
}

/// Has `write` fill a new file beside `path`, then renames that into place.
template <class Write>
void WriteBesideAndRename(const std::string& path, File::Access access, const Write& write) {
    // Process id and serial keep writers of one path apart, across processes and threads: the
    // first call in process 41 fills "a/b.41-0.tmp" for "a/b". The file lies in the target's own
    // folder because `rename` cannot cross file systems.
    static std::atomic<unsigned> serial;
    const std::string temporary = fmt::format("{}.{}-{}.tmp", path, getpid(), serial++);
    // Declared before the file, so it runs after that is closed. Once the rename has succeeded,
    // the temporary name is gone and this has no effect.
    const ScopeExit removeLeftover([&] { unlink(temporary.c_str()); });

    File file = File::Create(temporary, access);
    write(file);
    if (rename(temporary.c_str(), path.c_str()) != 0) Fail("replace", path);
}

int WholeLength(const File& file, const std::string& path) {
    const std::int64_t size = file.Size();
    if (size > std::numeric_limits<int>::max()) Fail("read", path, EFBIG);
    return static_cast<int>(size);
}

template <class Iterator, class Keep>
std::vector<std::string> List(const std::string& folder, const Keep& keep) {
    std::vector<std::string> names;
    if (!FolderExists(folder)) return names;

    std::error_code failure;
    for (Iterator entry(folder, failure); !failure && entry != Iterator(); entry.increment(failure)) {
        if (keep(*entry)) names.push_back(entry->path().lexically_relative(folder));
    }
    if (failure) Fail("list", folder, failure.value());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

File::File(std::string path, int flags, Access access) : mPath(std::move(path)) {
    if (flags & O_CREAT) CreateFolderOf(mPath);
    // The mode counts only when the file is made, and the umask narrows it; an existing file keeps
    // its rights. `O_CLOEXEC` keeps the descriptor out of programs that this process starts.
    mDescriptor = open(mPath.c_str(), flags | O_CLOEXEC, access == Access::OwnerOnly ? 0600 : 0666);
    if (mDescriptor < 0) Fail("open", mPath);
}

File File::OpenToRead(const std::string& path) {
    // Linux opens a folder for reading without complaint and fails at the first read, so it is
    // refused here.
    if (FolderExists(path)) Fail("read", path, EISDIR);
    return File(path, O_RDONLY, Access::Everyone);
}

File File::Create(const std::string& path, Access access) {
    return File(path, O_WRONLY | O_CREAT | O_TRUNC, access);
}

File File::OpenToAppend(const std::string& path) {
    return File(path, O_WRONLY | O_CREAT | O_APPEND, Access::Everyone);
}

File::File(File&& other) noexcept : mPath(std::move(other.mPath)), mDescriptor(std::exchange(other.mDescriptor, -1)) {}

// The swap leaves the old descriptor with `other`, whose destructor closes it.
File& File::operator=(File&& other) noexcept {
    std::swap(mPath, other.mPath);
    std::swap(mDescriptor, other.mDescriptor);
    return *this;
}

File::~File() {
    if (mDescriptor >= 0) close(mDescriptor);
}

std::int64_t File::Size() const {
    struct stat status {};
    if (fstat(mDescriptor, &status) != 0) Fail("measure", mPath);
    return status.st_size;
}

std::size_t File::Read(std::span<std::uint8_t> buffer) {
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        // A read may stop short before the end of the file, so only a count of 0 ends the loop
        // early.
        const ssize_t count = TEMP_FAILURE_RETRY(read(mDescriptor, buffer.data() + filled, buffer.size() - filled));
        if (count < 0) Fail("read", mPath);
        if (count == 0) break;
        filled += count;
    }
    return filled;
}

void File::Write(ByteView bytes) {
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(mDescriptor, bytes.data(), bytes.size()));
        if (count < 0) Fail("write", mPath);
        bytes = bytes.subspan(count);
    }
}

void File::Sync() {
    if (fdatasync(mDescriptor) != 0) Fail("write", mPath);
}

bool FileExists(const std::string& path) {
    return FileSize(path).has_value();
}

bool FolderExists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::optional<std::int64_t> FileSize(const std::string& path) {
    struct stat status {};
    // `stat` follows links: a link to a file counts as that file, a dangling one as nothing.
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return status.st_size;
}

std::string ReadFile(const std::string& path) {
    File file = File::OpenToRead(path);
    // One byte more than the stated size shows the end; the kernel's own files state 0 and go on.
    std::string content(WholeLength(file, path) + std::size_t{1}, '\0');
    std::size_t filled = 0;
    while (true) {
        filled += file.Read({reinterpret_cast<std::uint8_t*>(content.data()) + filled, content.size() - filled});
        if (filled < content.size()) break;
        // A file of 10 bytes gets room for 11 and is done in one round; one that states 0 gets 1,
        // fills it and grows to 4098.
        content.resize(2 * content.size() + 4096);
    }
    content.resize(filled);
    return content;
}

Ref<Bytes> ReadFileBytes(const std::string& path) {
    File file = File::OpenToRead(path);
    auto bytes = New<Bytes>(WholeLength(file, path));
    // Goes by the size measured at the start: a file that has shrunk since is an error, and bytes
    // added since are left out.
    if (file.Read(bytes->Span()) != bytes->Span().size()) Fail("read", path, EIO);
    return bytes;
}

std::string ReadTextFile(const std::string& path) {
    return std::string(WithoutByteOrderMark(ReadFile(path)));
}

void ReplaceFile(const std::string& path, std::string_view content, File::Access access) {
    WriteBesideAndRename(path, access, [&](File& file) {
        file.Write(AsBytes(content));
        // Has to come before the rename, or a power loss could leave the new name on content that
        // never reached the disk.
        file.Sync();
    });
}

void CopyFile(const std::string& source, const std::string& target) {
    File input = File::OpenToRead(source);
    WriteBesideAndRename(target, File::Access::Everyone, [&](File& output) {
        std::uint8_t buffer[64 * 1024];
        while (const std::size_t count = input.Read(buffer)) output.Write({buffer, count});
    });
}

void MoveFile(const std::string& source, const std::string& target) {
    CreateFolderOf(target);
    if (rename(source.c_str(), target.c_str()) == 0) return;
    // `EXDEV` means that the target is on another file system, where only a copy helps. The source
    // goes last, so a failed copy loses nothing.
    if (errno != EXDEV) Fail("move a file to", target);
    CopyFile(source, target);
    DeleteFile(source);
}

void CreateFolder(const std::string& path) {
    std::error_code failure;
    fs::create_directories(path, failure);
    if (failure) Fail("create", path, failure.value());
}

void DeleteFile(const std::string& path) {
    // `ENOTDIR` means that something above the name is not a folder, so the file cannot exist
    // either.
    if (unlink(path.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR) Fail("delete", path);
}

void DeleteFolder(const std::string& path) {
    // With a slash at its end, the path of a link would name the link's target.
    const std::string name = path.substr(0, path.find_last_not_of('/') + 1);
    std::error_code failure;
    fs::remove_all(name, failure);
    if (failure) Fail("delete", path, failure.value());
}

std::vector<std::string> ListFolder(const std::string& folder) {
    return List<fs::directory_iterator>(folder, [](const fs::directory_entry&) { return true; });
}

// Folders are walked but not listed themselves; a link to a file is listed, since `FileExists`
// follows it.
std::vector<std::string> ListFilesBelow(const std::string& folder) {
    return List<fs::recursive_directory_iterator>(
        folder, [](const fs::directory_entry& entry) { return FileExists(entry.path()); });
}

const std::string& ExecutableFolder() {
    static const std::string folder = fs::read_symlink("/proc/self/exe").parent_path();
    return folder;
}

}  // namespace qv
