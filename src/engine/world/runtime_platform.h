#pragma once

#include "base/script.h"

namespace qv::engine {

enum class QV_SCRIPT RuntimePlatform {
    OSXEditor,
    OSXPlayer,
    WindowsEditor,
    WindowsPlayer,
    IPhonePlayer,
    Android,
    WebGLPlayer,
};

/// The desktop host takes the device's code paths, and reads its resources.
inline constexpr RuntimePlatform kRunningPlatform = RuntimePlatform::Android;

}  // namespace qv::engine
