/*
 * Resets the restart flag and releases both login records together.
 */
#include "core/restart/cs_restart_info.h"

namespace qv {

void CSRestartInfo::Clear() {
    mIsRestart = false;
    mLoginInfo = nullptr;
    mLoginResult = nullptr;
}

}  // namespace qv
