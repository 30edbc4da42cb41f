#pragma once

#include <string>
#include <string_view>

#include "engine/world/component.h"
#include "engine/world/log.h"
#include "engine/world/routine.h"

namespace qv {

/// Posts every error, failed assertion and exception of the platform log, with the player, the device and the server,
/// as a form to the log host. It lives on the persistent object "OutLog". With no log host set nothing is posted.
class QV_SCRIPT OutLog final : public engine::Component {
public:
    static constexpr std::string_view kObjectName = "OutLog";
    static constexpr std::string_view kPath = "/mrputlog.php";
    /// In UTF-16 units, as the log endpoint counts them.
    static constexpr int kMaxStackTrace = 1000;

    /// Makes or finds the one capture. Null when an object "OutLog" exists without one.
    static Ref<OutLog> InitCallback();
    /// The capture, if there is one; it makes none.
    QV_PROPERTY static Ref<OutLog> Instance();

    /// The listener of the platform log: errors, assertions and exceptions start an upload.
    void HandleLog(const std::string& logString, const std::string& statckTrace, engine::LogType type);
    /// The upload of one message; the type is not sent.
    engine::Routine StartPostLog(std::string logString, std::string statckTrace, engine::LogType type);

    /// The endpoint, or empty while no log host is set.
    static std::string Url();

private:
    void OnStarted() override;
    void OnDestroyed() override;
    void DropReferences() override;
};

}  // namespace qv
