#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "base/callback.h"
#include "base/event.h"

namespace qv::engine {

class EngineObject;

enum class QV_SCRIPT LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    /// A call to a line. Only errors, assertions and exceptions have one, because naming the calls is slow.
    std::string stack;
    /// The text of the object that the message is about, if there is one.
    std::string context;
};

/// The platform log, which goes to standard error. Any thread may write to it.
class QV_SCRIPT Log {
public:
    Log() = delete;

    /// The message, its stack and its type, for what is written on the main thread. What a listener itself writes is
    /// not passed on to listeners.
    static inline Event<const std::string&, const std::string&, LogType> onMessage;

    /// While it is off, listeners hear nothing, and only errors that nobody caught and `Failure` are written.
    QV_PROPERTY static bool Enabled();
    QV_PROPERTY static void Enabled(bool enabled);

    static void Info(std::string_view message) { Write(LogType::Log, message); }
    static void Warning(std::string_view message) { Write(LogType::Warning, message); }
    static void Error(std::string_view message) { Write(LogType::Error, message); }
    static void Write(LogType type, std::string_view message, const Ref<EngineObject>& context = nullptr);
    /// Writes an error whatever the switch says, for a failure that a build without the debug flag must still show: a
    /// table that did not load, scripts that did not start, an error meant for the server. Listeners hear it only while
    /// the switch is on, as they hear everything else.
    QV_NATIVE static void Failure(std::string_view message);

    /// An error that was caught, with the stack of where it was raised.
    static void Exception(std::string_view message, std::string_view stack);
    QV_NATIVE static void Exception(const std::exception& error);

    /// Writes the error that is being handled, whatever the switch says. See `RunLogged`.
    QV_NATIVE static void Uncaught() noexcept;

    /// Takes the place of standard error until it is set to null. It is called on the writing thread, one at a time.
    QV_NATIVE static void RedirectTo(Callback<void(const LogEntry&)> output);

    /// Set by the script runtime: the script calls that led here, or the empty text. Called on the main thread only.
    QV_NATIVE static inline Callback<std::string()> scriptStack;
};

/// Runs the action. An error ends it, is logged with its stack, and gives false.
template <class Function>
bool RunLogged(Function&& action) noexcept {
    try {
        action();
        return true;
    } catch (...) {
        Log::Uncaught();
        return false;
    }
}

/// Raises the event so that an error in one handler is logged and the others still run.
template <class... Parameters, class... Args>
void RaiseLogged(const Event<Parameters...>& event, const Args&... arguments) {
    event.ForEach([&](const auto& handler) { RunLogged([&] { handler(arguments...); }); });
}

}  // namespace qv::engine
