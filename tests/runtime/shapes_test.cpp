/*
 * Checks how parameters, records, value types and operators look from a script when the types
 * belong to the host. Most tests run one method of the script class Shapes and compare its report.
 * The test of a held record passes a native object in and then reads that object natively.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/world/scene_object.h"
#include "scene/passes/command_buffer_pass.h"
#include "scripthost/script_static_method.h"
#include "support/script_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

class ShapesTest : public ScriptFixture {
protected:
    // Loads the assembly as part of the run. A test that calls its script in another way, as the
    // one for HeldRecord does, has to load it first.
    void Run(std::string_view method) { RunStatic(Load("Shapes"), "Shapes", method); }
};

TEST_F(ShapesTest, OutAndRefParametersOfEachKind) {
    Run("OutAndRef");
    EXPECT_THAT(reports, ElementsAre("ref int: 5 2", "ref int kept: 7 2", "out optional text: a/b .txt True",
                                     "out record: True 1 0 0.50 False True", "ref record: True True",
                                     "ref object: True True True"));
}

TEST_F(ShapesTest, RecordsWithTextsAndObjectsCrossByCopy) {
    Run("RecordsWithText");
    EXPECT_THAT(reports, ElementsAre("record with text: True lost changed False True", "record with an object: 7 True",
                                     "boxed records: 7 True (1.0, 2.0, 3.0)", "nested record: 3 0"));
}

TEST_F(ShapesTest, ARecordWithTextHeldNativelyChangesOnlyWhenWrittenBack) {
    Load("Shapes");
    const Ref<CommandBufferRenderPass> pass = New<CommandBufferRenderPass>();
    // Goes through the host's own class for static script methods, which finds the method by class
    // name, method name and a count of 1 argument.
    New<ScriptStaticMethod>("Shapes", "HeldRecord", 1)->Run(Value(pass));
    EXPECT_THAT(reports, ElementsAre("held record: CommandBuffer Pass scripted"));
    // The native record is read after the script has returned, so these two values show what was
    // written back to the pass and not just a change to the script's copy.
    EXPECT_EQ(pass->setting.passTag, "scripted");
    EXPECT_EQ(pass->setting.passEvent, engine::PassEvent::AfterRendering);
}

TEST_F(ShapesTest, ValueTypesOfTheHostReadAsTheScriptsOwn) {
    Run("Values");
    // 1700000000123 milliseconds after the start of 1970 is 22:13:20.123 UTC on 14 November 2023,
    // and the expected text is eight hours ahead of that. A .NET version gives -1 for a part that
    // wasn't set, which is why 1.2.3 has build 3 and revision -1.
    EXPECT_THAT(reports,
                ElementsAre("matrix: 4 5 (5.0, 6.0, 7.0) True", "date-time: 2023-11-15 06:13:20.123 1700000000123",
                            "time span: 90", "version: 0.0 1.2.3 3 -1", "utf-16 text: 5 True", "optional number: False",
                            "defaulted argument: 240", "constants: 24 16 65536 ANDROID 9 Texture True"));
}

TEST_F(ShapesTest, OperatorsAndAnEqualityThatAgreesWithTheHash) {
    Run("Operators");
    EXPECT_THAT(reports, ElementsAre("object operator: 3 4", "record equality: True True True True False"));
}

TEST_F(ShapesTest, MisuseRaisesInTheScript) {
    // The script has to catch each error itself: one that it let through would leave Run as a C++
    // exception and fail the test before the comparison.
    Run("Misuse");
    EXPECT_THAT(reports, ElementsAre("null: other", "destroyed: True", "out of range: refused"));
}

}  // namespace
}  // namespace qv::test
