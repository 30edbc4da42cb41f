/*
 * Checks how the guide tables are keyed, filtered and sorted, with rows written in protoc's text
 * format. Look-ups are asked of the manager that LoadTable returns, and IdsOf turns the rows in a
 * list into ids, so that their order is checked as well. For growth guides, Enable decides about a
 * single row, and GetDic, GetList and the Enable of a category are then tested on a table that
 * mixes rows that apply with rows that do not.
 */
#include "tables/activities/guide_tables.h"

#include <gmock/gmock.h>

#include "base/bytes.h"
#include "support/protoc.h"
#include "support/row_ids.h"
#include "support/table_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using GuideTables = TableFixture;

TEST_F(GuideTables, AStepIsKeyedByTheIdPackedAtTheTopOfItsColumn) {
    const auto wire = ProtocEncode("TABLE.GUIDESTEP", "id7_direction4_width10_pattern4: 1348289");
    EXPECT_EQ(wire, (std::vector<std::uint8_t>{0x88, 0x01, 0x82, 0xCB, 0xA4, 0x01}));
    ASSERT_EQ(1348289, 5 << 18 | 2 << 14 | 300 << 4 | 1);

    // 1310720 is 5 << 18, so both rows unpack to id 5; the first keeps the key and the count stays
    // 1.
    const auto steps = LoadTable<GuideStepTableManager>(
        "GUIDESTEP", R"(rows { id7_direction4_width10_pattern4: 1348289 uiName: "first" }
                        rows { id7_direction4_width10_pattern4: 1310720 uiName: "same id" })");
    const auto step = steps->Item(5);
    ASSERT_TRUE(step);
    EXPECT_EQ(std::tuple(step->uiName(), step->direction(), step->width(), step->pattern()),
              std::tuple("first", 2, 300, 1));
    EXPECT_EQ(steps->Dic()->Count(), 1);
}

TEST_F(GuideTables, HeraldedFunctionsComeByLevelAndEveryTipGetsItsLineFeeds) {
    // The list takes a herald whose part before the # is 1, spaces aside. Row 1 has no #, row 3
    // says 2 and row 5 has no herald, which leaves row 4 at level 10 and row 2 at level 30.
    const auto functions = LoadTable<FuncOpenTableManager>("FUNCOPEN", R"(
        rows { id: 1 herald: "1" tips: "a\\nb" }
        rows { id: 2 herald: "1#soon" level: 30 }
        rows { id: 3 herald: "2#" level: 1 }
        rows { id: 4 herald: " 1 #" level: 10 tips: "c\\n\\nd\\t" }
        rows { id: 5 level: 5 })");

    EXPECT_THAT(IdsOf(*functions->GetOpenModeList()), ElementsAre(4, 2));
    EXPECT_EQ(functions->Item(1)->tips(), "a\nb");
    // The two characters \n become a line feed; \t is left as it was.
    EXPECT_EQ(functions->Item(4)->tips(), "c\n\nd\\t");
    // The tips are changed in the rows themselves, so a second call must leave them as they are.
    EXPECT_THAT(IdsOf(*functions->GetOpenModeList()), ElementsAre(4, 2));
    EXPECT_EQ(functions->Item(1)->tips(), "a\nb");
}

TEST_F(GuideTables, AHeraldThatIsNotANumberFailsTheListAfterTheTipsBeforeIt) {
    // Row 2's herald has nothing before the #, which is no number, whereas row 1's missing herald
    // does no harm. The list fails at row 2, so the tips of row 3 keep their backslash and n.
    const auto functions = LoadTable<FuncOpenTableManager>(
        "FUNCOPEN", R"(rows { id: 1 tips: "a\\n" } rows { id: 2 herald: "#1" } rows { id: 3 tips: "b\\n" })");
    EXPECT_THROW(functions->GetOpenModeList(), FormatError);
    EXPECT_EQ(functions->Item(1)->tips(), "a\n");
    EXPECT_EQ(functions->Item(3)->tips(), "b\\n");
}

TEST_F(GuideTables, AFunctionTabIsMatchedAsAnUnsignedNumber) {
    const auto functions = LoadTable<FuncOpenTableManager>("FUNCOPEN", R"(
        rows { id: 1 functionId: 7 tab: -1 } rows { id: 2 functionId: 7 tab: 0 } rows { id: 3 functionId: 7 tab: 0 })");
    EXPECT_EQ(functions->GetMainDataByFunctionIdTab(7, 0)->id(), 2);
    // UINT32_MAX is what -1 wraps to in 32 bits, yet row 1 with its tab of -1 is not found by it.
    EXPECT_FALSE(functions->GetMainDataByFunctionIdTab(7, UINT32_MAX));
    EXPECT_FALSE(functions->GetMainDataByFunctionIdTab(8, 0));
}

TEST_F(GuideTables, AGrowthGuideAppliesByTheRuleOfItsType) {
    const auto guides = LoadTable<BianQiangTableManager>("BIANQIANG", "");
    struct Case {
        const char* row;
        // A level or rein of -1 leaves that check out. A day of -1 does so for type 2 with subtype
        // 2, but not for type 1.
        int day, level, rein;
        bool complete, enabled;
    };
    // For type 2 with subtype 2, openDay 3 and effect 2 cover days 3 and 4: 3 <= day < 3 + 2. Type
    // 3 applies whatever its day and level say. The type 4 row with uniqueId 15 ends on
    // completion, and closeLevel 8 still lets level 8 in, while 0 sets no limit.
    const Case cases[] = {
        {"type: 1 openDay: 0 level: 10", 5, 10, 0, false, true},
        {"type: 1 openDay: 0 level: 10", 5, 9, 0, false, false},
        {"type: 1 openDay: 0 level: 10", 5, -1, 0, false, true},
        {"type: 1 openDay: 3", 3, 0, 0, false, true},
        {"type: 1 openDay: 3", -1, 0, 0, false, false},
        {"type: 2 subtype: 2 openDay: 3 effect: '2'", 3, 0, 0, false, true},
        {"type: 2 subtype: 2 openDay: 3 effect: '2'", 4, 0, 0, false, true},
        {"type: 2 subtype: 2 openDay: 3 effect: '2'", 2, 0, 0, false, false},
        {"type: 2 subtype: 2 openDay: 3 effect: '2'", 5, 0, 0, false, false},
        {"type: 2 subtype: 2 openDay: 3 effect: '2'", -1, 0, 0, false, true},
        {"type: 2 subtype: 2 openDay: 3 effect: 'x'", -1, 0, 0, false, true},
        {"type: 2 subtype: 2 openDay: 3", 3, 0, 0, false, false},
        {"type: 2 subtype: 1 openDay: 3 effect: 'x' level: 4", 3, 4, 0, false, true},
        {"type: 2 subtype: 1 openDay: 3 effect: 'x' level: 4", 3, 3, 0, false, false},
        {"type: 2 subtype: 1 openDay: 3 effect: 'x'", 2, 0, 0, false, false},
        {"type: 2 subtype: 3 effect: 'x'", 2, 0, 0, false, false},
        {"type: 3 openDay: 9 level: 99", -1, 0, 0, true, true},
        {"type: 4 openDay: 2 level: 5 reinLv: 3", 2, 5, 3, false, true},
        {"type: 4 openDay: 2", 1, 0, 0, false, false},
        {"type: 4 uniqueId: 15", 0, 0, 0, true, false},
        {"type: 4 uniqueId: 15", 0, 0, 0, false, true},
        {"type: 4 level: 5", 0, 4, 0, false, false},
        {"type: 4 closeLevel: 8", 0, 9, 0, false, false},
        {"type: 4 closeLevel: 8", 0, 8, 0, false, true},
        {"type: 4 closeLevel: 0", 0, 900, 0, false, true},
        {"type: 4 reinLv: 3", 0, 0, 2, false, false},
        {"type: 4 reinLv: 3", 0, 0, -1, false, true},
        {"type: 5", 0, 0, 0, false, false},
    };
    for (const Case& test : cases) {
        const auto row =
            Cast<TABLE::BIANQIANG>(TABLE::BIANQIANG::Parser()->ParseFrom(ProtocEncode("TABLE.BIANQIANG", test.row)));
        EXPECT_EQ(guides->Enable(row, test.day, test.level, test.rein, test.complete), test.enabled)
            << test.row << " on day " << test.day << " at " << test.level << "/" << test.rein;
    }
    EXPECT_FALSE(guides->Enable(nullptr, 0, 0, 0, false));
    // With a real day the effect has to be read, and 'x' throws; the case above with day -1
    // applies without reading it.
    const auto badDays = Cast<TABLE::BIANQIANG>(
        TABLE::BIANQIANG::Parser()->ParseFrom(ProtocEncode("TABLE.BIANQIANG", "type: 2 subtype: 2 effect: 'x'")));
    EXPECT_THROW(guides->Enable(badDays, 1, 0, 0, false), FormatError);
}

TEST_F(GuideTables, AGrowthCategoryGroupsItsRowsThatApplyBySubtype) {
    // 196613 is 3 << 16 | 5 and 262145 is 4 << 16 | 1, so the fifth row is in category 4 and the
    // others are in category 3. The row of type 5 does not apply.
    const auto guides = LoadTable<BianQiangTableManager>("BIANQIANG", R"(
        rows { id: 196613 type: 3 subtype: 8 } rows { id: 196614 type: 4 subtype: 2 uniqueId: 15 }
        rows { id: 196615 type: 3 subtype: 2 } rows { id: 196616 type: 3 subtype: 8 }
        rows { id: 262145 type: 3 subtype: 8 } rows { id: 196617 type: 5 subtype: 8 })");

    EXPECT_TRUE(guides->Match(196613, 3));
    EXPECT_FALSE(guides->Match(196613, 4));
    // With the last argument true, the row with uniqueId 15 counts as complete and is left out.
    const auto bySubtype = guides->GetDic(3, 0, 0, 0, true);
    std::vector<std::pair<int, std::vector<int>>> groups;
    for (const auto& entry : bySubtype) groups.emplace_back(entry.Key, IdsOf(*entry.Value));
    // The groups stand in the order in which their subtypes first appear, not by number.
    EXPECT_THAT(groups, ElementsAre(std::pair(8, std::vector{196613, 196616}), std::pair(2, std::vector{196615})));
    EXPECT_THAT(IdsOf(*guides->GetList(3, 0, 0, 0)), ElementsAre(196613, 196614, 196615, 196616));
    EXPECT_TRUE(guides->Enable(4, 0, 0, 0));
    EXPECT_FALSE(guides->Enable(5, 0, 0, 0));
    EXPECT_THAT(guides->GetDic(5, 0, 0, 0, false)->Count(), 0);
}

TEST_F(GuideTables, ANullRowThatAScriptPutsInTheIndexIsPassedOverByTheLookUps) {
    const auto functions = LoadTable<FuncOpenTableManager>(
        "FUNCOPEN", R"(rows { id: 1 herald: "1#" level: 3 tips: "a\\n" } rows { id: 2 herald: "1#" level: 2 })");
    // A null has no herald, tips or level to read, so the look-up must test for it before it
    // touches the row.
    functions->dic->Set(5, nullptr);
    EXPECT_THAT(IdsOf(*functions->GetOpenModeList()), ElementsAre(2, 1));
    EXPECT_EQ(functions->Item(1)->tips(), "a\n");

    const auto guides = LoadTable<BianQiangTableManager>(
        "BIANQIANG", "rows { id: 196613 type: 3 subtype: 8 } rows { id: 196614 type: 3 subtype: 2 }");
    guides->dic->Set(1, nullptr);
    EXPECT_THAT(IdsOf(*guides->GetList(3, 0, 0, 0)), ElementsAre(196613, 196614));
    EXPECT_EQ(guides->GetDic(3, 0, 0, 0, false)->Count(), 2);
    EXPECT_TRUE(guides->Enable(3, 0, 0, 0));
}

TEST_F(GuideTables, MissionWaysAreTheTypesFromEightToFifteen) {
    // Types 7 and 16 lie just outside the range; 8 and 15 are its two ends.
    const auto ways = LoadTable<GetWayTableManager>(
        "GETWAY", "rows { id: 1 type: 7 } rows { id: 2 type: 8 } rows { id: 3 type: 15 } rows { id: 4 type: 16 }");
    EXPECT_THAT(IdsOf(*ways->GetMissionWays()), ElementsAre(2, 3));
    // No match gives an empty list and not null, which the dereference relies on.
    EXPECT_THAT(IdsOf(*GetWayTableManager::Instance()->FindAll([](const Ref<TABLE::GETWAY>&) { return false; })),
                IsEmpty());
}

}  // namespace
}  // namespace qv::test
