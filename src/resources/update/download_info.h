#pragma once

#include <string>

#include "base/object.h"

namespace qv {

namespace TABLE {
class RESOURCELIST;
}

/// What a download fetches and where it puts it. Fixed when it is made, so a worker thread may read it.
class QV_SCRIPT DownloadInfo final : public Object {
public:
    /// Into the download data folder.
    explicit DownloadInfo(TABLE::RESOURCELIST& row);
    DownloadInfo(TABLE::RESOURCELIST& row, std::string savePath);

    QV_PROPERTY const Ref<TABLE::RESOURCELIST>& resourcelist() const { return mRow; }
    QV_PROPERTY const std::string& name() const { return mName; }
    QV_PROPERTY const std::string& md5() const { return mMd5; }
    QV_PROPERTY int size() const { return mSize; }
    QV_PROPERTY const std::string& url() const { return mUrl; }

    // Either path is empty if the name would lead out of its folder, or that folder is unset.

    QV_PROPERTY const std::string& savePath() const { return mSavePath; }
    /// How the name of the partial file in the cache folder begins.
    QV_PROPERTY const std::string& tempUrl() const { return mTempUrl; }

private:
    const Ref<TABLE::RESOURCELIST> mRow;
    const std::string mName;
    const std::string mMd5;
    const int mSize;
    const std::string mUrl;
    const std::string mSavePath;
    const std::string mTempUrl;
};

}  // namespace qv
