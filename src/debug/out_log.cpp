/*
 * Uploads serious messages of the platform log to an HTTP endpoint. InitCallback puts one
 * component on an object that survives scene changes; once started, it listens to the log, and
 * HandleLog starts a routine for each message of an uploaded type. That routine builds a form and
 * posts it, or ends at once while no log host is set.
 */
#include "debug/out_log.h"

#include <mutex>

#include "base/unicode.h"
#include "core/settings.h"
#include "engine/device/system_info.h"
#include "engine/net/http_request.h"
#include "engine/world/scene_object.h"
#include "platform/cs_constant_main.h"

namespace qv {
namespace {

// Held for the whole of InitCallback, so two callers cannot both miss the object and each make
// one.
std::mutex creation;
Weak<OutLog> instance;

// Error 0, Assert 1 and Exception 4.
constexpr unsigned kUploadedTypes = 0x13;

bool IsUploaded(engine::LogType type) {
    const auto number = static_cast<unsigned>(type);
    // 0x13 is binary 10011: type 4 shifts it to 1 and passes, type 2 shifts it to 100 and fails.
    // The bound of 5 comes first, because a shift by the full width of the number or more is
    // undefined.
    return number < 5 && (kUploadedTypes >> number & 1) != 0;
}

// A cut that would split a surrogate pair keeps the pair out, so the text stays valid.
std::string CutStackTrace(const std::string& stackTrace) {
    if (Utf16Length(stackTrace) <= OutLog::kMaxStackTrace) return stackTrace;
    std::u16string units = ToUtf16(stackTrace);
    std::size_t length = OutLog::kMaxStackTrace;
    // A high surrogate at index 999 has its partner at index 1000, beyond the cut, so 999 units
    // are kept instead of 1000.
    if (units[length - 1] >= 0xD800 && units[length - 1] < 0xDC00) --length;
    units.resize(length);
    return ToUtf8(units);
}

}  // namespace

Ref<OutLog> OutLog::InitCallback() {
    const std::lock_guard lock(creation);
    if (instance) return instance.Lock();
    if (const Ref<engine::SceneObject> found = engine::SceneObject::Find(kObjectName)) {
        Ref<OutLog> capture = found->FindComponent<OutLog>();
        instance = capture;
        return capture;
    }
    const auto object = New<engine::SceneObject>(kObjectName);
    object->KeepAcrossScenes();
    Ref<OutLog> capture = object->AttachComponent<OutLog>();
    instance = capture;
    return capture;
}

Ref<OutLog> OutLog::Instance() {
    return instance ? instance.Lock() : nullptr;
}

std::string OutLog::Url() {
    const std::string& host = Settings::Current().logHost;
    // The path brings its own leading slash, so the host is expected without one at its end.
    return host.empty() ? std::string() : host + std::string(kPath);
}

void OutLog::OnStarted() {
    // Removing first keeps a repeated start from subscribing twice, which would upload each
    // message twice.
    engine::Log::onMessage -= Bind(this, &OutLog::HandleLog);
    engine::Log::onMessage += Bind(this, &OutLog::HandleLog);
}

void OutLog::OnDestroyed() {
    engine::Log::onMessage -= Bind(this, &OutLog::HandleLog);
}

void OutLog::DropReferences() {
    engine::Log::onMessage -= Bind(this, &OutLog::HandleLog);
}

void OutLog::HandleLog(const std::string& logString, const std::string& statckTrace, engine::LogType type) {
    if (IsUploaded(type)) StartRoutine(StartPostLog(logString, statckTrace, type));
}

// The strings are taken by value because the routine can outlive the call to HandleLog, whose
// parameters are only references.
engine::Routine OutLog::StartPostLog(std::string logString, std::string statckTrace, engine::LogType /*type*/) {
    const std::string url = Url();
    if (url.empty()) co_return;
    const auto form = New<engine::HttpForm>();
    // The field names are sent literally, spaces and signs included, so a change here changes what
    // the endpoint receives. The message goes out whole; only the stack trace is cut.
    form->AddField("name----- ", CSConstantMain::MainPlayerName);
    form->AddField("platformid == ", CSConstantMain::platformid());
    form->AddField("graphicsDeviceName == ", engine::SystemInfo::graphicsDeviceName());
    form->AddField("deviceName == ", engine::SystemInfo::deviceName());
    form->AddField("systemMemorySize == ", engine::SystemInfo::systemMemorySize());
    form->AddField("mSeverId == ", CSConstantMain::mSeverId);
    form->AddField("logString == ", logString);
    form->AddField("stackTrace == ", CutStackTrace(statckTrace));
    // The outcome is not looked at: a failed upload must not log an error that would be uploaded in turn.
    const Ref<engine::HttpRequest> request = engine::HttpRequest::Post(url, *form);
    request->Send();
    // Waiting keeps the routine, and with it the reference to the request, until the request is
    // done.
    co_await request;
}

}  // namespace qv
