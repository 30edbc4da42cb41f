/*
 * Checks which calls on the two log facades, QNDebug and Debug, reach the log under their static
 * gates and the build option. One template sends the same seven calls through either facade and
 * returns the entries as text, so a single expected list serves both. The gates are process-wide
 * statics, which is why the fixture's destructor reopens them after each test. Expectations that
 * depend on the build are written in terms of kEnableLog, so the tests hold with the option on or
 * off.
 */
#include "debug/log_facades.h"

#include <gmock/gmock.h>

#include "support/world_fixture.h"

namespace qv::test {
namespace {

using engine::LogType;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Lines = std::vector<std::string>;

class LogFacades : public WorldFixture {
protected:
    // The destructor restores the gates even when an assertion ends a test early. Dropping the hub
    // predicate also matters because one test stores a lambda that refers to its own local
    // variable.
    ~LogFacades() override {
        QNDebug::developerConsoleVisible = true;
        Debug::developerConsoleVisible = true;
        Debug::isSilencedByHub = nullptr;
    }

    /// Calls every conditional operation, and gives what was written as "type message context".
    template <class Facade>
    Lines ConditionalOutput() {
        // The float shows both format paths: "{0}" gives 1.5 and "{0:F2}" gives 1.50.
        const Value args[] = {1.5f};
        const auto hero = MakeObject("hero");
        Facade::Log(nullptr);
        Facade::LogWarning(7, hero);
        Facade::LogError("bad");
        Facade::LogFormat("a {0}", args);
        Facade::LogFormat(hero, "b {0}", args);
        Facade::LogWarningFormat("c {0:F2}", args);
        Facade::LogErrorFormat("d {0}", args);

        Lines lines;
        // Take hands over the entries and empties the log, so a second call of this helper sees
        // just its own output.
        for (const engine::LogEntry& entry : log.Take()) {
            lines.push_back(std::to_string(static_cast<int>(entry.type)) + " " + entry.message + entry.context);
        }
        return lines;
    }

    // The leading digit is the numeric LogType: 3 for Log, 2 for a warning and 0 for an error. A
    // null argument is written as "Null", and the context object follows the message without a
    // separator.
    const Lines whenOpen = !kEnableLog ? Lines{} : Lines{"3 Null",  "2 7hero (Engine.SceneObject)",     "0 bad",
                                                         "3 a 1.5", "3 b 1.5hero (Engine.SceneObject)", "2 c 1.50",
                                                         "0 d 1.5"};
};

TEST_F(LogFacades, ConditionalOperationsNeedTheBuildOptionAndTheirOwnGate) {
    QNDebug::developerConsoleVisible = false;
    EXPECT_THAT(ConditionalOutput<QNDebug>(), IsEmpty());
    EXPECT_EQ(ConditionalOutput<Debug>(), whenOpen);

    // The gates swap places here: QNDebug reopens while Debug, still switched on, is silenced by
    // the hub alone.
    QNDebug::developerConsoleVisible = true;
    Debug::isSilencedByHub = [] { return true; };
    EXPECT_EQ(ConditionalOutput<QNDebug>(), whenOpen);
    EXPECT_THAT(ConditionalOutput<Debug>(), IsEmpty());
}

TEST_F(LogFacades, ExceptionsPassInEveryBuildUnlessTheSwitchOrTheHubForbids) {
    bool hubIsOpen = false;
    Debug::LogException(Error("before the hub"));
    // The predicate reads the local by reference, so changing hubIsOpen changes the gate at once.
    // False lets "hub closed" through; true swallows "hub open".
    Debug::isSilencedByHub = [&] { return hubIsOpen; };
    Debug::LogException("hub closed");
    hubIsOpen = true;
    Debug::LogException(Error("hub open"));
    hubIsOpen = false;
    // The predicate answers false again by now, so only the switch can stop this last exception.
    Debug::developerConsoleVisible = false;
    Debug::LogException("switched off");

    EXPECT_THAT(log.TakeExceptions(), ElementsAre("Error: before the hub", "hub closed"));
}

TEST_F(LogFacades, ErrorsForTheServerPassEveryGate) {
    QNDebug::developerConsoleVisible = Debug::developerConsoleVisible = false;
    Debug::isSilencedByHub = [] { return true; };
    QNDebug::LogErrorToServer("one");
    Debug::LogErrorToServer(2);
    EXPECT_THAT(log.Messages(LogType::Error), ElementsAre("one", "2"));
}

TEST_F(LogFacades, AMessageThatCannotBeTurnedIntoTextDoesNotFailTheCaller) {
    struct Unprintable final : Object {
        std::string ToString() const override { throw Error("no text"); }
    };
    // ToString throws inside the facade. The error arrives in the log as an exception, and the
    // caller carries on.
    QNDebug::LogErrorToServer(New<Unprintable>());
    EXPECT_THAT(log.TakeExceptions(), ElementsAre(HasSubstr("no text")));

    // Index 1 with no arguments cannot be formatted. In a build without the option nothing is
    // formatted, so there is no exception to record.
    QNDebug::LogFormat("{1}", {});
    EXPECT_EQ(log.TakeExceptions().size(), kEnableLog ? 1u : 0u);
}

TEST_F(LogFacades, ArgumentsAreEvaluatedOnlyWithTheBuildOption) {
    int evaluations = 0;
    // The macro must wrap the whole call: without the option the increment itself has to vanish,
    // not just the output.
    QV_LOG(Debug::Log(++evaluations));
    EXPECT_EQ(evaluations, kEnableLog ? 1 : 0);
}

}  // namespace
}  // namespace qv::test
