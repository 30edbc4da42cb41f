#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/array.h"
#include "base/script.h"

// Path, file and folder helpers of the debug tool. Those that test for existence first change nothing when the thing is
// missing; readers give null on any failure, and writers swallow theirs.
namespace qv {

/// Paths with '/' or '\' between their parts.
class QV_SCRIPT PathEx {
public:
    PathEx() = delete;

    /// The text before the first separator, or all of it.
    static std::string GetRootDir(std::string_view path);
    /// The text before the last '.', or all of it.
    static std::string RemoveExtension(std::string_view path);
    /// The text before the last '.'; the extension, dot included, or null without one.
    static std::string SplitExtenstion(std::string_view path, Out<std::optional<std::string>> extension);
    /// Drops the first `time` parts; a separator at the start of what is left is skipped. Empty when too few.
    static std::string RemoveFront(std::string_view path, int time);
    /// Drops the last `time` parts; a separator at the end of what is left is cut. Empty when too few.
    static std::string RemoveBack(std::string_view path, int time);
    /// Only '/' counts as the folder's end.
    static std::string Combine(std::string_view dir, std::string_view path);
    static std::string Combine(std::string_view dir, std::string_view dir2, std::string_view path);
    static bool InDirectory(std::string_view path, std::string_view dir);
    static std::string Standardize(std::string_view path);
};

class QV_SCRIPT DirectoryEx {
public:
    DirectoryEx() = delete;

    static void CreateDirectory(const std::string& dir);
    static void CreateDirectoryForFile(const std::string& path);
    /// Changes nothing unless the source exists and neither folder holds the other, so no folder is lost to a bad
    /// move. A file at the target stays.
    static void Move(const std::string& srcDir, const std::string& dstDir);
    static void Delete(const std::string& path, bool recursive = true);
    static void Copy(const std::string& srcDir, const std::string& dstDir);
    static bool IsEmpty(const std::string& path);
};

class QV_SCRIPT FileEx {
public:
    FileEx() = delete;

    /// Changes nothing unless the source exists and differs from the target.
    static void Copy(const std::string& srcFile, const std::string& dstFile);
    static void Delete(const std::string& path);
    static void Move(const std::string& srcFile, const std::string& dstFile);
    /// 0 on any failure.
    static int GetSize(const std::string& path);
    static Ref<Bytes> ReadAllBytes(const std::string& path);
    /// UTF-8, without a byte-order mark.
    static std::optional<std::string> ReadAllText(const std::string& path);
    static void WriteAllBytes(const std::string& path, const Ref<Bytes>& bytes);
    static void WriteAllText(const std::string& path, std::string_view text);
};

}  // namespace qv
