/*
 * Reads, replaces and appends files through the base file functions. CreateFile and
 * CreateDirectoryFromFile let an IoError reach the caller, while the other methods catch it.
 */
#include "resources/files/file_tool.h"

#include "base/file.h"
#include "base/unicode.h"
#include "engine/world/log.h"

namespace qv {

void FileTool::CreateFile(const std::string& filePath, const Ref<Bytes>& bytes) {
    ReplaceFile(filePath, AsText(bytes->Span()));
}

void FileTool::CreateFile(const std::string& filePath, std::string_view text) {
    ReplaceFile(filePath, std::string(kByteOrderMark).append(text));
}

std::string FileTool::ReadFile(const std::string& path) {
    try {
        // An empty result can mean an empty file as well as a failed read.
        return ReadTextFile(path);
    } catch (const IoError&) {
        return "";
    }
}

void FileTool::CheckFile(const std::string& path) {
    try {
        if (!FileExists(path)) File::Create(path);
    } catch (const IoError& failure) {
        engine::Log::Error("Create File Exception: " + failure.Message());
    }
}

void FileTool::CreateDirectoryFromFile(const std::string& path) {
    // A bare file name has no folder part, so nothing is made for it.
    if (const std::string_view folder = FolderOf(path); !folder.empty()) CreateFolder(std::string(folder));
}

void FileTool::SaveTextToFile(const std::string& path, std::string_view text, int) {
    try {
        // No byte-order mark is written here, unlike in the text form of CreateFile.
        File::OpenToAppend(path).Write(AsBytes(text));
    } catch (const IoError&) {
        return;
    }
}

}  // namespace qv
