#include "platform/crash_reporter.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "base/error.h"

namespace qv {
namespace {

/// Takes the place of the handler that ends the process, and hands over to it once the report is written.
class StandardErrorCrashReporter final : public CrashReporter {
public:
    void EnableExceptionHandler() override {
        if (mEnabled) return;
        mEnabled = true;
        previous = std::set_terminate(&Report);
    }

private:
    [[noreturn]] static void Report() {
        // Straight to standard error, past the log and its listeners: the process is in no state to run them.
        std::fputs("crash report: the client stops on an error that nothing caught\n", stderr);
        if (const std::exception_ptr error = std::current_exception()) std::fputs(Describe(error).c_str(), stderr);
        std::fflush(stderr);
        if (previous) previous();
        std::abort();
    }

    /// The error's text and, for one of ours, the stack of where it was raised.
    static std::string Describe(const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const Error& ours) {
            return ours.ToString() + "\n" + ours.StackText() + "\n";
        } catch (const std::exception& other) {
            return std::string(other.what()) + "\n";
        } catch (...) {
            return "an error of an unknown kind\n";
        }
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
    if (!reporter) reporter = New<StandardErrorCrashReporter>();
    return reporter;
}

void CrashReporter::Current(const Ref<CrashReporter>& reporter) {
    TheReporter() = reporter;
}

}  // namespace qv
