#include "core/log_facades.h"

#include "base/format.h"
#include "core/cs_misc.h"
#include "core/px_out.h"
#include "engine/world/engine_object.h"
#include "engine/world/log.h"

namespace qv {
namespace {

using engine::LogType;
using Context = Ref<engine::EngineObject>;
using Arguments = std::span<const Value>;
using Gate = bool (*)();

bool QNDebugIsOpen() {
    return QNDebug::developerConsoleVisible;
}

// On a device, the debug hub's open view silences the facade's messages once the client root exists.
bool SilencedByHub() {
    return PXOut::Game && Debug::hubViewOpen && Debug::hubViewOpen() && !CSMisc::isEditorBuild;
}

bool DebugIsOpen() {
    return Debug::developerConsoleVisible && !SilencedByHub();
}

// Guarded, because the text of a message may come from a script.
void Write(LogType type, const Value& message, const Context& context = nullptr) {
    engine::RunLogged([&] { engine::Log::Write(type, message.IsNull() ? "Null" : message.ToString(), context); });
}

// The error for the server is written whatever the platform log's switch says, as well as the facade's.
void WriteFailure(const Value& message) {
    engine::RunLogged([&] { engine::Log::Failure(message.IsNull() ? "Null" : message.ToString()); });
}

void WriteIf(Gate isOpen, LogType type, const Value& message, const Context& context) {
    if (kEnableLog && isOpen()) Write(type, message, context);
}

void FormatIf(Gate isOpen, LogType type, std::string_view format, Arguments args, const Context& context = nullptr) {
    if (kEnableLog && isOpen()) engine::RunLogged([&] { Write(type, FormatValues(format, args), context); });
}

}  // namespace

void QNDebug::Log(const Value& message, const Context& context) {
    WriteIf(QNDebugIsOpen, LogType::Log, message, context);
}

void QNDebug::LogWarning(const Value& message, const Context& context) {
    WriteIf(QNDebugIsOpen, LogType::Warning, message, context);
}

void QNDebug::LogError(const Value& message, const Context& context) {
    WriteIf(QNDebugIsOpen, LogType::Error, message, context);
}

void QNDebug::LogFormat(std::string_view format, Arguments args) {
    LogFormat(nullptr, format, args);
}

void QNDebug::LogFormat(const Context& context, std::string_view format, Arguments args) {
    FormatIf(QNDebugIsOpen, LogType::Log, format, args, context);
}

void QNDebug::LogWarningFormat(std::string_view format, Arguments args) {
    FormatIf(QNDebugIsOpen, LogType::Warning, format, args);
}

void QNDebug::LogErrorFormat(std::string_view format, Arguments args) {
    FormatIf(QNDebugIsOpen, LogType::Error, format, args);
}

void QNDebug::LogErrorToServer(const Value& message) {
    WriteFailure(message);
}

void Debug::Log(const Value& message, const Context& context) {
    WriteIf(DebugIsOpen, LogType::Log, message, context);
}

void Debug::LogWarning(const Value& message, const Context& context) {
    WriteIf(DebugIsOpen, LogType::Warning, message, context);
}

void Debug::LogError(const Value& message, const Context& context) {
    WriteIf(DebugIsOpen, LogType::Error, message, context);
}

void Debug::LogException(const Value& exception) {
    if (DebugIsOpen()) Write(LogType::Exception, exception);
}

void Debug::LogException(const std::exception& exception) {
    if (DebugIsOpen()) engine::Log::Exception(exception);
}

void Debug::LogFormat(std::string_view format, Arguments args) {
    LogFormat(nullptr, format, args);
}

void Debug::LogFormat(const Context& context, std::string_view format, Arguments args) {
    FormatIf(DebugIsOpen, LogType::Log, format, args, context);
}

void Debug::LogWarningFormat(std::string_view format, Arguments args) {
    FormatIf(DebugIsOpen, LogType::Warning, format, args);
}

void Debug::LogErrorFormat(std::string_view format, Arguments args) {
    FormatIf(DebugIsOpen, LogType::Error, format, args);
}

void Debug::LogErrorToServer(const Value& message) {
    WriteFailure(message);
}

}  // namespace qv
