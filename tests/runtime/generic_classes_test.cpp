/*
 * Runs static methods of the script class GenericClasses and compares the lines that they leave in
 * reports with the expected ones. An internal call hands scripts one native resource that is held
 * here, so a script can add callbacks to an object that native code then runs. The fixture makes
 * that resource anew for each test and clears it afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "resources/cs_resource.h"
#include "runtime/internal_calls.h"
#include "runtime/marshal.h"
#include "support/script_fixture.h"
#include "tables/core/skill_tables.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

// A resource without a file, whose callbacks the test runs.
class HeldResource final : public CSResource {
public:
    HeldResource() { resType = 4; }
};

Ref<HeldResource>& Held() {
    // The reference itself is allocated and not deleted, so no destructor runs for it when the
    // process exits; the fixture empties it instead.
    static auto& held = *new Ref<HeldResource>;
    return held;
}

MonoObject* ProbeResource() {
    return runtime::WrapperOf(Held());
}

const runtime::InternalCall kProbeCalls[] = {
    {"GenericsProbe::Resource", reinterpret_cast<const void*>(&ProbeResource)},
};

class GenericClassesTest : public ScriptFixture {
protected:
    // The comma operator registers the probe's call before the scripts are loaded. Both happen in
    // the initializer list because scripts is a reference, which has to be bound there.
    GenericClassesTest() : scripts((runtime::AddInternalCalls(kProbeCalls), Load("GenericClasses"))) {
        Held() = New<HeldResource>();
    }
    // Both outlive the fixture object, so they are cleared here or the next test would start with
    // them.
    ~GenericClassesTest() override {
        SkillTableManager::Instance(nullptr);
        Held() = nullptr;
    }

    void Run(std::string_view method) { RunStatic(scripts, "GenericClasses", method); }

    runtime::ScriptAssembly& scripts;
};

TEST_F(GenericClassesTest, AScriptWalksAManagersKeysAndRowsInFileOrder) {
    Run("WalkRows");
    EXPECT_THAT(reports, ElementsAre("empty []", "rows 7=70 3=30 5=50", "changed meanwhile"))
        << "Each row is the one that the indexer gives, and a walk ends with the error once rows are added.";
}

TEST_F(GenericClassesTest, ScriptCallbacksOfAResourceRunInTheirOrderFromNativeCode) {
    Run("Callbacks");
    Held()->onLoaded->CallBack(Held());
    Run("Report");
    EXPECT_THAT(reports, ElementsAre("count 3", "heard HFA"))
        << "Those added with + run first, the latest first, then those of AddCallBack; -= removed one Heard.";
}

TEST_F(GenericClassesTest, AScriptMakesAnInstantiationThatNativeCodeHasAndNoOther) {
    Run("MadeByScripts");
    EXPECT_THAT(reports, ElementsAre("made 4null 1", "no native instantiation"));
}

}  // namespace
}  // namespace qv::test
