#pragma once

#include "core/singleton.h"

namespace qv {

class LoginInfo;
class LoginResult;

/// What outlives a restart of the client inside its process: whether it is one, and the channel's login.
///
/// Teardown and the restart leave it alone; a logout and the removal of the start panel clear it.
class QV_SCRIPT CSRestartInfo final : public Singleton<CSRestartInfo> {
public:
    /// Set by the scripts before they restart the client.
    QV_PROPERTY bool isRestart() const { return mIsRestart; }
    QV_PROPERTY void isRestart(bool restart) { mIsRestart = restart; }

    /// The account of a multi-account login; null until there is one.
    QV_PROPERTY const Ref<qv::LoginInfo>& LoginInfo() const { return mLoginInfo; }
    QV_PROPERTY void LoginInfo(const Ref<qv::LoginInfo>& info) { mLoginInfo = info; }
    /// What the last login gave; null until there is one.
    QV_PROPERTY const Ref<qv::LoginResult>& LoginResult() const { return mLoginResult; }
    QV_PROPERTY void LoginResult(const Ref<qv::LoginResult>& result) { mLoginResult = result; }

    /// Forgets the flag and both login records.
    void Clear();

private:
    bool mIsRestart = false;
    Ref<qv::LoginInfo> mLoginInfo;
    Ref<qv::LoginResult> mLoginResult;
};

}  // namespace qv
