#pragma once

#include "core/singleton.h"
#include "platform/login_records.h"

namespace qv {

/// The last login, which outlives a restart of the client. A logout that the channel reports empties it, and so does
/// the start panel as it goes, unless the download panel takes it away during a restart.
class QV_SCRIPT CSRestartInfo final : public Singleton<CSRestartInfo> {
public:
    bool isRestart = false;
    Ref<qv::LoginInfo> LoginInfo;
    Ref<qv::LoginResult> LoginResult;

    void Clear() {
        isRestart = false;
        LoginInfo = nullptr;
        LoginResult = nullptr;
    }
};

}  // namespace qv
