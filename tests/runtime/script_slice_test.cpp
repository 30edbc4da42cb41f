/*
 * Takes one script assembly through the main paths between both sides: components and their
 * notifications, errors, a domain that starts again, records, delegates and boxed values. Most
 * tests run a static script method, let frames pass and compare the reports, so the number of
 * frames run decides which lines are expected. The last test stands apart and reads the XML
 * documentation that lies beside the scripts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/file.h"
#include "engine/world/application.h"
#include "engine/world/scene_object.h"
#include "support/script_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ScriptSliceTest : public ScriptFixture {};

TEST_F(ScriptSliceTest, AScriptComponentGetsItsNotificationsAndAnErrorEndsOnlyOne) {
    auto& slice = Load("Slice");
    RunStatic(slice, "Slice", "Attach");
    EXPECT_THAT(reports, ElementsAre("created on holder", "found True True True"));

    // The component fails in its second frame, yet frame 3 is reported as well: an error ends the
    // notification in which it was raised, and the component goes on.
    RunFrames(3);
    const auto errors = log.TakeExceptions();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("frame two failed"));

    // No script refers to it any more: its object keeps it.
    Collect();
    RunFrames(1);
    RunStatic(slice, "Slice", "Destroy");
    // Three frames ran first, one more after the collection and one now, which makes the five that
    // the script counts before it is destroyed.
    RunFrames(1);
    EXPECT_THAT(reports, ElementsAre("created on holder", "found True True True", "started", "frame 1", "frame 2",
                                     "frame 3", "frame 4", "frame 5", "destroyed after 5"))
        << "The frame in which it is destroyed still runs.";
    Collect();
    EXPECT_EQ(runtime::ScriptRuntime::WrapperCount(), 0) << "Once destroyed, nothing holds the script object.";
}

TEST_F(ScriptSliceTest, NativeErrorsReachTheScript) {
    RunStatic(Load("Slice"), "Slice", "NativeErrors");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_THAT(reports[0], HasSubstr("refused NotAComponent"));
    EXPECT_EQ(reports[1], "destroyed ObjectDisposedException");
}

TEST_F(ScriptSliceTest, TheDomainStartsAgainInTheSameProcess) {
    for (int round = 0; round < 3; ++round) {
        reports.clear();
        // The assembly goes with its domain, so it is loaded again in each round. The reports are
        // cleared too, and each round must give the same lines as the first.
        auto& slice = Load("Slice");
        RunStatic(slice, "Slice", "Attach");
        RunFrames(1);
        RunStatic(slice, "Slice", "Destroy");
        RunFrames(1);
        EXPECT_THAT(reports, ElementsAre("created on holder", "found True True True", "started", "frame 1", "frame 2",
                                         "destroyed after 2"))
            << "round " << round;
        // Two frames ran, so the error of the second was logged once. Taking it also empties the
        // log for the next round, which would otherwise count two.
        EXPECT_EQ(log.TakeExceptions().size(), 1u);
        Restart();
    }
}

TEST_F(ScriptSliceTest, RecordsCrossByCopy) {
    RunStatic(Load("Slice"), "Slice", "Records");
    EXPECT_THAT(reports, ElementsAre("(1.5, -2.0, 3.0) 100 1 0 0.25"));
    const Ref<engine::SceneObject> placed = engine::SceneObject::Find("placed");
    ASSERT_TRUE(placed);
    // The position that the script reported is compared with the native transform, so the record
    // must have arrived with all three numbers unchanged.
    EXPECT_EQ(placed->GetTransform()->LocalPosition(), engine::Vector3(1.5f, -2, 3));
}

TEST_F(ScriptSliceTest, DelegatesBecomeCallbacksAndEventHandlers) {
    auto& slice = Load("Slice");
    RunStatic(slice, "Slice", "Listen");
    engine::Application::onPauseChanged(true);
    RunFrames(3);
    RunStatic(slice, "Slice", "StopListening");
    // This second change comes after the script stopped listening, so it may add no line to the
    // reports, and the event must be left without handlers.
    engine::Application::onPauseChanged(false);
    EXPECT_THAT(reports, ElementsAre("paused True", "called after later"));
    EXPECT_EQ(engine::Application::onPauseChanged.Count(), 0);
}

TEST_F(ScriptSliceTest, ValuesCrossAsBoxedNumbersTextsAndObjects) {
    RunStatic(Load("Slice"), "Slice", "Values");
    EXPECT_THAT(reports, ElementsAre("a31.5True", "valued (Engine.SceneObject)"));
}

TEST(ScriptDocumentation, TheHeadersCommentsDocumentTheCoreAssembly) {
    const std::string xml = ReadFile(ExecutableFolder() + "/script/UIMainResPanel.xml");
    // The prefix M: marks a method in .NET documentation files, and the parameter types belong to
    // the name, which tells overloads apart.
    const std::size_t member = xml.find("<member name=\"M:Engine.SceneObject.SetActive(System.Boolean)\">");
    ASSERT_NE(member, std::string::npos);
    const std::size_t summary =
        xml.find("<summary>The components that this concerns are notified before it returns.</summary>", member);
    // The search starts at the member, so the distance can't be negative. If the summary is
    // missing, npos gives a huge distance and the check fails as well; the limit of 100 characters
    // keeps a later member's equal text from passing.
    EXPECT_LT(summary - member, 100u) << "The member's own summary follows it.";
}

}  // namespace
}  // namespace qv::test
