#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "base/file.h"

namespace qv::engine {

/// What an `HttpRequest` shares with the thread that runs it: the body as it gathers, and the outcome.
class HttpJob {
public:
    struct Outcome {
        /// Empty after a success.
        std::string error;
        int status = 0;
        std::string body;
    };

    /// With an empty `savePath` the body stays in memory.
    HttpJob(std::string savePath, std::int64_t maxBytes);

    /// Raises the I/O error if the body grows too long or cannot be written.
    void Append(std::string_view bytes);
    /// Only the first call counts, so that an abort and a completion may race.
    void Finish(const std::string& error, int status = 0);

    /// Null until finished; it never changes after that.
    const Outcome* Result() const { return mFinished ? &mOutcome : nullptr; }

private:
    File& PartFile();
    void KeepBody();
    void DropBody();

    const std::string mSavePath;
    const std::string mPartPath;
    const std::int64_t mMaxBytes;

    std::mutex mMutex;
    std::optional<File> mPartFile;
    std::int64_t mLength = 0;
    Outcome mOutcome;
    std::atomic<bool> mFinished = false;
};

}  // namespace qv::engine
