/*
 * Checks single shapes of members as scripts see them, such as lists of nested classes, type
 * arguments, text constants and static members. Each test runs one static script method and
 * compares its whole output, so a missing, extra or reordered line fails it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/script_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

class MemberShapesTest : public ScriptFixture {
protected:
    runtime::ScriptAssembly& shapes = Load("MemberShapes");
};

TEST_F(MemberShapesTest, ListsOfNestedClassesCrossByIdentity) {
    RunStatic(shapes, "MemberShapes", "NestedLists");
    EXPECT_THAT(reports, ElementsAre("sorted r2r1r0r3 keys 2 1 0"))
        << "The first key puts larger values first, and the second breaks its tie smaller first.";
}

TEST_F(MemberShapesTest, ATypeArgumentIsABoundClassOrTheScriptsOwnAndNullIsRefused) {
    RunStatic(shapes, "MemberShapes", "Types");
    EXPECT_THAT(reports, ElementsAre("named CSResource OwnPooled", "null refused type"));
}

TEST_F(MemberShapesTest, TextConstantsKeepTheirEscapesAndRawText) {
    RunStatic(shapes, "MemberShapes", "Texts");
    // The raw literal keeps the backslashes of the pattern as they are, so the text compared is
    // the one that the script must report, with a single backslash before each bracket and before
    // d+.
    EXPECT_THAT(reports, ElementsAre(R"(spaces True 160 pattern \[emoticon(\d+)\])"));
}

TEST_F(MemberShapesTest, AStaticMemberNamedLikeAnObjectsOwnReachesTheNativeOne) {
    RunStatic(shapes, "MemberShapes", "StaticToString");
    EXPECT_THAT(reports, ElementsAre("shared abcd 4"));
}

TEST_F(MemberShapesTest, ScriptsReachTheAvatarsBitSetsTimersGhostSlotsAndFollowedAvatarAndATipsLook) {
    // Read belongs to another script class, AvatarMembers, which is found in the same assembly as
    // MemberShapes.
    RunStatic(shapes, "AvatarMembers", "Read");
    EXPECT_THAT(reports,
                ElementsAre("bits 512 dead True controlled True", "ghost slots 4 body True", "no timers True",
                            "timer 1 at 1.5", "cleared 0", "tip MoveUp TopWindow 355 80 True", "follows True"));
}

}  // namespace
}  // namespace qv::test
