/*
 * Checks how native classes look from scripts and how calls, callbacks, routines and errors cross
 * between the two. Tests run static script methods of the ClassShapes assembly and compare the
 * lines they report, often firing native callbacks or running frames in between. Native singletons
 * are shared by the tests, so handlers and instances that a test leaves in them are taken out
 * again at its end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mono/metadata/object.h>

#include "core/events/hot_hanlder_manager.h"
#include "core/fps.h"
#include "engine/world/engine_object.h"
#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "platform/login_records.h"
#include "platform/qu_dao_interface.h"
#include "runtime/internal_calls.h"
#include "runtime/marshal.h"
#include "runtime/script_routine.h"
#include "support/script_fixture.h"
#include "tables/core/skill_tables.h"
#include "widgets/event_listener.h"
#include "widgets/scroll_view.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The coroutine keeps its own copy of seconds, so the value is still there after the caller has
// returned.
engine::Routine Pause(float seconds) {
    co_await engine::Seconds{seconds};
}

// A native routine, as a binding gives one to scripts.
MonoObject* ScriptPause(float seconds) {
    // A C++ exception must not unwind through the script's frames. It is turned into a script
    // exception inside the handler, where it is still the current one.
    try {
        return runtime::RoutineToScript(Pause(seconds));
    } catch (...) {
        runtime::RaiseInScript();
        return nullptr;
    }
}

// The name has to match the class and method that the script declares. The cast hides the
// signature from the compiler, so a change to ScriptPause must be made in the script's declaration
// too.
const runtime::InternalCall kProbeCalls[] = {
    {"ShapesProbe::Pause", reinterpret_cast<const void*>(&ScriptPause)},
};

class ClassShapesTest : public ScriptFixture {
protected:
    // The comma expression registers the internal calls before the assembly is loaded, and the
    // value of Load is what the reference binds to.
    ClassShapesTest() : shapes((runtime::AddInternalCalls(kProbeCalls), Load("ClassShapes"))) {}
    // Runs ahead of the base fixture's teardown. It takes out the two singletons that the scripts
    // may have made, so the next test starts without them.
    ~ClassShapesTest() override {
        SkillTableManager::Instance(nullptr);
        FPS::Instance(nullptr);
    }

    void Run(std::string_view method) { RunStatic(shapes, "ClassShapes", method); }
    void Walk(std::string_view method) { RunStatic(shapes, "Walking", method); }
    void Extend(std::string_view method) { RunStatic(shapes, "Extending", method); }

    runtime::ScriptAssembly& shapes;
};

TEST_F(ClassShapesTest, AClassHasTheMembersOfItsGenericBasesForItsOwnType) {
    Run("TableSingleton");
    Run("ManagerSingleton");
    EXPECT_THAT(reports, ElementsAre("same True", "new after null True", "before True",
                                     "made FPS once True on True spared False"));
    EXPECT_EQ(FPS::Instance()->Owner()->Name(), "FPS") << "The script saw the native manager.";
}

TEST_F(ClassShapesTest, ACallbackFieldThatAScriptSetsRunsFromNativeCodeAndReadsBackEqual) {
    Run("CallbackField");
    // The three lines follow the field from empty to set to cleared. Once cleared, it must not run
    // the script's callback any more.
    EXPECT_THAT(reports,
                ElementsAre("empty True valid False", "calls 2 same True valid True", "cleared True ran False"));
}

TEST_F(ClassShapesTest, EndlessRecursionThroughACallbackGivesTheScriptAStackOverflow) {
    // Each round goes through native code, so the stack fills with frames of both kinds. The
    // script must be able to catch the overflow and go on to report it.
    Run("EndlessCallback");
    EXPECT_THAT(reports, ElementsAre("overflow True"));
}

TEST_F(ClassShapesTest, NativeCodeFiresScriptCallbacksOverRecordsEnumsAndValues) {
    Run("Listen");
    Run("Notifications");
    const Ref<engine::SceneObject> listened = engine::SceneObject::Find("listened");
    const Ref<widgets::EventListener> listener = listened->FindComponent<widgets::EventListener>();
    listener->onDrag(listened, engine::Vector2{1.5f, -2});
    listener->onPress(listened, true);
    engine::Log::Warning("shapes warned");
    // The script sees the event as its number, 22, and the wrapped text as a string.
    HotHanlderManager::Instance()->SendEvent(HEvent::Hot_BATTERY_CHANGED, Value(std::string("low")));
    Run("StopListening");
    // Sent after the script has stopped listening, so it must not appear among the reports.
    engine::Log::Warning("shapes again");
    log.TakeExceptions();
    EXPECT_THAT(reports,
                ElementsAre("drag listened 1.5 -2", "press True", "log Warning shapes warned", "event 22 low"));
    HotHanlderManager::Instance()->Clear();
}

TEST_F(ClassShapesTest, TheChannelsLoginReachesTheScriptsHandlerWithItsResult) {
    Run("AwaitLogin");
    const auto result = New<LoginResult>();
    result->code = 7;
    result->openUid = "u-1";
    QuDaoInterface::Instance()->OnLoginSuc(result);
    EXPECT_THAT(reports, ElementsAre("login 7 u-1"));
    // The interface is a singleton, so the script's handler would otherwise stay in it beyond this
    // test.
    QuDaoInterface::Instance()->OnLoginSuc = {};
}

TEST_F(ClassShapesTest, ANativeCallbackReachesTheScriptAsADelegate) {
    Run("Listen");
    const Ref<widgets::EventListener> listener =
        engine::SceneObject::Find("listened")->FindComponent<widgets::EventListener>();
    std::vector<std::string> pressed;
    listener->onPress = [&](const Ref<engine::SceneObject>& object, bool down) {
        // The script calls once with the object and once with null. The throw comes before the
        // entry is added, so one entry is left, and the script catches the error as its own
        // ArgumentNullException.
        if (!object) throw ArgumentNullError("object");
        pressed.push_back(object->Name() + (down ? " down" : " up"));
    };
    Run("CallNative");
    EXPECT_THAT(pressed, ElementsAre("listened down"));
    EXPECT_THAT(reports, ElementsAre("equal True", "refused ArgumentNullException"));
    // The callback refers to the local vector and must be gone before the test returns.
    listener->onPress = nullptr;
    Run("StopListening");
}

TEST_F(ClassShapesTest, AScriptIteratorRunsAsARoutineUntilItsObjectIsDestroyed) {
    Walk("Start");
    RunFrames(1);
    EXPECT_THAT(reports, ElementsAre("begin")) << "The first step runs as it starts.";
    RunFrames(1);
    EXPECT_THAT(reports, ElementsAre("begin", "next frame"));
    // The frame counts bracket the waits. The second is not over after 52 frames in all but is
    // after 67; the native pause still holds at 87 and has ended by 107. A change to the fixture's
    // frame time has to be followed here.
    RunFrames(50);
    EXPECT_EQ(reports.size(), 2u) << "Still within the second.";
    RunFrames(15);
    EXPECT_THAT(reports, ElementsAre("begin", "next frame", "after a second", "inner done"));
    RunFrames(20);
    EXPECT_EQ(reports.size(), 4u) << "The native pause of half a second holds it.";
    RunFrames(20);
    EXPECT_THAT(reports, ElementsAre("begin", "next frame", "after a second", "inner done", "after the native pause"));

    RunFrames(3);
    engine::Destroy(engine::SceneObject::Find("walker"));
    // Lets the destruction take effect before the first reading, so that both readings belong to
    // the time after it.
    RunFrames(3);
    reports.clear();
    // Reports the number of ticks so far. The same number after five more frames shows that the
    // routine no longer runs.
    Walk("Ticks");
    Collect();
    const std::string ticks = reports.at(0);
    RunFrames(5);
    Walk("Ticks");
    EXPECT_THAT(reports, ElementsAre(ticks, ticks)) << "It ended with its object.";
}

TEST_F(ClassShapesTest, AScriptErrorEndsOnlyItsRoutineAndIsLoggedWithTheScriptsStack) {
    Walk("Start");
    RunFrames(1);
    Walk("Stumble");
    RunFrames(2);
    std::vector<engine::LogEntry> errors = log.Take();
    // Keeps the exceptions alone, since other entries may be logged as well. Exactly one must
    // remain.
    std::erase_if(errors, [](const engine::LogEntry& entry) { return entry.type != engine::LogType::Exception; });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].message, HasSubstr("walked into a wall"));
    // The name of the script method that threw must be in the stack, so the log leads to the
    // script's own code.
    EXPECT_THAT(errors[0].stack, HasSubstr("Fail"));
    EXPECT_THAT(reports, ElementsAre("begin", "next frame")) << "The other routine goes on.";
}

TEST_F(ClassShapesTest, NativeCodeRunsTheNativeOperationsOfAScriptClassDerivedFromAnExtensibleWidget) {
    Extend("Attach");
    const Ref<widgets::ScrollView> scroller =
        engine::SceneObject::Find("scroller")->FindComponent<widgets::ScrollView>();
    ASSERT_TRUE(scroller);
    // The component is found by its native type but goes by the name of its script class.
    EXPECT_EQ(scroller->ClassName(), "Scroller");
    // Adds no line to the reports: the only scroll there is the script's own, with 1.
    scroller->Scroll(-1);
    scroller->MoveRelative(engine::Vector2{3, 4});
    Extend("ScrollFromScript");
    EXPECT_THAT(reports, ElementsAre("attached Scroller found True", "scroll 1"))
        << "Native calls run the native operations; a script's own call runs its method, whose base call reaches the "
           "native scroll, which moves natively.";
}

}  // namespace
}  // namespace qv::test
