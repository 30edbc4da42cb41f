#pragma once

#include <exception>
#include <span>
#include <string_view>

#include "base/callback.h"
#include "base/value.h"
#include "engine/maths/color.h"
#include "engine/maths/vector.h"

/// Wraps a native call of a conditional operation: `QV_LOG(Debug::Log(Describe(map)));`. Without the build option
/// `EnableLog` the call is still compiled, but neither it nor its arguments are evaluated.
#define QV_LOG(...)                                    \
    do {                                               \
        if constexpr (::qv::kEnableLog) (__VA_ARGS__); \
    } while (false)

// Two gates in front of the platform log, each with a switch of its own. Their operations never raise, and all but
// `LogErrorToServer` and `LogException` are conditional: they change nothing in a build without `EnableLog`.
namespace qv {

namespace engine {
class EngineObject;
}

#ifdef QV_ENABLE_LOG
inline constexpr bool kEnableLog = true;
#else
inline constexpr bool kEnableLog = false;
#endif

/// The facade that only its own switch closes.
class QV_SCRIPT QNDebug {
public:
    QNDebug() = delete;

    static inline bool developerConsoleVisible = true;

    static void Log(const Value& message, const Ref<engine::EngineObject>& context = nullptr);
    static void LogWarning(const Value& message, const Ref<engine::EngineObject>& context = nullptr);
    static void LogError(const Value& message, const Ref<engine::EngineObject>& context = nullptr);

    static void LogFormat(std::string_view format, std::span<const Value> args);
    static void LogFormat(const Ref<engine::EngineObject>& context, std::string_view format,
                          std::span<const Value> args);
    static void LogWarningFormat(std::string_view format, std::span<const Value> args);
    static void LogErrorFormat(std::string_view format, std::span<const Value> args);

    /// Writes an error whatever the switch says, for the error-log capture to upload.
    static void LogErrorToServer(const Value& message);
};

/// The facade that is also silent while the debug hub has its view open.
class QV_SCRIPT Debug {
public:
    Debug() = delete;

    static inline bool developerConsoleVisible = true;
    /// Whether the debug hub has its view open (`CSDebug::IsOpenDebug`). The hub is above this folder, so start-up
    /// sets the hook; while it is empty the view counts as closed.
    QV_NATIVE static inline Callback<bool()> hubViewOpen;

    static void Log(const Value& message, const Ref<engine::EngineObject>& context = nullptr);
    static void LogWarning(const Value& message, const Ref<engine::EngineObject>& context = nullptr);
    static void LogError(const Value& message, const Ref<engine::EngineObject>& context = nullptr);

    static void LogException(const Value& exception);
    QV_NATIVE static void LogException(const std::exception& exception);

    static void LogFormat(std::string_view format, std::span<const Value> args);
    static void LogFormat(const Ref<engine::EngineObject>& context, std::string_view format,
                          std::span<const Value> args);
    static void LogWarningFormat(std::string_view format, std::span<const Value> args);
    static void LogErrorFormat(std::string_view format, std::span<const Value> args);

    /// Writes an error whatever the switch and the hub say, for the error-log capture to upload.
    static void LogErrorToServer(const Value& message);

    /// Only an editor pauses, and this host is none: the request is accepted and changes nothing.
    static void Break() {}
    /// Only an editor shows such lines: accepted, and changes nothing, like `Break`.
    static void DrawLine([[maybe_unused]] const engine::Vector3& start, [[maybe_unused]] const engine::Vector3& end,
                         [[maybe_unused]] const engine::Color& color, [[maybe_unused]] float duration,
                         [[maybe_unused]] bool depthTest) {}
};

}  // namespace qv
