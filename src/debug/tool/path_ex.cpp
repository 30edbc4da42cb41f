/*
 * Edits paths as plain text and carries out file and folder operations for the debug tool. The
 * PathEx methods never touch the disk: they scan for separators or dots and return new strings.
 * The folder and file operations test their preconditions first, then do the work inside
 * Swallowing, so a standard exception ends the operation quietly and callers see only what did or
 * did not change. Where a source and a target could be the same thing, both names are resolved by
 * the file system before they are compared.
 */
#include "debug/tool/path_ex.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "base/array.h"
#include "base/file.h"
#include "engine/world/log.h"

namespace qv {
namespace {

bool IsSeparator(char character) {
    return character == '/' || character == '\\';
}

// A name as the file system resolves it, without a separator at its end; the name as it is where it cannot be.
std::filesystem::path Resolved(const std::string& name) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::weakly_canonical(name, error);
    if (error) path = std::filesystem::path(name).lexically_normal();
    // A path that ends in a separator has no file name, so its parent is the same path without
    // that separator: "a/b/" becomes "a/b". Without this step the two spellings would compare as
    // different.
    return path.has_filename() ? path : path.parent_path();
}

// Two names of one file or folder, however they are written.
bool IsSame(const std::string& first, const std::string& second) {
    return Resolved(first) == Resolved(second);
}

// One of the two folders is the other or lies somewhere inside it.
bool Overlap(const std::string& first, const std::string& second) {
    const std::filesystem::path a = Resolved(first);
    const std::filesystem::path b = Resolved(second);
    // The walk compares whole parts, not characters. For "/a/b" and "/a/b/c" the first runs out,
    // so they overlap; "/a/b" and "/a/bc" differ in their last part, so they do not.
    const auto [left, right] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return left == a.end() || right == b.end();
}

template <class Action>
void Swallowing(Action&& action) {
    // Only exceptions derived from std::exception stop here; others still reach the caller. Steps
    // after the one that threw are skipped, so the order inside an action matters.
    try {
        action();
    } catch (const std::exception&) {
        // These helpers report nothing: what failed is simply not done.
    }
}

}  // namespace

std::string PathEx::GetRootDir(std::string_view path) {
    const auto end = std::find_if(path.begin(), path.end(), IsSeparator);
    return std::string(path.begin(), end);
}

std::string PathEx::RemoveExtension(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

std::string PathEx::SplitExtenstion(std::string_view path, Out<std::optional<std::string>> extension) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) {
        extension = std::nullopt;
        return std::string(path);
    }
    extension = std::string(path.substr(dot));
    return std::string(path.substr(0, dot));
}

// A part counts only when it has text, so leading separators cost nothing. With time 1, "a/b/c"
// gives "b/c" and "//a/b" gives "b". The last part has no separator after it and is never counted,
// so "a/b" with time 2 gives an empty string.
std::string PathEx::RemoveFront(std::string_view path, int time) {
    if (time <= 0) return std::string(path);
    std::size_t start = 0;
    int counted = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (!IsSeparator(path[i])) continue;
        if (i != start && ++counted == time) return std::string(path.substr(i + 1));
        start = i + 1;
    }
    return {};
}

std::string PathEx::RemoveBack(std::string_view path, int time) {
    if (time <= 0) return std::string(path);
    std::size_t end = path.size();
    int counted = 0;
    // The test comes before the decrement, so the unsigned index stops at 0 without wrapping and
    // an empty path skips the loop. With time 1, "a/b/c" gives "a/b"; in "a/b/" the closing
    // separator only moves `end`, and the result is "a".
    for (std::size_t i = path.size(); i-- > 0;) {
        if (!IsSeparator(path[i])) continue;
        if (i + 1 != end && ++counted == time) return std::string(path.substr(0, i));
        end = i;
    }
    return {};
}

std::string PathEx::Combine(std::string_view dir, std::string_view path) {
    // An empty folder adds no separator, which would turn a relative path into one that starts at
    // the root.
    if (dir.empty()) return std::string(path);
    return std::string(dir) + (dir.ends_with('/') ? "" : "/") + std::string(path);
}

std::string PathEx::Combine(std::string_view dir, std::string_view dir2, std::string_view path) {
    if (dir2.empty()) return Combine(dir, path);
    if (dir.empty()) return Combine(dir2, path);
    return Combine(Combine(dir, dir2), path);
}

bool PathEx::InDirectory(std::string_view path, std::string_view dir) {
    // The size test comes first: it rules out the folder itself and keeps the index in range. The
    // character after the prefix must end a part, so "assets/ab" is not in "assets/a". The text is
    // compared as it is, with case and backslashes counting.
    return dir.size() < path.size() && path.starts_with(dir) && (dir.ends_with('/') || path[dir.size()] == '/');
}

std::string PathEx::Standardize(std::string_view path) {
    std::string result(path);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

void DirectoryEx::CreateDirectory(const std::string& dir) {
    Swallowing([&] { CreateFolder(dir); });
}

void DirectoryEx::CreateDirectoryForFile(const std::string& path) {
    const std::string folder = PathEx::RemoveBack(path, 1);
    // A bare file name such as "a.txt" leaves no folder, and nothing needs to be made.
    if (!folder.empty()) CreateDirectory(folder);
}

void DirectoryEx::Move(const std::string& srcDir, const std::string& dstDir) {
    // Deleting a target that holds the source, or lies in it, would take the source or a part of it along, and
    // nothing would be moved. A target that is a file is no folder to replace: the move fails and the file stays.
    if (!FolderExists(srcDir) || Overlap(srcDir, dstDir)) return;
    Swallowing([&] {
        // A folder with content cannot be renamed over, so the old target goes first. Both steps
        // share one action: if the deletion throws, the rename is not tried and the source stays
        // where it is.
        if (FolderExists(dstDir)) DeleteFolder(dstDir);
        std::filesystem::rename(srcDir, dstDir);
    });
}

void DirectoryEx::Delete(const std::string& path, bool recursive) {
    if (!FolderExists(path)) return;
    Swallowing([&] {
        if (recursive) {
            DeleteFolder(path);
        } else {
            // This throws for a folder that still has content, so without `recursive` such a
            // folder stays.
            std::filesystem::remove(path);
        }
    });
}

void DirectoryEx::Copy(const std::string& srcDir, const std::string& dstDir) {
    if (!FolderExists(srcDir)) return;
    const std::string prefix = srcDir.ends_with('/') ? srcDir : srcDir + "/";
    for (const std::string& relative : ListFilesBelow(srcDir)) {
        const std::string source = prefix + relative;
        // Each file is copied by a call that swallows its own failure, so one that cannot be
        // copied does not stop the rest.
        FileEx::Copy(source, dstDir + source.substr(srcDir.size()));
    }
}

bool DirectoryEx::IsEmpty(const std::string& path) {
    // A missing folder is not an empty one: it gives false.
    return FolderExists(path) && ListFolder(path).empty();
}

void FileEx::Copy(const std::string& srcFile, const std::string& dstFile) {
    if (!FileExists(srcFile) || IsSame(srcFile, dstFile)) return;
    Swallowing([&] { CopyFile(srcFile, dstFile); });
}

void FileEx::Delete(const std::string& path) {
    if (FileExists(path)) Swallowing([&] { DeleteFile(path); });
}

void FileEx::Move(const std::string& srcFile, const std::string& dstFile) {
    if (!FileExists(srcFile) || IsSame(srcFile, dstFile)) return;
    Swallowing([&] { MoveFile(srcFile, dstFile); });
}

int FileEx::GetSize(const std::string& path) {
    const std::optional<std::int64_t> size = FileSize(path);
    // A size above 2147483647 does not fit the result and gives 0 instead of a wrapped number.
    return size && *size <= std::numeric_limits<int>::max() ? static_cast<int>(*size) : 0;
}

Ref<Bytes> FileEx::ReadAllBytes(const std::string& path) {
    Ref<Bytes> bytes;
    // The assignment happens only after a complete read, so a failure leaves the result null.
    Swallowing([&] { bytes = ReadFileBytes(path); });
    return bytes;
}

std::optional<std::string> FileEx::ReadAllText(const std::string& path) {
    std::optional<std::string> text;
    Swallowing([&] { text = ReadTextFile(path); });
    return text;
}

void FileEx::WriteAllBytes(const std::string& path, const Ref<Bytes>& bytes) {
    // Null bytes leave a file already there as it was, whereas an empty array goes on to replace
    // it.
    if (!bytes) return;
    Swallowing([&] { ReplaceFile(path, AsText(bytes->Span())); });
}

void FileEx::WriteAllText(const std::string& path, std::string_view text) {
    Swallowing([&] { ReplaceFile(path, text); });
}

}  // namespace qv
