#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/log.h"

namespace qv::test {

/// Keeps what any thread writes to the platform log, in place of standard error, for as long as it lives.
///
/// The engine logs an error and goes on, which would hide it from a test. So an exception entry that the test has not
/// taken by the end fails the test.
class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();

    /// The messages so far, oldest first.
    std::vector<std::string> Messages() const;
    std::vector<std::string> Messages(engine::LogType type) const;
    /// How many messages contain the text.
    int Count(std::string_view part) const;
    bool Contains(std::string_view part) const { return Count(part) > 0; }

    /// Removes and gives the messages of the errors that were raised and logged.
    std::vector<std::string> TakeExceptions();
    /// Removes and gives everything.
    std::vector<engine::LogEntry> Take();

private:
    mutable std::mutex mMutex;
    std::vector<engine::LogEntry> mEntries;
};

}  // namespace qv::test
