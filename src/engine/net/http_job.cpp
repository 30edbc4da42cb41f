#include "engine/net/http_job.h"

#include <cstdio>

#include <fmt/core.h>

namespace qv::engine {
namespace {

// Numbered, because two requests may be saving to the same place.
std::string PartPathFor(const std::string& savePath) {
    static std::atomic<unsigned> count = 0;
    return savePath.empty() ? "" : fmt::format("{}.part{}", savePath, count++);
}

}  // namespace

HttpJob::HttpJob(std::string savePath, std::int64_t maxBytes)
    : mSavePath(std::move(savePath)), mPartPath(PartPathFor(mSavePath)), mMaxBytes(maxBytes) {}

void HttpJob::Append(std::string_view bytes) {
    const std::lock_guard lock(mMutex);
    if (mFinished) return;
    mLength += std::ssize(bytes);
    if (mLength > mMaxBytes) throw IoError(fmt::format("The body is longer than {} bytes.", mMaxBytes));
    if (mSavePath.empty()) {
        mOutcome.body += bytes;
    } else {
        PartFile().Write(AsBytes(bytes));
    }
}

void HttpJob::Finish(const std::string& error, int status) {
    const std::lock_guard lock(mMutex);
    if (mFinished) return;
    mOutcome.error = error;
    mOutcome.status = status;
    if (mOutcome.error.empty()) KeepBody();
    if (!mOutcome.error.empty()) DropBody();
    mPartFile.reset();
    mFinished = true;
}

File& HttpJob::PartFile() {
    if (!mPartFile) mPartFile = File::Create(mPartPath);
    return *mPartFile;
}

void HttpJob::KeepBody() {
    if (mSavePath.empty()) return;
    try {
        PartFile();  // An empty body makes a file too.
        MoveFile(mPartPath, mSavePath);
    } catch (const IoError& error) {
        mOutcome.error = error.Message();
    }
}

void HttpJob::DropBody() {
    mOutcome.body = std::string();
    if (mPartFile) std::remove(mPartPath.c_str());  // A failure here would only hide the one being reported.
}

}  // namespace qv::engine
