#include "platform/crash_reporter.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/world/log.h"

namespace qv {
namespace {

/// Takes the place of the handler that ends the process, and hands over to it once the report is written.
class LogCrashReporter final : public CrashReporter {
public:
    void EnableExceptionHandler() override {
        if (mEnabled) return;
        mEnabled = true;
        previous = std::set_terminate(&Report);
    }

    bool IsExceptionHandlerEnabled() const override { return mEnabled; }

private:
    [[noreturn]] static void Report() {
        // Straight to standard error: the log may be switched off, and this must be seen whatever it says.
        std::fputs("crash report: the client stops on an error that nothing caught\n", stderr);
        if (const std::exception_ptr error = std::current_exception()) {
            try {
                std::rethrow_exception(error);
            } catch (...) {
                engine::Log::Uncaught();  // With the stack of where it was raised.
            }
        }
        if (previous) previous();
        std::abort();
    }

    static inline std::terminate_handler previous = nullptr;
    bool mEnabled = false;
};

Ref<CrashReporter>& TheReporter() {
    static Ref<CrashReporter> reporter;
    return reporter;
}

}  // namespace

Ref<CrashReporter> CrashReporter::Current() {
    Ref<CrashReporter>& reporter = TheReporter();
    if (!reporter) reporter = New<LogCrashReporter>();
    return reporter;
}

void CrashReporter::Current(const Ref<CrashReporter>& reporter) {
    TheReporter() = reporter;
}

}  // namespace qv
