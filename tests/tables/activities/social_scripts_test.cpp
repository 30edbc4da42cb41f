/*
 * Runs a script against twenty tables at once and compares its reports with the rows put in
 * beforehand. The order matters: the files and the server time are set first, Run("Load") starts
 * the loads, the frames carry them out, and only then does Run("Read") use the look-ups. The
 * results come back through ScriptFixture::reports, where one line covers several tables, so a
 * changed row can call for a changed line at the end.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "network/cs_server_time.h"
#include "support/table_script_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

class SocialScripts : public TableScriptFixture {
protected:
    SocialScripts() : TableScriptFixture("SocialTables") {}
};

TEST_F(SocialScripts, AScriptLoadsTheTaskPaymentRankAndNationTablesAndReadsTheirLookUps) {
    // Only the first row of id 4 is kept, which is why the walk reports 4,2. The reported 12 is in
    // neither row of id 4; it comes from the script.
    PutTable("TASKS", "rows { id: 4 toNPC: 1 } rows { id: 2 } rows { id: 4 toNPC: 3 }");
    // 658452 unpacks to id 5, type 3 and goalCount 20, the numbers reported after "goal".
    PutTable("TASKGOAL", "rows { id15_type7_goalCount10: 658452 goalParam { list: [1, 2] } }");
    PutTable("TASKREWARDS", "rows { id: 1 career: 2 count: 30 }");
    // Season 2 has the levels 3, 7 and 5. The 9 belongs to season 1 and must not raise the
    // reported 7.
    PutTable("ZHAOSHUREWARD", R"(rows { id: 1 seasonid: 2 level: 3 } rows { id: 2 seasonid: 2 level: 7 }
                                 rows { id: 3 seasonid: 2 level: 5 } rows { id: 4 seasonid: 1 level: 9 })");
    // The days are reported as 6,4, in the order of the file and not sorted by id.
    PutTable("QINWANGMIZHAO", "rows { id: 2 day: 6 } rows { id: 1 day: 4 }");
    PutTable("TOWERREWARD", R"(rows { floor: 3 reward: "gold" })");
    std::string days;
    // February gets 29 rows, one more than the server's year allows, so the report of 28 shows the
    // cut.
    for (int day = 1; day <= 29; ++day)
        days += fmt::format("rows {{ id10_sDate7_sMonth7: {} }} ", day << 14 | day << 7 | 2);
    // The March ids are 41 and 42, clear of the February ids 1 to 29; a row with a taken id would
    // be lost.
    for (int day = 1; day <= 2; ++day)
        days += fmt::format("rows {{ id10_sDate7_sMonth7: {} }} ", (40 + day) << 14 | day << 7 | 3);
    PutTable("SIGNIN", days);
    PutTable("RECHARGE", "rows { id: 3 gold: 60 }");
    PutTable("DAYCHARGE", R"(rows { id: 1 openDay: 1 } rows { id: 2 openDay: 3 } rows { id: 3 openDay: 3 }
                             rows { id: 4 openDay: 7 })");
    PutTable("VIP", R"(rows { vipLevel: 0 } rows { vipLevel: 2 name: "gold" })");
    PutTable("POINTS",
             fmt::format("rows {{ id: 1 type4_career4_sex4_showDay14: {} }}", 2 << 22 | 3 << 18 | 1 << 14 | 7));
    PutTable("PRAY", fmt::format("rows {{ id14_goldCost14: {} presentCost14_presentGet14: {} }}", 12 << 14 | 500,
                                 30 << 14 | 40));
    // Ranks 1 and 2 share id 40 and mapType 15 and are both reported. Rank 3 has mapType 14 and is
    // not.
    PutTable("RANKAWARDS", fmt::format("rows {{ id10_mapType7: {0} rank: 1 }} rows {{ id10_mapType7: {0} rank: 2 }} "
                                       "rows {{ id10_mapType7: {1} rank: 3 }}",
                                       40 << 7 | 15, 41 << 7 | 14));
    PutTable("MOBARANK", R"(rows { id: 1 rank: 2 secRank: 3 rankName: "bronze" })");
    PutTable("JUNBEIDASAINEW", "rows { id: 1 order: 2 paragr: 5 } rows { id: 2 order: 2 paragr: 7 }");
    PutTable("UNION", fmt::format("rows {{ id10_size10: {} }}", 3 << 10 | 5));
    PutTable("NATIONALDEPOSITORY", "rows { id: 1 donateItem: 5 } rows { id: 3 donateItem: 8 }");
    PutTable("NATIONPERSONALRIGHTS", R"(rows { id: 1 post: "king" } rows { id: 2 post: "general" })");
    PutTable("GONGXUNOFFICIAL",
             "rows { ID: 1 level: 4 star: 2 } rows { ID: 2 level: 4 star: 0 } rows { ID: 3 level: 4 star: 1 }");
    PutTable("YABIAO", fmt::format("rows {{ mid: 2 level10_biaoLv4_time14_type4: {} }} "
                                   "rows {{ mid: 3 level10_biaoLv4_time14_type4: -1 }}",
                                   45 << 22 | 3 << 18 | 600 << 4 | 2));
    // 2023, whose February has 28 days.
    CSServerTime::Instance()->refreshTime(1'700'000'000'000);

    Run("Load");
    // Ten files load at a time.
    RunFrames(3);
    // Twenty files at ten a time need more than one round, so the reading waits until the frames
    // have run.
    Run("Read");
    EXPECT_THAT(ScriptFixture::reports,
                ElementsAre("tasks 12 walk 4,2 goal 5 3 20 1,2 True reward 2 30", "edicts 7 2,3,4 days 6,4 tower gold",
                            "payment february 28 march 1,2 day 3,2 topup 60 vip gold 2",
                            "points 2 3 1 7 pray 500 30 40", "ranks 1,2 replaced 0 tier bronze order 2 True False",
                            "nations 3 5 depository True 3 rights 2 king,general",
                            "officials 1 3 True 1,2,3 escorts 45/3/600/2,1023/15/16383/15"));
}

}  // namespace
}  // namespace qv::test
