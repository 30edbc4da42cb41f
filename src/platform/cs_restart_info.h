#pragma once

#include "core/singleton.h"
#include "platform/login_records.h"

namespace qv {

/// The last login, which outlives a restart of the client. Only a logout that the channel reports empties it.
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
