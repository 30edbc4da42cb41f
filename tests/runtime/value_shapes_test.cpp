/*
 * Checks values with an inner structure as they cross between scripts and native code: arrays of
 * records, dates, optional numbers, callbacks that take callbacks, and types held as values. Each
 * test runs methods of the script class ValueShapes and compares the reports. For callbacks, the
 * native side also takes part, through an internal call or by setting and calling a component's
 * callback.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/pools/cs_object_pool_mgr.h"
#include "debug/tool/debug_collection_profiler_panel.h"
#include "engine/world/scene_object.h"
#include "runtime/internal_calls.h"
#include "runtime/marshal.h"
#include "runtime/script_values.h"
#include "support/script_fixture.h"
#include "ui/chat/nhyper_link_voice.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

// Reads the record that a script boxed, and runs its callback as the debug page does.
MonoString* ProbeCount(MonoObject* boxed) {
    // The record's callback may raise an error too, so its call is inside the try block: no C++
    // exception may pass into Mono's frames.
    try {
        const auto field = runtime::FromScriptObject(boxed).As<DebugCollectionProfilerPanel::StaticField>();
        // The callback is the script's own, so this goes back into the script while its call to
        // the probe is still running. A result of 3 is returned as the text "3", and an empty one
        // as "null".
        const std::optional<int> count = field.count();
        return runtime::ToScript(count ? std::to_string(*count) : "null");
    } catch (...) {
        runtime::RaiseInScript();
        return nullptr;
    }
}

const runtime::InternalCall kProbeCalls[] = {
    {"ValueShapesProbe::Count", reinterpret_cast<const void*>(&ProbeCount)},
};

class ValueShapesTest : public ScriptFixture {
protected:
    // This runs for each test, so the same table of calls is registered again each time, before
    // the scripts are loaded.
    ValueShapesTest() : scripts((runtime::AddInternalCalls(kProbeCalls), Load("ValueShapes"))) {}

    void Run(std::string_view method) { RunStatic(scripts, "ValueShapes", method); }

    runtime::ScriptAssembly& scripts;
};

TEST_F(ValueShapesTest, RecordsWithTextsCrossInArraysAndInsideEachOther) {
    Run("RecordArrays");
    EXPECT_THAT(reports,
                ElementsAre("count 2 0 contains False True", "change 2 2 50 A1/20[a:a!:1 gone:gone!:-1] B1/9[b:b!:1]"))
        << "Nodes compare by type, message and trace; the samples of each type come back with their texts.";
}

TEST_F(ValueShapesTest, ACollectionOfDateTimesReadsAsTheirTimes) {
    Run("DateTimes");
    EXPECT_THAT(reports, ElementsAre("file one.txt 2021-03-04 05:06:07", "count 1"));
}

TEST_F(ValueShapesTest, ACallbackGivesANumberOrNothing) {
    Run("OptionalCallback");
    EXPECT_THAT(reports, ElementsAre("first 3", "then null"));
}

TEST_F(ValueShapesTest, ACallbackTakesACallbackEitherWay) {
    Run("SetVoice");
    const auto voice = engine::SceneObject::Find("voice")->FindComponent<NHyperLink_Voice>();
    ASSERT_TRUE(voice);
    // The flag is held by reference and read right after the call, so the script has to run the
    // callback before it returns.
    bool finished = false;
    EXPECT_TRUE(voice->PlayChatVoiceAction("a.amr", Callback<void()>([&] { finished = true; })));
    EXPECT_TRUE(finished) << "The script called the native callback that it was given.";

    // Now the roles change: the script calls a native callback and passes its own. done runs
    // before the return, which puts its line ahead of "played True", and the result is true only
    // if the address arrived as "b.amr".
    voice->PlayChatVoiceAction = [](const std::string& url, const Callback<void()>& done) {
        done();
        return url == "b.amr";
    };
    Run("CallVoice");
    EXPECT_THAT(reports, ElementsAre("play a.amr", "finished by the native side", "played True"));
}

TEST_F(ValueShapesTest, AScriptMakesAndUsesAPlainClassOfState) {
    Run("PlainClass");
    // The average is 4 / 1.25 = 3.2 frames a second, and the lowest rate is 1 / 0.5 = 2.
    EXPECT_THAT(reports, ElementsAre("before 0", "fps 3.2 min 2")) << "Four frames over 1.25 s, the slowest of 0.5 s.";
}

TEST_F(ValueShapesTest, PoolsMakeTheScriptsClassFromItsType) {
    Run("Types");
    EXPECT_THAT(reports,
                ElementsAre("made True True PooledData", "spare again True", "seen DDDXX", "items True True True"))
        << "Each object is disposed each time it goes back, and both spares are destroyed with their pool.";
    // The manager is a static instance, so it is cleared here or its pools would stay for the next
    // test. A failed expectation above doesn't end the test, so this line is reached then too.
    CSObjectPoolMgr::Instance(nullptr);
}

TEST_F(ValueShapesTest, AFieldHoldsTheTypeThatAScriptGaveItOrNone) {
    Run("HeldTypes");
    EXPECT_THAT(reports, ElementsAre("none True PooledData CSAudio SceneObject String cleared True"))
        << "A script's class, bound classes and a class of the standard library each read back as themselves.";
}

}  // namespace
}  // namespace qv::test
