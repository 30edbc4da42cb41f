/*
 * Collects redirected log entries in a list under a mutex, since they can come from several
 * threads. Tests read copies of the list or take entries out of it, and the destructor turns the
 * exception entries still left into test failures.
 */
#include "support/captured_log.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "base/text.h"

namespace qv::test {

using engine::Log;
using engine::LogEntry;
using engine::LogType;

CapturedLog::CapturedLog() {
    Log::Enabled(true);
    Log::RedirectTo([this](const LogEntry& entry) {
        const std::lock_guard lock(mMutex);
        mEntries.push_back(entry);
    });
}

CapturedLog::~CapturedLog() {
    // The redirect ends first, as the loops below walk the entries without the lock.
    Log::RedirectTo(nullptr);
    for (const LogEntry& entry : mEntries) {
        if (entry.type != LogType::Exception) continue;
        ADD_FAILURE() << "An error was logged that the test did not take: " << entry.message << "\n" << entry.stack;
    }
    // This also sees the failures added just above, so an exception that was not taken prints the
    // whole remaining log too.
    if (!testing::Test::HasFailure()) return;
    for (const LogEntry& entry : mEntries) std::fprintf(stderr, "log: %s\n", entry.message.c_str());
}

std::vector<std::string> CapturedLog::Messages() const {
    const std::lock_guard lock(mMutex);
    std::vector<std::string> messages;
    for (const LogEntry& entry : mEntries) messages.push_back(entry.message);
    return messages;
}

std::vector<std::string> CapturedLog::Messages(LogType type) const {
    const std::lock_guard lock(mMutex);
    std::vector<std::string> messages;
    for (const LogEntry& entry : mEntries) {
        if (entry.type == type) messages.push_back(entry.message);
    }
    return messages;
}

int CapturedLog::Count(std::string_view part) const {
    const auto matches = [&](const std::string& message) { return qv::Contains(message, part); };
    // `Messages` locks for itself and gives a copy. The mutex is not recursive, so locking here as
    // well would deadlock.
    return static_cast<int>(std::ranges::count_if(Messages(), matches));
}

std::vector<std::string> CapturedLog::TakeExceptions() {
    std::vector<std::string> messages = Messages(LogType::Exception);
    const std::lock_guard lock(mMutex);
    std::erase_if(mEntries, [](const LogEntry& entry) { return entry.type == LogType::Exception; });
    return messages;
}

std::vector<LogEntry> CapturedLog::Take() {
    const std::lock_guard lock(mMutex);
    // Exceptions taken this way are gone from the list, so the destructor no longer fails the test
    // for them.
    return std::exchange(mEntries, {});
}

}  // namespace qv::test
