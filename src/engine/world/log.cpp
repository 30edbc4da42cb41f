/*
 * Builds log entries and passes each to one output, standard error or its replacement, and then to
 * the listeners. The writing functions differ in whether they heed the switch and in where the
 * stack comes from, and meet in `Publish`. Output works from any thread under a mutex, while
 * listeners are told on the main thread only.
 */
#include "engine/world/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include <unistd.h>

#include "base/scope_exit.h"
#include "engine/world/engine_object.h"

namespace qv::engine {
namespace {

constinit std::atomic<bool> gEnabled = true;
// Needs no atomic, because `Publish` tests for the main thread before it reads this.
constinit bool gTellingListeners = false;
std::mutex gOutputMutex;
Callback<void(const LogEntry&)> gOutput;

bool OnMainThread() {
    // On Linux the first thread's id equals the process id.
    return gettid() == getpid();
}

const char* PrefixOf(LogType type) {
    switch (type) {
        case LogType::Error: return "error: ";
        case LogType::Assert: return "assertion: ";
        case LogType::Warning: return "warning: ";
        case LogType::Exception: return "exception: ";
        case LogType::Log: break;
    }
    return "";
}

void Print(const LogEntry& entry) {
    std::string text = PrefixOf(entry.type) + entry.message;
    if (!entry.context.empty()) text += " [" + entry.context + "]";
    text += '\n';
    // An error message says what is wrong by itself, and its stack would bury it.
    if (entry.type == LogType::Exception) text += entry.stack;
    // The stack may come without a final newline.
    if (!text.ends_with('\n')) text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void Output(const LogEntry& entry) {
    // Held while the output runs, so a redirected output must not write to the log itself.
    const std::lock_guard lock(gOutputMutex);
    gOutput ? gOutput(entry) : Print(entry);
}

void Publish(const LogEntry& entry) {
    Output(entry);
    if (!gEnabled || !OnMainThread() || gTellingListeners) return;
    // A listener that logs or throws comes back here with the flag set, so its entry is written
    // but not told to listeners, and there is no endless recursion.
    gTellingListeners = true;
    const ScopeExit reset([] { gTellingListeners = false; });
    RaiseLogged(Log::onMessage, entry.message, entry.stack, entry.type);
}

std::string CurrentStack() {
    std::string stack = OnMainThread() && Log::scriptStack ? Log::scriptStack() : "";
    return stack.empty() ? StackTrace::Capture(1).ToString() : stack;
}

LogEntry Describe(const std::exception& error) {
    // An `Error` carries the stack of where it was raised; for other exceptions only the stack of
    // this point is left.
    if (const auto* ours = dynamic_cast<const Error*>(&error)) {
        return {LogType::Exception, ours->ToString(), ours->StackText()};
    }
    return {LogType::Exception, Demangle(typeid(error).name()) + ": " + error.what(), CurrentStack()};
}

}  // namespace

bool Log::Enabled() {
    return gEnabled;
}

void Log::Enabled(bool enabled) {
    gEnabled = enabled;
}

void Log::Write(LogType type, std::string_view message, const Ref<EngineObject>& context) {
    if (!gEnabled) return;
    const bool isFailure = type != LogType::Log && type != LogType::Warning;
    Publish({type, std::string(message), isFailure ? CurrentStack() : "", context ? context->ToString() : ""});
}

void Log::Failure(std::string_view message) {
    Publish({LogType::Error, std::string(message), CurrentStack()});
}

void Log::Exception(std::string_view message, std::string_view stack) {
    if (gEnabled) Publish({LogType::Exception, std::string(message), std::string(stack)});
}

void Log::Exception(const std::exception& error) {
    if (gEnabled) Publish(Describe(error));
}

void Log::Uncaught() noexcept {
    try {
        // Rethrows to learn the type, so this may be called only while an error is being handled;
        // otherwise the program terminates.
        throw;
    } catch (const std::exception& error) {
        Publish(Describe(error));
    } catch (...) {
        Publish({LogType::Exception, "An error of an unknown kind was raised.", CurrentStack()});
    }
}

void Log::RedirectTo(Callback<void(const LogEntry&)> output) {
    // Waits for an entry that another thread is writing, so the old output is not replaced in the
    // middle of a call.
    const std::lock_guard lock(gOutputMutex);
    gOutput = std::move(output);
}

}  // namespace qv::engine
