/*
 * Tests the life of the script domain and what crosses its border: wrappers, handles, errors,
 * threads and event handlers. Scripts call back through four internal calls, which share the
 * static state of Probe with the tests. The fixture loads the Probe assembly for each test, and a
 * test that restarts the domain has to load it again before it runs more scripts. The fixture's
 * destructor drops the kept handle and the shared object, since use counts and wrapper counts are
 * compared here.
 */
#include "runtime/script_runtime.h"

#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mono/metadata/object.h>

#include "base/file.h"
#include "engine/world/log.h"
#include "runtime/internal_calls.h"
#include "runtime/marshal.h"
#include "runtime/script_handle.h"
#include "runtime/script_thread.h"
#include "support/script_fixture.h"

namespace qv::test {
namespace {

using runtime::ScriptRuntime;
using testing::ElementsAre;
using testing::HasSubstr;

// What the scripts of probe.cs reach through their internal calls.
struct Probe {
    // Internal calls are plain functions without a context argument, so what they share with the
    // tests has to be static.
    static inline Ref<Object> shared;
    // Belongs to the domain in which it was loaded. After a restart it must be set from a new Load
    // before Run uses it.
    static inline runtime::ScriptAssembly* assembly = nullptr;
    // Name of the static method that Reenter runs; Keep sets it when a script passes a string.
    static inline std::string reentered;
    static inline runtime::ScriptHandle kept;
};

// A C++ exception must not unwind through the frames of the Mono runtime, so it is caught here and
// raised in the script instead. RaiseInScript takes no argument and works on the exception being
// handled, so it has to be called inside the catch block.
MonoObject* Shared() {
    try {
        return runtime::WrapperOf(Probe::shared);
    } catch (...) {
        runtime::RaiseInScript();
        return nullptr;
    }
}

// The kind is a template argument and must be known at compile time, so Raise picks the
// instantiation with its switch. As the function never returns, those cases need no break.
template <ErrorKind kKind>
[[noreturn]] void ThrowOf() {
    throw ErrorOf<kKind>("raised natively");
}

// Throws the native error for the number that a script passes, and the catch block turns it into a
// script exception. A number that matches no case leaves the switch, and the call returns without
// raising anything.
void Raise(int kind) {
    try {
        switch (static_cast<ErrorKind>(kind)) {
            case ErrorKind::General: throw Error("general");
            case ErrorKind::Argument: throw ArgumentError("bad", "first");
            case ErrorKind::ArgumentNull: throw ArgumentNullError("second");
            case ErrorKind::ArgumentOutOfRange: throw ArgumentOutOfRangeError("third");
            case ErrorKind::IndexOutOfRange: ThrowOf<ErrorKind::IndexOutOfRange>();
            case ErrorKind::InvalidOperation: ThrowOf<ErrorKind::InvalidOperation>();
            case ErrorKind::InvalidCast: ThrowOf<ErrorKind::InvalidCast>();
            case ErrorKind::KeyNotFound: ThrowOf<ErrorKind::KeyNotFound>();
            case ErrorKind::NotSupported: ThrowOf<ErrorKind::NotSupported>();
            case ErrorKind::ObjectDisposed: ThrowOf<ErrorKind::ObjectDisposed>();
            case ErrorKind::Overflow: ThrowOf<ErrorKind::Overflow>();
            case ErrorKind::NullReference: ThrowOf<ErrorKind::NullReference>();
            case ErrorKind::DivideByZero: ThrowOf<ErrorKind::DivideByZero>();
            case ErrorKind::Format: ThrowOf<ErrorKind::Format>();
            case ErrorKind::Io: ThrowOf<ErrorKind::Io>();
            case ErrorKind::InvalidData: ThrowOf<ErrorKind::InvalidData>();
            case ErrorKind::StackOverflow: ThrowOf<ErrorKind::StackOverflow>();
        }
    } catch (...) {
        runtime::RaiseInScript();
    }
}

// Runs a script method from inside a script's call, so that script, native and script frames lie
// on one stack. An error from the inner method arrives here as a C++ exception and is raised again
// for the outer script.
void Reenter() {
    try {
        ScriptRuntime::RunStatic(*Probe::assembly, "Scripts", Probe::reentered);
    } catch (...) {
        runtime::RaiseInScript();
    }
}

// Holds any object in the handle, and also copies the text of a string for Reenter. Comparing the
// class for equality is enough, because no class can derive from string. The class is read first,
// so the argument must not be null.
void Keep(MonoObject* kept) {
    if (mono_object_get_class(kept) == mono_get_string_class()) {
        Probe::reentered = runtime::FromScript(reinterpret_cast<MonoString*>(kept));
    }
    Probe::kept = runtime::ScriptHandle(kept);
}

const runtime::InternalCall kProbeCalls[] = {
    {"Probe::Shared", reinterpret_cast<const void*>(&Shared)},
    {"Probe::Raise", reinterpret_cast<const void*>(&Raise)},
    {"Probe::Reenter", reinterpret_cast<const void*>(&Reenter)},
    {"Probe::Keep", reinterpret_cast<const void*>(&Keep)},
};

class ScriptRuntimeTest : public ScriptFixture {
protected:
    ScriptRuntimeTest() {
        // The static local makes the registration happen once in the process, although the
        // constructor runs for each test; the comma expression gives it a value to hold.
        static const bool added = (runtime::AddInternalCalls(kProbeCalls), true);
        (void)added;
        Probe::shared = New<Object>();
        Probe::assembly = &Load("Probe");
    }
    ~ScriptRuntimeTest() override {
        Probe::kept.Reset();
        Probe::shared = nullptr;
    }

    void Run(std::string_view method) { RunStatic(*Probe::assembly, "Scripts", method); }
};

TEST_F(ScriptRuntimeTest, EachDomainStartsWithFreshStaticsAndTheNewBytes) {
    Run("Start");
    Run("Start");
    // Both versions have a class named Versioned, so going from v1 to v2 and back shows that each
    // domain runs the bytes it was given. The count of starts reaches 2 without a restart and is 1
    // again after each one.
    for (const char* version : {"v1", "v2", "v1"}) {
        Restart();
        Probe::assembly = &Load("Probe");
        Run("Start");
        RunStatic(Load(std::string(version) + "/Versioned"), "Versioned", "Run");
    }
    EXPECT_THAT(reports, ElementsAre("starts 1", "starts 2", "starts 1", "version 1", "starts 1", "version 2",
                                     "starts 1", "version 1"));
}

TEST_F(ScriptRuntimeTest, TheCollectorsHeapIsMeasuredWithWhatScriptsKeep) {
    // Collecting before both measurements keeps garbage from blurring the difference. The bound of
    // 7 << 20 is 7 MiB, which leaves 1 MiB of room below the 8 MiB kept.
    Collect();
    const std::int64_t before = ScriptRuntime::UsedHeapBytes();
    Run("Grow");
    Collect();
    // The 8 MiB that the script keeps, less what the same collections freed of earlier tests' garbage.
    EXPECT_GE(ScriptRuntime::UsedHeapBytes() - before, 7 << 20);
    EXPECT_GE(ScriptRuntime::HeapBytes(), ScriptRuntime::UsedHeapBytes());
}

TEST_F(ScriptRuntimeTest, ANativeObjectHasOneWrapperThatOwnsOneCount) {
    Run("Identity");
    EXPECT_THAT(reports, ElementsAre("same True Object"));
    Run("Hold");
    // One count is that of Probe::shared and the other is the wrapper's.
    EXPECT_EQ(UseCount(*Probe::shared), 2);
    Collect();
    EXPECT_EQ(UseCount(*Probe::shared), 2) << "A wrapper that a script holds keeps its count.";

    Run("Drop");
    Collect();
    EXPECT_EQ(UseCount(*Probe::shared), 1);
    EXPECT_EQ(ScriptRuntime::WrapperCount(), 0);

    // A wrapper made again after the first went is a new one with a count of its own.
    Run("Hold");
    EXPECT_EQ(UseCount(*Probe::shared), 2);
    ScriptRuntime::StopDomain();
    EXPECT_EQ(UseCount(*Probe::shared), 1) << "Teardown releases what wrappers held.";
    // The native object must forget its wrapper too, or a later domain could be handed one that
    // belongs to the stopped domain.
    EXPECT_EQ(detail::ObjectAccess::ScriptLink(*Probe::shared), 0u);
    Restart();
}

TEST_F(ScriptRuntimeTest, NativeErrorsReachScriptsAsTheExceptionsOfTheirKinds) {
    Run("CatchEach");
    // The names follow the order of the cases in Raise. Only the three argument errors carry a
    // parameter name, which therefore has to cross along with the kind.
    EXPECT_THAT(reports, ElementsAre("Exception", "ArgumentException first", "ArgumentNullException second",
                                     "ArgumentOutOfRangeException third", "IndexOutOfRangeException",
                                     "InvalidOperationException", "InvalidCastException", "KeyNotFoundException",
                                     "NotSupportedException", "ObjectDisposedException", "OverflowException",
                                     "NullReferenceException", "DivideByZeroException", "FormatException",
                                     "IOException", "InvalidDataException", "StackOverflowException"));
}

TEST_F(ScriptRuntimeTest, ScriptExceptionsReachNativeCodeAsErrorsOfTheirKinds) {
    struct Case {
        const char* method;
        ErrorKind kind;
        const char* message;
    };
    // MyArgumentException is a script's own class without a kind of its own: it is expected as
    // Argument, with its class name kept in the message.
    for (const Case& test : {Case{"ThrowInvalidOperation", ErrorKind::InvalidOperation, "scripted failure"},
                             Case{"ThrowOwn", ErrorKind::Argument, "MyArgumentException"},
                             Case{"ThrowNull", ErrorKind::NullReference, "NullReferenceException"}}) {
        try {
            Run(test.method);
            ADD_FAILURE() << test.method << " raised nothing";
        } catch (const Error& error) {
            EXPECT_EQ(error.Kind(), test.kind) << test.method;
            EXPECT_THAT(error.Message(), HasSubstr(test.message));
            EXPECT_THAT(error.StackText(), HasSubstr(test.method)) << "The script's own stack goes with it.";
        }
    }
}

TEST_F(ScriptRuntimeTest, AScriptExceptionCrossesNativeFramesAsItself) {
    Run("ThrowThroughNative");
    EXPECT_THAT(reports, ElementsAre("own what"));
}

TEST_F(ScriptRuntimeTest, EndlessRecursionThroughNativeCodeRaisesStackOverflow) {
    Run("RecurseForever");
    ASSERT_EQ(reports.size(), 1u);
    // How deep the recursion gets depends on the stack, so only the fixed part of the report is
    // compared.
    EXPECT_THAT(reports[0], HasSubstr("overflow after"));
}

TEST_F(ScriptRuntimeTest, HandlesOnScriptObjectsGoInertWhenTheDomainStops) {
    Run("Kept");
    ASSERT_NE(Probe::kept.Target(), nullptr);
    Collect();
    EXPECT_NE(Probe::kept.Target(), nullptr) << "A handle keeps its object alive.";
    Restart();
    EXPECT_TRUE(Probe::kept.IsInert());
    EXPECT_EQ(Probe::kept.Target(), nullptr);
    // Releasing a handle that is already inert must work, and so must doing it twice, as the
    // fixture's destructor resets it again.
    Probe::kept.Reset();
}

TEST_F(ScriptRuntimeTest, AnAttachedThreadRunsScripts) {
    std::thread parser([] {
        // Mono needs a thread to be attached before it runs managed code. The attachment ends with
        // the lambda, before join returns, which is why StopDomain can succeed afterwards.
        const runtime::AttachedThread attached;
        ASSERT_TRUE(attached.IsAttached());
        RunStatic(*Probe::assembly, "Scripts", "Start");
    });
    parser.join();
    EXPECT_THAT(reports, ElementsAre("starts 1"));
    EXPECT_TRUE(ScriptRuntime::StopDomain());
    Restart();
}

TEST_F(ScriptRuntimeTest, AThreadThatStaysAttachedAbandonsTheDomainAfterTheLimit) {
    // Two flags fix the order: the test waits until the thread is attached before it stops the
    // domain, and the thread stays attached until release is set.
    std::atomic<bool> release{false};
    std::atomic<bool> attachedNow{false};
    std::thread stays([&] {
        const runtime::AttachedThread attached;
        attachedNow = true;
        while (!release) std::this_thread::yield();
    });
    while (!attachedNow) std::this_thread::yield();
    EXPECT_FALSE(ScriptRuntime::StopDomain(0.05));
    log.TakeExceptions();
    EXPECT_TRUE(log.Contains("abandoned"));
    // The thread can leave only now, when its domain has already been given up. This has to come
    // before join, which would otherwise wait forever; the next domain must then start with fresh
    // statics.
    release = true;
    stays.join();

    Restart();
    Probe::assembly = &Load("Probe");
    Run("Start");
    EXPECT_THAT(reports, ElementsAre("starts 1"));
}

TEST_F(ScriptRuntimeTest, AScriptHandlerLeftOnANativeEventDoesNothingOnceItsDomainHasStopped) {
    // The event is static and the script adds a handler to it, so the handlers from before are
    // copied here and put back at the end.
    const auto handlers = engine::Log::onMessage;
    Run("HearLog");
    engine::Log::Info("first");
    ScriptRuntime::StopDomain();
    engine::Log::Info("between domains");
    Restart();
    engine::Log::Info("in the next domain");
    EXPECT_THAT(reports, ElementsAre("heard first"));
    engine::Log::onMessage = handlers;
}

TEST_F(ScriptRuntimeTest, AnUncaughtErrorOnAScriptThreadIsLoggedWithItsStackAndLeavesTheProcessRunning) {
    Run("FailOnOwnThread");
    EXPECT_THAT(reports, ElementsAre("joined"));
    std::vector<engine::LogEntry> errors = log.Take();
    // Only entries for exceptions are kept, so other messages in the log don't upset the count.
    std::erase_if(errors, [](const engine::LogEntry& entry) { return entry.type != engine::LogType::Exception; });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].message, HasSubstr("InvalidOperationException: on a script thread"));
    EXPECT_THAT(errors[0].stack, HasSubstr("FailOnOwnThread"));
}

TEST_F(ScriptRuntimeTest, BytesThatAreNoAssemblyAreRefused) {
    const std::string probe = ReadFile(ExecutableFolder() + "/script/tests/Probe.dll");
    // The three inputs are no bytes at all, a text that merely begins with MZ, and the first 600
    // bytes of a real assembly, which is cut off.
    for (const std::string& bytes : {std::string(), std::string("MZ not an assembly"), probe.substr(0, 600)}) {
        EXPECT_THROW(ScriptRuntime::LoadAssembly(std::as_bytes(std::span(bytes)), "Broken"), InvalidDataError);
    }
    Run("Start");
    EXPECT_THAT(reports, ElementsAre("starts 1")) << "The domain goes on.";
}

}  // namespace
}  // namespace qv::test
