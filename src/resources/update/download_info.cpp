/*
 * Derives the address and both paths of a download from its list row once, when the info is made.
 */
#include "resources/update/download_info.h"

#include "base/path.h"
#include "resources/update/resource_lists.proto.h"
#include "resources/update/versions.h"

namespace qv {

DownloadInfo::DownloadInfo(TABLE::RESOURCELIST& row) : DownloadInfo(row, Versions::GetDownloadDataPath(row.name())) {}

// The URL and the temporary path are built from mName, so mName must stay declared before them.
DownloadInfo::DownloadInfo(TABLE::RESOURCELIST& row, std::string savePath)
    : mRow(&row),
      mName(row.name()),
      mMd5(row.md5()),
      mSize(row.length()),
      mUrl(Versions::GetDownloadURL(mName)),
      mSavePath(std::move(savePath)),
      mTempUrl(JoinConfined(Versions::CacheDownloadPath, FileNameOf(mName)).value_or("")) {}

}  // namespace qv
