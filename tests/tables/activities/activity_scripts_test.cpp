/*
 * Loads twenty small tables through a table script and checks what the script reads back from
 * them. The test writes the tables first, runs the script's Load, waits for the loader's count to
 * reach 20 and then runs four reading functions. What they report gathers in
 * ScriptFixture::reports, which is compared as a whole at the end, so the order of the calls is
 * also the order of the expected lines.
 */
#include <gmock/gmock.h>

#include "support/table_script_fixture.h"
#include "tables/table_loader_main.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

class ActivityScripts : public TableScriptFixture {
protected:
    ActivityScripts() : TableScriptFixture("ActivityTables") {}
};

TEST_F(ActivityScripts, AScriptLoadsTheGuideTextActivityAndEventTablesAndReadsTheirLookUps) {
    // Id 3 comes twice, and the reported "a#b" shows that the first row keeps the key.
    PutTable("GUIDEGROUP", R"(rows { id: 3 step: "a#b" } rows { id: 3 step: "late" } rows { id: 1 })");
    // 1348289 is 5 << 18 | 2 << 14 | 300 << 4 | 1, and 18432 is 9 << 11.
    PutTable("GUIDESTEP", R"(rows { id7_direction4_width10_pattern4: 1348289 uiName: "first"
                                    Height10_width27_Height27_pattern24: 18432 })");
    // Rows 3 and 2 are the heralded ones, with a 1 before the # and levels 10 and 30, hence "3,2"
    // in the report. Row 1 has no #.
    PutTable("FUNCOPEN", R"(rows { id: 1 herald: "1" tips: "a\\nb" level: 20 } rows { id: 2 herald: "1#soon" level: 30 }
                            rows { id: 3 herald: "1#" level: 10 functionId: 7 tab: 0 }
                            rows { id: 4 functionId: 7 tab: -1 })");
    // The category is in the upper part of the id: 196613 is 3 << 16 | 5, and 262145 is 4 << 16 |
    // 1.
    PutTable("BIANQIANG", R"(rows { id: 196613 type: 3 subtype: 8 } rows { id: 196614 type: 4 subtype: 2 uniqueId: 15 }
                             rows { id: 196615 type: 2 subtype: 2 openDay: 3 effect: "2" }
                             rows { id: 196616 type: 2 subtype: 2 openDay: 5 effect: "x" }
                             rows { id: 262145 type: 3 subtype: 8 })");
    // Types 8 and 15 count as missions and 16 does not.
    PutTable("GETWAY", R"(rows { id: 2 name: "shop" type: 8 } rows { id: 1 type: 16 } rows { id: 3 type: 15 })");
    PutTable("MAIL", R"(rows { id: 7 items: "abc" })");
    PutTable("TIP", R"(rows { id: 1 context: "hint" })");
    PutTable("DESCRIPTION", R"(rows { id: 2 Section: "s" })");
    PutTable("REFERENCE", R"(rows { id: 1 content: "a\\nb" })");
    // The row with Show set is left out, so the second row takes id 1.
    PutTable("GM", R"(rows { id: 1 gm: "hidden" Show: 1 } rows { id: 1 gm: "shown" } rows { id: 2 gm: "two" })");
    // An empty or unreadable part of a number list is read as 0: "1##2#2" gives 1,0,2,2 and
    // "1.5#x" gives 1.5,0.
    PutTable("SUNDRY", R"(rows { id: 1 effect_name: "3" } rows { id: 2 effect_name: "1##2#2" }
                          rows { id: 3 effect_name: "1.5#x" } rows { id: 4 effect_name: "1:a|2:|x:3|3:4" }
                          rows { id: 5 effect_name: "1:2|1:5" })");
    // 4000000000 does not fit a signed 32-bit number, so a signed read would change it.
    PutTable("ACTIVE", "rows { id: 1 type: 4000000000 }");
    PutTable("ACTIVEREWARD", R"(rows { id: 1 type: 1 bonus: 20 } rows { id: 2 type: 1 bonus: 40 }
                                rows { id: 3 type: 1 bonus: 60 } rows { id: 4 type: 2 bonus: 500 }
                                rows { id: 5 type: 1 bonus: 120 })");
    PutTable("OPENACTIVITY",
             R"(rows { id: 1 eventId: 3 smallId: 4 order: 1 } rows { id: 2 eventId: 3 smallId: 4 order: 2 }
                                rows { id: 1 eventId: 3 smallId: 5 order: 3 })");
    PutTable("COMBINEACTIVITY", R"(rows { id: 1 type: 2 subType: 1 sort: 1 name: "first" }
                                   rows { id: 2 type: 2 subType: 3 sort: 5 } rows { id: 3 type: 1 sort: 9 })");
    // 8589934592 is 1 << 33 and would be cut to 0 on its way through 32 bits.
    PutTable("FOREVERACTIVITY", R"(rows { id: 1 type: 1 seasonId: 2 sort: 1 activityParam: 8589934592 award: 70 }
                                   rows { id: 2 type: 1 seasonId: 2 sort: 2 } rows { id: 3 type: 1 seasonId: 3 })");
    // 6226 is 3 << 11 | 5 << 4 | 2.
    PutTable("SPECIALACTIVITY", "rows { id: 8 eventId7_smallId7_eventType4: 6226 }");
    PutTable("EVENTTABLE", R"(rows { id: 4002 mapID: "1001" } rows { id: 4001 mapID: "1001#2002" combineDay: " 7 " }
                              rows { id: 6001 mapID: "7" combineDay: "-3" } rows { id: 1 combineDay: "x" })");
    PutTable("FIRSTSERVERKILLBOSS", R"(rows { id: 1 mapType: 2 combineTimes: "3_5" }
                                       rows { id: 2 mapType: 2 combineTimes: "0_9" }
                                       rows { id: 3 mapType: 3 combineTimes: "_5" })");
    PutTable("ANSWER", R"(rows { id: 1 right: "B" })");

    // Starts the loads, so the tables must be written before it; the reads below must wait until
    // the count is complete.
    Run("Load");
    // No more than ten files load at once.
    ASSERT_TRUE(RunUntil([] { return TableLoaderMain::Instance()->mHasLoadedNum == 20; }));
    Run("ReadGuides");
    Run("ReadTexts");
    Run("ReadActivities");
    Run("ReadEvents");
    // ElementsAre also fails on a missing, extra or reordered report.
    EXPECT_THAT(
        ScriptFixture::reports,
        ElementsAre("groups True a#b 3,1 True", "steps 5 2 300 1 first 9 True",
                    "functions 3,2 tips a|b tab 3 True high 1,2,3 all 4",
                    "growth True 8:196613,2:196615 list 196613,196614,196615 True False "
                    "FormatException: 'x' is not a number.",
                    "ways shop 2,1,3 missions 2,3", "texts abc hint s a|b '' ArgumentNullException value kept abc",
                    "gm shown,two", "sundry 3 1,0,2,2 1.5,0 1,2,2 1=a,2=,3=4 3=4 1,2 True ArgumentException",
                    "copies 3 4 1 2", "active 4000000000 1", "tiers 2 5 1 110 1",
                    "opening 1 3 1 2 Exception: can not get key:[-1,40] in OpenActivityTableManager!",
                    "merged first '' 2 True sorted 2,1", "seasons 2,1 1,2 8589934592 0 70", "special 3 5 2",
                    "events 4001 True start 1230 1230 days 7 -3 1", "bosses 1,2 then 2 same True True maps 2,3",
                    "answer True B False True"));
}

}  // namespace
}  // namespace qv::test
