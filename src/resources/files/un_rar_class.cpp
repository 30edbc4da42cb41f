/*
 * Unpacks an archive entry by entry in a background task and shows its progress through a state
 * and a byte count that can be polled. `StartUnRar` resets both and starts the task, which ends in
 * Succeeded or Failed. An error in any entry ends the run, and the entries unpacked before it stay
 * on the disk.
 */
#include "resources/files/un_rar_class.h"

#include <cstdio>

#include <fmt/format.h>

#include "base/archive/zip_reader.h"
#include "base/file.h"
#include "base/scope_exit.h"
#include "engine/world/background.h"
#include "engine/world/log.h"

namespace qv::FileCompress {

void UnRarClass::StartUnRar(const std::vector<std::string>& strArr, int totalSize) {
    if (mState == State::Running) throw InvalidOperationError("An archive is already being unpacked.");
    mState = State::Running;
    mCurSize = 0;
    mTotalSize = totalSize;

    // The task holds a reference to the object and its own copy of the strings, so the caller may
    // drop both while it runs.
    engine::RunInBackground([self = Ref<UnRarClass>(this), strArr] {
        try {
            // The arguments are read inside the `try`, so an error raised here ends the run as
            // failed too.
            self->Unpack(At(strArr, 0), At(strArr, 1));
            self->mState = State::Succeeded;
        } catch (const std::exception& failure) {
            // The caller sees only that it failed: the log says which archive, and why.
            engine::Log::Error(fmt::format("The archive \"{}\" was not unpacked: {}", strArr.empty() ? "" : strArr[0],
                                           failure.what()));
            self->mState = State::Failed;
        }
    });
}

void UnRarClass::Unpack(const std::string& archivePath, const std::string& target) {
    if (archivePath.empty()) throw ArgumentError("压缩文件不能为空！");
    if (!FileExists(archivePath)) throw IoError("压缩文件不存在！");
    const ZipReader archive(archivePath);
    const std::string folder = target.empty() ? JoinPath(FolderOf(archivePath), StemOf(archivePath)) : target;
    CreateFolder(folder);

    for (int index = 0; const ZipEntry& entry : archive.Entries()) {
        const auto path = JoinConfined(folder, entry.name);
        if (!path) throw InvalidDataError(fmt::format("The entry \"{}\" leads out of the target folder.", entry.name));
        if (entry.IsFolder()) {
            CreateFolder(*path);
        } else {
            UnpackFile(archive, index, *path);
        }
        // Folders are counted as well, because `Stream` is given the entry's position among all
        // entries: after one folder, the first file has index 1.
        ++index;
    }
}

// Damage shows only at the entry's end, and must not cost the file that it was to replace.
void UnRarClass::UnpackFile(const ZipReader& archive, int index, const std::string& path) {
    const std::string partialPath = path + ".unpacking";
    // Declared before `file`, so on every way out it runs after `file` is destroyed. Once the move
    // has succeeded, there is nothing left under this name to remove.
    const ScopeExit dropPartialFile([&] { std::remove(partialPath.c_str()); });
    File file = File::Create(partialPath);
    archive.Stream(index, [&](ByteView piece) {
        file.Write(piece);
        mCurSize += static_cast<int>(piece.size());
    });
    MoveFile(partialPath, path);
}

}  // namespace qv::FileCompress
