#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "core/settings.h"
#include "platform/java_bridge.h"

namespace qv {

/// The Java side where there is none: it answers from the settings, logs in as a guest, never reports a payment as
/// made, and restarts the application by restarting the program. Posted calls run in order on a thread of its own.
class DesktopJavaBridge final : public JavaBridge {
public:
    explicit DesktopJavaBridge(const Settings& settings);
    ~DesktopJavaBridge() override;

    Value Call(const std::string& method, std::span<const Value> arguments) override;
    void Post(const std::string& method, std::vector<Value> arguments) override;
    std::vector<JavaMessage> TakeMessages() override;

    /// Waits until what was posted so far has run. For tests.
    void Drain();

private:
    struct Posted {
        std::string method;
        std::vector<Value> arguments;
    };

    void Run(const std::stop_token& stop);
    void Perform(const Posted& call);
    void Send(std::string method, std::string argument);

    const Settings mSettings;
    int mGuests = 0;

    std::mutex mMutex;
    std::condition_variable_any mChanged;
    std::deque<Posted> mPosted;
    bool mBusy = false;
    std::vector<JavaMessage> mMessages;
    std::jthread mThread;  // Last, so that it is joined before what it uses goes.
};

}  // namespace qv
