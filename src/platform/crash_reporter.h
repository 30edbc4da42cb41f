#pragma once

#include "base/object.h"

namespace qv {

/// The crash reporter. Once its exception handler is on, an error that nothing caught is reported before the process
/// ends. Until another is set, the desktop's stand-in, which writes the report to standard error.
class CrashReporter : public Object {
public:
    static Ref<CrashReporter> Current();
    static void Current(const Ref<CrashReporter>& reporter);

    /// Start-up switches it on, on the device's platforms only. Switching it on again changes nothing.
    virtual void EnableExceptionHandler() = 0;
};

}  // namespace qv
