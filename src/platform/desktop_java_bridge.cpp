/*
 * Answers direct calls from the settings on the caller's thread and runs posted ones on a worker
 * thread. Post queues a call, Run takes it off the queue and hands it to Perform, and what Perform
 * reports goes through Send into a list that TakeMessages empties. The queue, the busy flag and
 * the message list are shared between the threads, so they are touched only under the one mutex.
 */
#include "platform/desktop_java_bridge.h"

#include <random>

#include <fmt/format.h>

#include "base/date_time.h"
#include "base/error.h"
#include "base/json.h"
#include "base/numbers.h"
#include "core/settings.h"
#include "engine/world/application.h"

namespace qv {
namespace {

constexpr const char* kReceiver = "(AndroidSDKCallback)";

std::string NewToken() {
    // Each draw is padded to eight hex digits, so 0x2a becomes 0000002a and the token keeps its
    // length of 32.
    std::random_device source;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", source(), source(), source(), source());
}

}  // namespace

// The thread may enter Run before this constructor returns. That works because mThread is the last
// member, so the mutex and the queue already exist.
DesktopJavaBridge::DesktopJavaBridge(const Settings& settings)
    : mSettings(settings), mThread([this](const std::stop_token& stop) { Run(stop); }) {}

DesktopJavaBridge::~DesktopJavaBridge() {
    mThread.request_stop();
    mThread.join();
}

Value DesktopJavaBridge::Call(const std::string& method, std::span<const Value> /*arguments*/) {
    if (method == "getAppData") {
        const Ref<Json> data = Json::NewObject();
        data->Set("appName", mSettings.appName);
        data->Set("packageName", mSettings.packageName);
        data->Set("appVersionName", mSettings.appVersionName);
        data->Set("appVersionCode", mSettings.appVersionCode);
        data->Set("channelId", mSettings.channelId);
        return data->Serialize();
    }
    if (method == "getChannelId") return Parse<int>(mSettings.channelId);
    if (method == "getVersionCode") return mSettings.appVersionCode;
    if (method == "getApplicationName") return mSettings.appName;
    if (method == "getDefaultLoginServerType") return "0";
    throw NotSupportedError(fmt::format("The desktop has no Java method \"{}\".", method));
}

void DesktopJavaBridge::Post(const std::string& method, std::vector<Value> arguments) {
    // The program restarts itself: the run ends after this frame, its teardown is done, and the program starts again.
    if (method == "restartGame" || method == "restartApplication") return engine::Application::Restart();
    {
        const std::lock_guard lock(mMutex);
        mPosted.push_back({method, std::move(arguments)});
    }
    // Run and Drain wait on the same condition, so waking a single waiter could wake the wrong
    // one.
    mChanged.notify_all();
}

std::vector<JavaMessage> DesktopJavaBridge::TakeMessages() {
    const std::lock_guard lock(mMutex);
    return std::exchange(mMessages, {});
}

void DesktopJavaBridge::Drain() {
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [this] { return mPosted.empty() && !mBusy; });
}

void DesktopJavaBridge::Run(const std::stop_token& stop) {
    std::unique_lock lock(mMutex);
    // After a stop request the wait returns the predicate's result, so calls still queued are run
    // before the loop ends.
    while (mChanged.wait(lock, stop, [this] { return !mPosted.empty(); })) {
        const Posted call = std::move(mPosted.front());
        mPosted.pop_front();
        // Set under the same hold of the lock as the pop. Otherwise Drain could see an empty queue
        // while this call is still running.
        mBusy = true;
        // Perform can reach Send, which locks this non-recursive mutex itself and would deadlock
        // if it were still held.
        lock.unlock();
        Perform(call);
        lock.lock();
        mBusy = false;
        mChanged.notify_all();
    }
}

// What the channel would answer later. Anything else, a payment included, is done without a word back.
void DesktopJavaBridge::Perform(const Posted& call) {
    if (call.method == "login") {
        const Ref<Json> login = Json::NewObject();
        // Only the worker thread touches the counter, so it needs no lock. The first guest is
        // guest1.
        login->Set("userid", fmt::format("guest{}", ++mGuests));
        login->Set("Token", NewToken());
        login->Set("type", "guest");
        login->Set("time", std::to_string((DateTime::UtcNow().Ticks() - DateTime::kUnixEpochTicks) / kTicksPerSecond));
        Send("OnMultiLoginSuc", login->Serialize());
    } else if (call.method == "logout") {
        Send("OnLogoutAccount", "");
    }
}

void DesktopJavaBridge::Send(std::string method, std::string argument) {
    const std::lock_guard lock(mMutex);
    mMessages.push_back({kReceiver, std::move(method), std::move(argument)});
}

}  // namespace qv
