#pragma once

#include <string>
#include <string_view>

#include "base/array.h"

namespace qv {

/// Plain file operations. Text is UTF-8.
class QV_SCRIPT FileTool {
public:
    FileTool() = delete;

    /// Replaces the file. Raises the I/O error.
    static void CreateFile(const std::string& filePath, const Ref<Bytes>& bytes);
    /// The same, with a byte-order mark before the text.
    static void CreateFile(const std::string& filePath, std::string_view text);
    /// Empty after any failure.
    static std::string ReadFile(const std::string& path);
    /// Makes an empty file unless there is one. A failure is logged.
    static void CheckFile(const std::string& path);
    /// Makes the folder that the file is to lie in. Raises the I/O error.
    static void CreateDirectoryFromFile(const std::string& path);
    /// Appends, whatever the mode, and reports no failure.
    static void SaveTextToFile(const std::string& path, std::string_view text, int mode = 0);
};

}  // namespace qv
