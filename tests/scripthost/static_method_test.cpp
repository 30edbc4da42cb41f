/*
 * Drives script methods through handles bound by type name, method name and argument count, and
 * native ones through handles bound by type and method name. The fixture loads the "Hot" scripts
 * before each test, and the tests then judge a run by the lines it leaves in `reports`, by its
 * result, or by the exception that reaches the caller.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/world/engine_object.h"
#include "engine/world/scene_object.h"
#include "scripthost/native_static_method.h"
#include "scripthost/script_static_method.h"
#include "support/script_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

class StaticMethodTest : public ScriptFixture {
protected:
    StaticMethodTest() { Load("Hot"); }

    static Ref<IStaticMethod> Handle(std::string_view method, int count) {
        return New<ScriptStaticMethod>("HotMain", method, count);
    }
};

TEST_F(StaticMethodTest, RunsTheBoundMethodWithItsArguments) {
    Handle("InIt", 0)->Run();
    Handle("Inherited", 0)->Run();
    Handle("Sum", 2)->Run(Value(2), Value(5));
    EXPECT_TRUE(Handle("Yes", 0)->BoolRun());
    EXPECT_EQ(Handle("Seven", 0)->IntRun(), 7);
    EXPECT_THAT(reports, ElementsAre("InIt", "inherited", "sum 7"));
}

TEST_F(StaticMethodTest, TheArgumentSlotsKeepTheLastCallsValues) {
    const Ref<IStaticMethod> echo = Handle("Echo", 1);
    // Both runs go through one handle on purpose: the second passes nothing and still reports
    // "echo x", because the slot filled here is not cleared.
    echo->Run(Value("x"));
    echo->Run();
    EXPECT_THAT(reports, ElementsAre("echo x", "echo x"));
}

TEST_F(StaticMethodTest, AMethodThatDoesNotMatchRunsNothing) {
    // A failed match stays silent when the handle is made and when it is run for no result; it
    // shows only once a typed run needs a value.
    Handle("Update", 0)->Run();
    Handle("MonitorEvent", 1)->Run(Value(1));
    EXPECT_TRUE(reports.empty());
    EXPECT_THROW(Handle("Update", 0)->IntRun(), NullReferenceError);
}

TEST_F(StaticMethodTest, FailuresReachTheCaller) {
    EXPECT_THROW(New<ScriptStaticMethod>("NoSuchType", "InIt", 0), NullReferenceError);
    EXPECT_THROW(Handle("Seven", 0)->BoolRun(), InvalidCastError);
    // The method runs here and leaves the one report, and only then does the lack of a result
    // throw. The next line's handle has no slot for its argument, so it throws before the method
    // starts.
    EXPECT_THROW(Handle("InIt", 0)->IntRun(), NullReferenceError);
    EXPECT_THROW(Handle("InIt", 0)->Run(Value(1)), IndexOutOfRangeError);
    EXPECT_THROW(Handle("Fail", 0)->Run(), FormatError);
    EXPECT_THAT(reports, ElementsAre("InIt")) << "Only the call that ran gives a line.";
}

TEST_F(StaticMethodTest, AScriptMakesAndRunsAHandleWithoutArguments) {
    Handle("RunFromScript", 0)->Run();
    EXPECT_THAT(reports, ElementsAre("echo ", "no such type"));
}

TEST_F(StaticMethodTest, AnArgumentOfAnotherTypeIsRefusedAndNullGivesAValueParameterItsDefault) {
    const Ref<IStaticMethod> flag = New<ScriptStaticMethod>("Probe", "Flag", 2);
    EXPECT_THROW(flag->Run(Value("text"), Value(1)), ArgumentError);
    EXPECT_THROW(New<ScriptStaticMethod>("Probe", "Wide", 1)->Run(Value(2)), ArgumentError) << "No widening.";
    EXPECT_THROW(New<NativeStaticMethod>(TypeOf<engine::EngineObject>(), "DestroyImmediately")->Run(Value("x")),
                 ArgumentError);
    New<ScriptStaticMethod>("Probe", "Wide", 1)->Run(Value(std::int64_t{2}));
    // Only the first of the two slots is filled, and the empty one arrives as 0, hence "flag True
    // 0".
    New<ScriptStaticMethod>("Probe", "Flag", 2)->Run(Value(true));
    EXPECT_THAT(reports, ElementsAre("wide 2", "flag True 0"));
}

TEST_F(StaticMethodTest, ANativeHandleRunsAPublicStaticMethodOfABoundClass) {
    const Ref<engine::SceneObject> doomed = MakeObject("doomed");
    New<NativeStaticMethod>(TypeOf<engine::EngineObject>(), "DestroyImmediately")->Run(Value(doomed));
    // The local reference still exists, but it tests false once its object is destroyed.
    EXPECT_FALSE(doomed);
    EXPECT_THROW(New<NativeStaticMethod>(TypeOf<engine::EngineObject>(), "NoSuchMethod"), NullReferenceError);
}

}  // namespace
}  // namespace qv::test
