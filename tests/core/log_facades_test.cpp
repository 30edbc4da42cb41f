/*
 * Checks which calls of QNDebug and Debug reach the engine log, and in what form. Each test sets
 * the gates (the console flags, CSDebug::IsOpenDebug, the editor flag, the presence of a client
 * root), calls the facades and reads back what the fixture's log collected. Where a call depends
 * on the build option, the expectation depends on kEnableLog too, so the tests hold with and
 * without it.
 */
#include "core/log_facades.h"

#include <gmock/gmock.h>

#include "core/cs_misc.h"
#include "core/px_out.h"
#include "debug/messagelog/cs_debug.h"
#include "game/cs_game.h"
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
    // The gates are statics that outlive a test, so they are put back here; otherwise a gate
    // closed by one test would silence the next.
    ~LogFacades() override {
        QNDebug::developerConsoleVisible = true;
        Debug::developerConsoleVisible = true;
        CSDebug::IsOpenDebug = false;
        CSMisc::isEditorBuild = false;
        PXOut::Game = nullptr;
    }

    /// A client root whose frames never run, so that the game does not start.
    void MakeClientRoot() {
        const auto gameState = MakeObject("GameState");
        gameState->SetActive(false);
        PXOut::Game = gameState->AttachComponent<CSGame>();
    }

    /// Calls every conditional operation, and gives what was written as "type message context".
    template <class Facade>
    Lines ConditionalOutput() {
        const Value args[] = {1.5f};
        const auto hero = MakeObject("hero");
        Facade::Log(nullptr);
        Facade::LogWarning(7, hero);
        Facade::LogError("bad");
        Facade::LogFormat("a {0}", args);
        Facade::LogFormat(hero, "b {0}", args);
        Facade::LogWarningFormat("c {0:F2}", args);
        Facade::LogErrorFormat("d {0}", args);

        // Taking must also empty the log, because a test calls this several times and compares
        // whole lists. The context follows the message without a space, so 7 logged on hero gives
        // "2 7hero (Engine.SceneObject)".
        Lines lines;
        for (const engine::LogEntry& entry : log.Take()) {
            lines.push_back(std::to_string(static_cast<int>(entry.type)) + " " + entry.message + entry.context);
        }
        return lines;
    }

    const Lines whenOpen = !kEnableLog ? Lines{} : Lines{"3 Null",  "2 7hero (Engine.SceneObject)",     "0 bad",
                                                         "3 a 1.5", "3 b 1.5hero (Engine.SceneObject)", "2 c 1.50",
                                                         "0 d 1.5"};
};

TEST_F(LogFacades, ConditionalOperationsNeedTheBuildOptionAndTheirOwnGate) {
    QNDebug::developerConsoleVisible = false;
    EXPECT_THAT(ConditionalOutput<QNDebug>(), IsEmpty());
    EXPECT_EQ(ConditionalOutput<Debug>(), whenOpen);

    // With a client root present, IsOpenDebug at true silences Debug, while QNDebug follows its
    // own flag and writes on. The editor flag then lets Debug through again.
    QNDebug::developerConsoleVisible = true;
    MakeClientRoot();
    PXOut::Game->IsOpenDebug(true);
    EXPECT_TRUE(CSDebug::IsOpenDebug);
    EXPECT_EQ(ConditionalOutput<QNDebug>(), whenOpen);
    EXPECT_THAT(ConditionalOutput<Debug>(), IsEmpty());

    CSMisc::isEditorBuild = true;
    EXPECT_EQ(ConditionalOutput<Debug>(), whenOpen);
}

// Two of the four calls get through: IsOpenDebug does not block before there is a client root, and
// developerConsoleVisible blocks even while IsOpenDebug is false. An Error is written with its
// type in front, a string as it is.
TEST_F(LogFacades, ExceptionsPassInEveryBuildUnlessTheSwitchOrTheHubForbids) {
    CSDebug::IsOpenDebug = true;
    Debug::LogException(Error("before the client root"));
    MakeClientRoot();
    CSDebug::IsOpenDebug = false;
    Debug::LogException("hub closed");
    CSDebug::IsOpenDebug = true;
    Debug::LogException(Error("hub open"));
    CSDebug::IsOpenDebug = false;
    Debug::developerConsoleVisible = false;
    Debug::LogException("switched off");

    EXPECT_THAT(log.TakeExceptions(), ElementsAre("Error: before the client root", "hub closed"));
}

TEST_F(LogFacades, ErrorsForTheServerPassEveryGate) {
    QNDebug::developerConsoleVisible = Debug::developerConsoleVisible = false;
    engine::Log::Enabled(false);
    MakeClientRoot();
    CSDebug::IsOpenDebug = true;
    QNDebug::LogErrorToServer("one");
    Debug::LogErrorToServer(2);
    EXPECT_THAT(log.Messages(LogType::Error), ElementsAre("one", "2"));
}

// The error from ToString is logged as an exception instead of reaching the caller. "{1}" without
// arguments fails likewise, but only where the build option lets the formatting happen.
TEST_F(LogFacades, AMessageThatCannotBeTurnedIntoTextDoesNotFailTheCaller) {
    struct Unprintable final : Object {
        std::string ToString() const override { throw Error("no text"); }
    };
    QNDebug::LogErrorToServer(New<Unprintable>());
    EXPECT_THAT(log.TakeExceptions(), ElementsAre(HasSubstr("no text")));

    QNDebug::LogFormat("{1}", {});
    EXPECT_EQ(log.TakeExceptions().size(), kEnableLog ? 1u : 0u);
}

// Without the option the increment never runs, so an argument inside QV_LOG must not have an
// effect that the program needs.
TEST_F(LogFacades, ArgumentsAreEvaluatedOnlyWithTheBuildOption) {
    int evaluations = 0;
    QV_LOG(Debug::Log(++evaluations));
    EXPECT_EQ(evaluations, kEnableLog ? 1 : 0);
}

}  // namespace
}  // namespace qv::test
