/*
 * Loads small tables written as protobuf text and checks which key a row is filed under, which row
 * wins when two share a key, and how several numbers are unpacked from one integer column. A test
 * hands its rows to LoadTable, gets the manager back and reads the rows through Item or another
 * look-up of that manager. The first row of a key stays and later ones are dropped, so the
 * look-ups tested here work on indexed rows only. A number missing from a row reads as 0, which
 * files a row without its key column under key 0.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "support/table_fixture.h"
#include "tables/activities/construction_tables.h"
#include "tables/activities/edict_tables.h"
#include "tables/activities/nation_tables.h"
#include "tables/activities/points_tables.h"
#include "tables/activities/task_tables.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

using KeyedTables = TableFixture;

TEST_F(KeyedTables, ATaskGoalIsKeyedByTheUnsignedIdAtTheTopOfItsPackedColumn) {
    // 20000 << 17 is 2621440000, beyond the largest int, so it is built unsigned and turns
    // negative in the cast. A key shifted down with its sign would be 20000 - 32768 = -12768
    // instead of 20000.
    const int signBitSet = static_cast<int>(20000u << 17 | 1 << 10 | 1);
    // 658452 is 5 << 17 | 3 << 10 | 20, that is id 5, type 3 and goalCount 20. The bare 5 << 17
    // has id 5 as well and must not replace it. Doubled braces are fmt's escape for the single
    // braces of the row text.
    const auto goals = LoadTable<TaskGoalTableManager>("TASKGOAL", fmt::format(R"(
        rows {{ id15_type7_goalCount10: 658452 res: "first" }} rows {{ id15_type7_goalCount10: {} res: "same id" }}
        rows {{ id15_type7_goalCount10: {} }} rows {{ id15_type7_goalCount10: -1 }} rows {{ res: "none" }})",
                                                                               5 << 17, signBitSet));

    const auto goal = goals->Item(5);
    EXPECT_EQ(std::tuple(goal->res(), goal->type(), goal->goalCount()), std::tuple("first", 3, 20));
    EXPECT_LT(signBitSet, 0);
    EXPECT_EQ(goals->Item(20000)->goalCount(), 1);
    // -1 sets all 32 bits, so the fields show their full widths of 15, 7 and 10 bits.
    EXPECT_EQ(std::tuple(goals->Item(32767)->type(), goals->Item(32767)->goalCount()), std::tuple(127, 1023));
    EXPECT_EQ(goals->Item(0)->res(), "none");
    EXPECT_FALSE(goals->Item(0)->goalParam() || goals->Item(0)->x() || goals->Item(0)->y());
}

TEST_F(KeyedTables, ATaskThatAScriptChangesStaysChangedForLaterLookUps) {
    const auto tasks = LoadTable<TasksTableManager>("TASKS", "rows { id: 4 toNPC: 1 rewards { list { list: 9 } } }");
    // Item hands out the row that the manager holds and not a copy, so the write also shows
    // through Instance().
    tasks->Item(4)->toNPC(12);
    EXPECT_EQ(TasksTableManager::Instance()->Item(4)->toNPC(), 12);
    EXPECT_THAT(tasks->Item(4)->rewards()->list()->Span()[0]->list()->Span(), ElementsAre(9));
    EXPECT_FALSE(tasks->Item(4)->cost());
}

TEST_F(KeyedTables, ASeasonsHighestEdictLevelCountsTheFirstRowOfEachId) {
    const auto rewards = LoadTable<ZhaoShuRewardTableManager>("ZHAOSHUREWARD", R"(
        rows { id: 1 seasonid: 2 level: 3 } rows { id: 2 seasonid: 2 level: 7 } rows { id: 3 seasonid: 2 level: 5 }
        rows { id: 3 seasonid: 2 level: 9 } rows { id: 4 seasonid: 3 level: -2 } rows { id: 5 level: 4 })");
    // The 7 comes from id 2. Level 9 stands in the second row of id 3, which is not indexed.
    EXPECT_EQ(rewards->GetSeasonMaxLevel(2), 7);
    // The result does not go below 0: a season whose only level is -2 gives the same 0 as season
    // 8, which has no rows.
    EXPECT_EQ(rewards->GetSeasonMaxLevel(3), 0);
    // Row 5 has no seasonid and therefore counts for season 0.
    EXPECT_EQ(rewards->GetSeasonMaxLevel(0), 4);
    EXPECT_EQ(rewards->GetSeasonMaxLevel(8), 0);
    // A null row that a script puts in the index is passed over.
    rewards->dic->Set(6, nullptr);
    EXPECT_EQ(rewards->GetSeasonMaxLevel(2), 7);

    const auto floors = LoadTable<TowerRewardTableManager>(
        "TOWERREWARD", R"(rows { floor: 3 reward: "a" } rows { floor: 3 reward: "b" } rows { reward: "ground" })");
    EXPECT_EQ(floors->Item(3)->reward(), "a");
    EXPECT_EQ(floors->Item(0)->reward(), "ground");
}

TEST_F(KeyedTables, PointsAndPrayersComeApartAtTheirBits) {
    const auto points = New<TABLE::POINTS>();
    // The fields start at bits 22, 18, 14 and 0 and fill 26 bits. The six bits above belong to no
    // field, so type has to be masked to 4 bits, which the -1 below checks.
    points->type4_career4_sex4_showDay14(2 << 22 | 3 << 18 | 1 << 14 | 7);
    EXPECT_EQ(std::tuple(points->type(), points->career(), points->sex(), points->showDay()), std::tuple(2, 3, 1, 7));
    points->type4_career4_sex4_showDay14(-1);
    EXPECT_EQ(std::tuple(points->type(), points->career(), points->sex(), points->showDay()),
              std::tuple(15, 15, 15, 16383));

    const auto prayers = LoadTable<PrayTableManager>("PRAY", fmt::format(R"(
        rows {{ id14_goldCost14: {} presentCost14_presentGet14: {} }} rows {{ id14_goldCost14: {} tips: "same id" }}
        rows {{ id14_goldCost14: -1 }} rows {{ tips: "none" }})",
                                                                         12 << 14 | 500, 30 << 14 | 40, 12 << 14 | 1));
    const auto prayer = prayers->Item(12);
    EXPECT_EQ(std::tuple(prayer->goldCost(), prayer->presentCost(), prayer->presentGet()), std::tuple(500, 30, 40));
    // The id is masked to 14 bits; an unsigned shift of -1 alone would give 262143.
    EXPECT_EQ(prayers->Item(16383)->goldCost(), 16383);
    EXPECT_EQ(prayers->Item(0)->tips(), "none");
}

TEST_F(KeyedTables, GuildsAreKeyedByTheirPackedIdAndAuctionsByTheirItem) {
    // Bit 20 lies above the ten bits of the id, so the second row has id 3 too and loses to the
    // first.
    const auto guilds = LoadTable<UnionTableManager>("UNION", fmt::format(R"(
        rows {{ id10_size10: {} upgrade: 1 }} rows {{ id10_size10: {} upgrade: 2 }} rows {{ id10_size10: -1 }})",
                                                                          3 << 10 | 5, 1 << 20 | 3 << 10 | 9));
    EXPECT_EQ(std::tuple(guilds->Item(3)->upgrade(), guilds->Item(3)->size()), std::tuple(1, 5));
    EXPECT_EQ(guilds->Item(1023)->size(), 1023);

    const auto auctions = LoadTable<NationAuctionTableManger>(
        "NATIONAUCTION",
        "rows { id: 1 itemId: 50 time: 1 } rows { id: 2 itemId: 50 time: 2 } rows { id: 50 itemId: 7 }");
    // The key is itemId and not id: 50 leads to the first row with itemId 50, not to the row whose
    // id is 50, and 1 finds nothing.
    EXPECT_EQ(auctions->Item(50)->time(), 1);
    EXPECT_EQ(auctions->Item(7)->id(), 50);
    EXPECT_FALSE(auctions->Item(1));
}

TEST_F(KeyedTables, ADepositoryItemIsFoundByItsFirstIndexedRow) {
    const auto depository = LoadTable<NationalDepositoryTableManager>("NATIONALDEPOSITORY", R"(
        rows { id: 1 donateItem: 5 } rows { id: 1 donateItem: 8 } rows { id: 2 } rows { id: 3 donateItem: 8 })");
    // Item 8 also stands in the second row of id 1, but that row was dropped, which leaves id 3 as
    // the first match.
    EXPECT_EQ(depository->GetDataByItemId(8)->id(), 3);
    // Row 2 has no donateItem, so a search for 0 finds it, while an item that no row names gives
    // null.
    EXPECT_EQ(depository->GetDataByItemId(0)->id(), 2);
    EXPECT_FALSE(depository->GetDataByItemId(6));
    EXPECT_FALSE(depository->Item(1)->openLevel());
}

TEST_F(KeyedTables, AnOfficialRankIsFoundByItsFirstRowOfTheLevel) {
    const auto ranks = LoadTable<GongXunOfficialTableManager>("GONGXUNOFFICIAL", R"(
        rows { ID: 1 level: 4 star: 2 } rows { ID: 2 level: 4 star: 0 } rows { ID: 3 level: 4 star: 1 }
        rows { ID: 3 level: 5 star: 1 })");
    // The first row of level 4 wins whatever its star: ID 1 has star 2, although ID 2 has star 0.
    EXPECT_EQ(ranks->GetTableByLevel(4)->ID(), 1);
    EXPECT_EQ(ranks->GetTableByLevelAndStar(4, 1)->ID(), 3);
    EXPECT_FALSE(ranks->GetTableByLevelAndStar(4, 3));
    // Level 5 stands only in the second row of ID 3, which is not in the index.
    EXPECT_FALSE(ranks->GetTableByLevel(5));
    EXPECT_FALSE(ranks->Item(1)->hp());
}

TEST_F(KeyedTables, AnEscortIsKeyedByMidAndUnpacksItsLevelWithoutASign) {
    const auto escorts = LoadTable<YaBiaoTableManager>("YABIAO", fmt::format(R"(
        rows {{ mid: 2 level10_biaoLv4_time14_type4: {} }} rows {{ mid: 2 name: "later" }}
        rows {{ mid: 3 level10_biaoLv4_time14_type4: -1 }})",
                                                                             45 << 22 | 3 << 18 | 600 << 4 | 2));
    const auto escort = escorts->Item(2);
    EXPECT_EQ(std::tuple(escort->level(), escort->biaoLv(), escort->time(), escort->type(), escort->name()),
              std::tuple(45, 3, 600, 2, ""));
    // The four fields fill the whole int with level at the top, so -1 tells an unsigned shift,
    // which gives 1023, from a signed one, which would give -1.
    const auto full = escorts->Item(3);
    EXPECT_EQ(std::tuple(full->level(), full->biaoLv(), full->time(), full->type()), std::tuple(1023, 15, 16383, 15));
}

}  // namespace
}  // namespace qv::test
