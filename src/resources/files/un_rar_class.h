#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "base/object.h"

namespace qv {
class ZipReader;
}

namespace qv::FileCompress {

/// Unpacks a zip archive in the background, while its caller polls.
class QV_SCRIPT UnRarClass final : public Object {
public:
    /// `strArr` holds the archive's path and the target folder; an empty target is a folder beside the archive, named
    /// after it. An entry that would lead out of the target fails the run. Raises the invalid-operation error while an
    /// earlier run is under way.
    void StartUnRar(const std::vector<std::string>& strArr, int totalSize);

    /// The unpacked bytes so far.
    QV_PROPERTY int CurSize() const { return mCurSize; }
    /// What the caller said to expect.
    QV_PROPERTY int TotalSize() const { return mTotalSize; }
    QV_PROPERTY bool IsComplete() const { return mState == State::Succeeded || mState == State::Failed; }
    QV_PROPERTY bool IsSucceed() const { return mState == State::Succeeded; }

private:
    enum class State { Idle, Running, Succeeded, Failed };

    void Unpack(const std::string& archivePath, const std::string& target);
    void UnpackFile(const ZipReader& archive, int index, const std::string& path);

    std::atomic<State> mState = State::Idle;
    std::atomic<int> mCurSize = 0;
    int mTotalSize = 0;
};

}  // namespace qv::FileCompress
