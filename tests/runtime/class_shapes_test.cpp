#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/events/hot_hanlder_manager.h"
#include "core/fps.h"
#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "support/script_fixture.h"
#include "tables/core/skill_tables.h"
#include "widgets/event_listener.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

class ClassShapesTest : public ScriptFixture {
protected:
    ClassShapesTest() : shapes(Load("ClassShapes")) {}
    ~ClassShapesTest() override {
        SkillTableManager::Instance(nullptr);
        FPS::Instance(nullptr);
    }

    void Run(std::string_view method) { RunStatic(shapes, "ClassShapes", method); }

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
    EXPECT_THAT(reports,
                ElementsAre("empty True valid False", "calls 2 same True valid True", "cleared True ran False"));
}

TEST_F(ClassShapesTest, EndlessRecursionThroughACallbackGivesTheScriptAStackOverflow) {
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
    HotHanlderManager::Instance()->SendEvent(HEvent::Hot_BATTERY_CHANGED, Value(std::string("low")));
    Run("StopListening");
    engine::Log::Warning("shapes again");
    log.TakeExceptions();
    EXPECT_THAT(reports,
                ElementsAre("drag listened 1.5 -2", "press True", "log Warning shapes warned", "event 22 low"));
    HotHanlderManager::Instance()->Clear();
}

TEST_F(ClassShapesTest, ANativeCallbackReachesTheScriptAsADelegate) {
    Run("Listen");
    const Ref<widgets::EventListener> listener =
        engine::SceneObject::Find("listened")->FindComponent<widgets::EventListener>();
    std::vector<std::string> pressed;
    listener->onPress = [&](const Ref<engine::SceneObject>& object, bool down) {
        if (!object) throw ArgumentNullError("object");
        pressed.push_back(object->Name() + (down ? " down" : " up"));
    };
    Run("CallNative");
    EXPECT_THAT(pressed, ElementsAre("listened down"));
    EXPECT_THAT(reports, ElementsAre("equal True", "refused ArgumentNullException"));
    listener->onPress = nullptr;
}

}  // namespace
}  // namespace qv::test
