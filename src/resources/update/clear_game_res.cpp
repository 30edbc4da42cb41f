#include "resources/update/clear_game_res.h"

#include "base/file.h"
#include "resources/update/stored_files.h"
#include "resources/update/update_disk.h"
#include "resources/update/versions.h"

namespace qv {

void ClearGameRes::OnStart() {
    for (const std::string& folder : {Versions::DownloadDataPath, Versions::CacheDownloadPath}) {
        for (const std::string& name : ListFilesBelow(folder)) mFiles.push_back(JoinPath(folder, name));
    }
    // A full disk is a reason to clear, so it must not stand in the way.
    ReplaceFileIfPossible(Versions::GetDownloadDataPath("ClearRes.txt"), "clear");
}

void ClearGameRes::OnUpdate() {
    while (mNext < mFiles.size()) {
        SetProgress(static_cast<std::int64_t>(mNext), std::ssize(mFiles));
        try {
            UpdateDisk::Current().Delete(mFiles[mNext++]);
        } catch (const IoError& failure) {
            mDeleteError = failure.Message();
        }
        if (IsFrameBusy()) return;
    }
    Finish(mDeleteError);
}

}  // namespace qv
