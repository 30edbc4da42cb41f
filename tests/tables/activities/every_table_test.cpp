/*
 * Sends one row of distinct values through the load path of 54 tables and compares it with what
 * comes out, then feeds a cut-off file to the tables that have a manager. kTables drives both
 * tests: an entry pairs a table's name with member function templates of EveryTable, instantiated
 * for its manager and file type. In the first test the row's text and bytes are compared; in the
 * second the loader's count and the error log show how the failure was handled. A new table needs
 * an entry in kTables, and the counts in the tests must follow it.
 */
#include <gmock/gmock.h>

#include "base/text.h"
#include "base/value.h"
#include "support/message_text.h"
#include "support/table_fixture.h"
#include "tables/activities/activity_tables.h"
#include "tables/activities/construction_tables.h"
#include "tables/activities/edict_tables.h"
#include "tables/activities/event_tables.h"
#include "tables/activities/guide_tables.h"
#include "tables/activities/nation_tables.h"
#include "tables/activities/payment_tables.h"
#include "tables/activities/points_tables.h"
#include "tables/activities/rank_tables.h"
#include "tables/activities/sundry_tables.h"
#include "tables/activities/task_tables.h"
#include "tables/table_loader_main.h"

namespace qv::test {
namespace {

using testing::MatchesRegex;

// One row in which every column has a value of its own, in protoc's text format.
template <class File>
std::string DistinctRow(std::string_view table) {
    // The counter runs on from column to column, so a swapped or dropped column shows up as a
    // wrong value instead of an equal one. The first field of a file's schema holds its rows, and
    // the nested schema lists their columns.
    int serial = 0;
    // Only the commands that are shown are indexed.
    return DistinctText(*File::kSchema.fields[0].nested, serial, table == "GM" ? "Show" : "");
}

/// The row that a test wrote, and what became of it.
struct Loaded {
    // What went in, in the same form that TextOf gives for a row, so that the two can be compared
    // as strings.
    std::string text;
    // Holds the row, null if it was not found, the bytes that protoc wrote as `wire` and those
    // written from the row as `written`.
    TableFixture::RoundTrip trip;
};

// The templates share the signatures Load and LoadBad, which lets tables of different types stand
// in one array. They are members so that they can use the fixture's loading helpers.
class EveryTable : public TableFixture {
public:
    // Writes a file of one row with protoc, has the manager load it, and writes the row that it indexed again.
    template <class Manager, class File>
    Loaded LoadDistinctRow(std::string_view table) {
        const std::string text = DistinctRow<File>(table);
        return {text, LoadThrough<Manager, File>(table, text)};
    }

    // Has the manager load a file that ends inside its first row; whether the table counted as loaded.
    template <class Manager>
    bool LoadTruncated(std::string_view table) {
        const Ref<TableLoaderMain> tracker = TableLoaderMain::Instance();
        // The tracker's count runs on over the tables loaded before, so the result is a difference
        // and not a fixed number.
        const int counted = tracker->mHasLoadedNum;
        // The row announces more bytes than follow it, so the parser runs out of input inside the
        // row.
        PutTableBytes(table, "\x0A\x05\x08");
        Manager::Instance()->OnLoad(table);
        // Gives the load a frame to end before the count is read again.
        RunFrames();
        return tracker->mHasLoadedNum > counted;
    }

    // The same for a table that only scripts read, through its parser.
    template <class File>
    Loaded ParseDistinctRow(std::string_view table) {
        // There is no manager to call OnLoad on, which is why the tables read this way have no
        // truncated load in kTables.
        const std::string text = DistinctRow<File>(table);
        return {text, ParseThrough<File>(table, text)};
    }
};

using Load = Loaded (EveryTable::*)(std::string_view);
using LoadBad = bool (EveryTable::*)(std::string_view);

struct Table {
    // Names the file to write, and marks the table in the trace of a failure.
    const char* name;
    Load load;
    // Null for the tables without a manager, XUANSHANGTASK and MENKE, which the bad-file test then
    // passes by.
    LoadBad loadTruncated = nullptr;
    // True where a bad file raises an exception and leaves the loaded count alone; false where the
    // error is logged and the table still counts as loaded, without rows.
    bool raises = false;
};

constexpr bool kRaises = true;

// clang-format off
const Table kTables[] = {
    {"GUIDEGROUP", &EveryTable::LoadDistinctRow<GuideGroupTableManager, TABLE::GUIDEGROUPARRAY>, &EveryTable::LoadTruncated<GuideGroupTableManager>},
    {"GUIDESTEP", &EveryTable::LoadDistinctRow<GuideStepTableManager, TABLE::GUIDESTEPARRAY>, &EveryTable::LoadTruncated<GuideStepTableManager>},
    {"FUNCOPEN", &EveryTable::LoadDistinctRow<FuncOpenTableManager, TABLE::FUNCOPENARRAY>, &EveryTable::LoadTruncated<FuncOpenTableManager>},
    {"BIANQIANG", &EveryTable::LoadDistinctRow<BianQiangTableManager, TABLE::BIANQIANGARRAY>, &EveryTable::LoadTruncated<BianQiangTableManager>},
    {"GETWAY", &EveryTable::LoadDistinctRow<GetWayTableManager, TABLE::GETWAYARRAY>, &EveryTable::LoadTruncated<GetWayTableManager>},
    {"MAIL", &EveryTable::LoadDistinctRow<MailTableManager, TABLE::MAILARRAY>, &EveryTable::LoadTruncated<MailTableManager>},
    {"TIP", &EveryTable::LoadDistinctRow<TipTableManager, TABLE::TIPARRAY>, &EveryTable::LoadTruncated<TipTableManager>},
    {"DESCRIPTION", &EveryTable::LoadDistinctRow<DescriptionTableManager, TABLE::DESCRIPTIONARRAY>, &EveryTable::LoadTruncated<DescriptionTableManager>},
    {"REFERENCE", &EveryTable::LoadDistinctRow<ReferenceTableManager, TABLE::REFERENCEARRAY>, &EveryTable::LoadTruncated<ReferenceTableManager>},
    {"GM", &EveryTable::LoadDistinctRow<GMTableManager, TABLE::GMARRAY>, &EveryTable::LoadTruncated<GMTableManager>},
    {"SUNDRY", &EveryTable::LoadDistinctRow<SundryTableManager, TABLE::SUNDRYARRAY>, &EveryTable::LoadTruncated<SundryTableManager>},
    {"ACTIVE", &EveryTable::LoadDistinctRow<ActiveTableManager, TABLE::ACTIVEARRAY>, &EveryTable::LoadTruncated<ActiveTableManager>},
    {"ACTIVEREWARD", &EveryTable::LoadDistinctRow<ActiveRewardTableManager, TABLE::ACTIVEREWARDARRAY>, &EveryTable::LoadTruncated<ActiveRewardTableManager>},
    {"OPENACTIVITY", &EveryTable::LoadDistinctRow<OpenActivityTableManager, TABLE::OPENACTIVITYARRAY>, &EveryTable::LoadTruncated<OpenActivityTableManager>, kRaises},
    {"COMBINEACTIVITY", &EveryTable::LoadDistinctRow<CombineActivityTableManager, TABLE::COMBINEACTIVITYARRAY>, &EveryTable::LoadTruncated<CombineActivityTableManager>},
    {"FOREVERACTIVITY", &EveryTable::LoadDistinctRow<ForeverActivityTableManger, TABLE::FOREVERACTIVITYARRAY>, &EveryTable::LoadTruncated<ForeverActivityTableManger>},
    {"SPECIALACTIVITY", &EveryTable::LoadDistinctRow<SpecialActivityTableManager, TABLE::SPECIALACTIVITYARRAY>, &EveryTable::LoadTruncated<SpecialActivityTableManager>},
    {"EVENTTABLE", &EveryTable::LoadDistinctRow<EventTableTableManager, TABLE::EVENTTABLEARRAY>, &EveryTable::LoadTruncated<EventTableTableManager>},
    {"FIRSTSERVERKILLBOSS", &EveryTable::LoadDistinctRow<FirstServerKillBossTableManager, TABLE::FIRSTSERVERKILLBOSSARRAY>, &EveryTable::LoadTruncated<FirstServerKillBossTableManager>},
    {"ANSWER", &EveryTable::LoadDistinctRow<AnswerTableManager, TABLE::ANSWERARRAY>, &EveryTable::LoadTruncated<AnswerTableManager>},
    {"TASKS", &EveryTable::LoadDistinctRow<TasksTableManager, TABLE::TASKSARRAY>, &EveryTable::LoadTruncated<TasksTableManager>},
    {"TASKGOAL", &EveryTable::LoadDistinctRow<TaskGoalTableManager, TABLE::TASKGOALARRAY>, &EveryTable::LoadTruncated<TaskGoalTableManager>},
    {"TASKREWARDS", &EveryTable::LoadDistinctRow<TaskRewardsTableManager, TABLE::TASKREWARDSARRAY>, &EveryTable::LoadTruncated<TaskRewardsTableManager>},
    {"XUANSHANGTASK", &EveryTable::ParseDistinctRow<TABLE::XUANSHANGTASKARRAY>},
    {"MENKE", &EveryTable::ParseDistinctRow<TABLE::MENKEARRAY>},
    {"ZHAOSHUTASK", &EveryTable::LoadDistinctRow<ZhaoShuTaskTableManager, TABLE::ZHAOSHUTASKARRAY>, &EveryTable::LoadTruncated<ZhaoShuTaskTableManager>},
    {"ZHAOSHUREWARD", &EveryTable::LoadDistinctRow<ZhaoShuRewardTableManager, TABLE::ZHAOSHUREWARDARRAY>, &EveryTable::LoadTruncated<ZhaoShuRewardTableManager>},
    {"TIANZIZHAOSHU", &EveryTable::LoadDistinctRow<TianZiZhaoShuTableManager, TABLE::TIANZIZHAOSHUARRAY>, &EveryTable::LoadTruncated<TianZiZhaoShuTableManager>},
    {"QINWANGMIZHAO", &EveryTable::LoadDistinctRow<QinWangMiZhaoTableManager, TABLE::QINWANGMIZHAOARRAY>, &EveryTable::LoadTruncated<QinWangMiZhaoTableManager>, kRaises},
    {"TOWERREWARD", &EveryTable::LoadDistinctRow<TowerRewardTableManager, TABLE::TOWERREWARDARRAY>, &EveryTable::LoadTruncated<TowerRewardTableManager>},
    {"SIGNIN", &EveryTable::LoadDistinctRow<SignInTableManager, TABLE::SIGNINARRAY>, &EveryTable::LoadTruncated<SignInTableManager>},
    {"RECHARGE", &EveryTable::LoadDistinctRow<RechargeTableManager, TABLE::RECHARGEARRAY>, &EveryTable::LoadTruncated<RechargeTableManager>},
    {"DAYCHARGE", &EveryTable::LoadDistinctRow<DayChargeTableManager, TABLE::DAYCHARGEARRAY>, &EveryTable::LoadTruncated<DayChargeTableManager>},
    {"VIP", &EveryTable::LoadDistinctRow<VIPTableManager, TABLE::VIPARRAY>, &EveryTable::LoadTruncated<VIPTableManager>},
    {"POINTS", &EveryTable::LoadDistinctRow<PointsTableManager, TABLE::POINTSARRAY>, &EveryTable::LoadTruncated<PointsTableManager>, kRaises},
    {"PRAY", &EveryTable::LoadDistinctRow<PrayTableManager, TABLE::PRAYARRAY>, &EveryTable::LoadTruncated<PrayTableManager>, kRaises},
    {"TREASURE2", &EveryTable::LoadDistinctRow<Treasure2TableManager, TABLE::TREASURE2ARRAY>, &EveryTable::LoadTruncated<Treasure2TableManager>},
    {"RANK", &EveryTable::LoadDistinctRow<RankTableManager, TABLE::RANKARRAY>, &EveryTable::LoadTruncated<RankTableManager>, kRaises},
    {"RANKAWARDS", &EveryTable::LoadDistinctRow<RankAwardsTableManager, TABLE::RANKAWARDSARRAY>, &EveryTable::LoadTruncated<RankAwardsTableManager>},
    {"HBRANKAWARDS", &EveryTable::LoadDistinctRow<HbRankAwardsTableManager, TABLE::HBRANKAWARDSARRAY>, &EveryTable::LoadTruncated<HbRankAwardsTableManager>},
    {"MOBARANK", &EveryTable::LoadDistinctRow<MobaRankTableManager, TABLE::MOBARANKARRAY>, &EveryTable::LoadTruncated<MobaRankTableManager>},
    {"JUNBEIDASAI", &EveryTable::LoadDistinctRow<JunBeiDaSaiTableManager, TABLE::JUNBEIDASAIARRAY>, &EveryTable::LoadTruncated<JunBeiDaSaiTableManager>},
    {"JUNBEIDASAINEW", &EveryTable::LoadDistinctRow<JunBeiDaSaiNewTableManager, TABLE::JUNBEIDASAINEWARRAY>, &EveryTable::LoadTruncated<JunBeiDaSaiNewTableManager>},
    {"KUAFUSUNDRY2", &EveryTable::LoadDistinctRow<Kuafusundry2TableManager, TABLE::KUAFUSUNDRY2ARRAY>, &EveryTable::LoadTruncated<Kuafusundry2TableManager>},
    {"UNION", &EveryTable::LoadDistinctRow<UnionTableManager, TABLE::UNIONARRAY>, &EveryTable::LoadTruncated<UnionTableManager>},
    {"NATIONALDEPOSITORY", &EveryTable::LoadDistinctRow<NationalDepositoryTableManager, TABLE::NATIONALDEPOSITORYARRAY>, &EveryTable::LoadTruncated<NationalDepositoryTableManager>},
    {"NATIONAUCTION", &EveryTable::LoadDistinctRow<NationAuctionTableManger, TABLE::NATIONAUCTIONARRAY>, &EveryTable::LoadTruncated<NationAuctionTableManger>},
    {"NATIONPERSONALRIGHTS", &EveryTable::LoadDistinctRow<NationPersonalRightsTableManager, TABLE::NATIONPERSONALRIGHTSARRAY>, &EveryTable::LoadTruncated<NationPersonalRightsTableManager>, kRaises},
    {"COUNTRYSOLDIER", &EveryTable::LoadDistinctRow<CountrySoldierTableManager, TABLE::COUNTRYSOLDIERARRAY>, &EveryTable::LoadTruncated<CountrySoldierTableManager>},
    {"CONSTRUCTION", &EveryTable::LoadDistinctRow<ConstructionTableManager, TABLE::CONSTRUCTIONARRAY>, &EveryTable::LoadTruncated<ConstructionTableManager>},
    {"CONDITION", &EveryTable::LoadDistinctRow<ConditionTableManager, TABLE::CONDITIONARRAY>, &EveryTable::LoadTruncated<ConditionTableManager>},
    {"GONGXUNOFFICIAL", &EveryTable::LoadDistinctRow<GongXunOfficialTableManager, TABLE::GONGXUNOFFICIALARRAY>, &EveryTable::LoadTruncated<GongXunOfficialTableManager>},
    {"GGUANZHI", &EveryTable::LoadDistinctRow<GguanZhiTableManager, TABLE::GGUANZHIARRAY>, &EveryTable::LoadTruncated<GguanZhiTableManager>},
    {"YABIAO", &EveryTable::LoadDistinctRow<YaBiaoTableManager, TABLE::YABIAOARRAY>, &EveryTable::LoadTruncated<YaBiaoTableManager>},
};
// clang-format on

TEST_F(EveryTable, EveryColumnLoadsThroughItsManagerAndIsWrittenAgainAsProtocWroteIt) {
    // Fails when an entry is added or lost without this number being changed, so a table cannot
    // drop out of both tests unnoticed.
    ASSERT_EQ(std::size(kTables), 54u);
    for (const Table& table : kTables) {
        SCOPED_TRACE(table.name);
        const Loaded loaded = (this->*table.load)(table.name);
        // An ASSERT, because the next line reads through the row. It also ends the test, so the
        // tables after a failing one are not tried.
        ASSERT_TRUE(loaded.trip.row) << "not indexed under its key";
        // Compares the columns by name and value. Two columns swapped alike in reading and writing
        // could still give equal bytes, and are caught here.
        EXPECT_EQ(TextOf(*loaded.trip.row), loaded.text);
        // Compares the encoding: the field numbers, their order and the form of the numbers must
        // match protoc's bytes exactly.
        EXPECT_EQ(loaded.trip.written, loaded.trip.wire);
    }
}

TEST_F(EveryTable, ABadFileIsCountedWithoutRowsOrRaisedAndNotCountedByItsTablesPolicy) {
    int raised = 0;
    for (const Table& table : kTables) {
        // Passes by the two tables that are read by a parser alone, which leaves 52.
        if (!table.loadTruncated) continue;
        SCOPED_TRACE(table.name);
        // A raising table must leave the count as it was; the others must add to it although no
        // row was read.
        EXPECT_EQ((this->*table.loadTruncated)(table.name), !table.raises);
        const auto errors = log.Messages(engine::LogType::Error);
        // Calling back() on an empty list is undefined, so the test must stop here.
        ASSERT_FALSE(errors.empty());
        // The two policies differ in the text they log: a raised error has no space after the "=",
        // a counted one has.
        EXPECT_THAT(errors.back(), MatchesRegex(table.raises ? "Exception:=[^ ].*" : "Exception:= .+"));
        raised += table.raises;
    }
    // These are OPENACTIVITY, QINWANGMIZHAO, POINTS, PRAY, RANK and NATIONPERSONALRIGHTS.
    EXPECT_EQ(raised, 6);
    // One exception for each of those six, so the counting tables let none through.
    EXPECT_EQ(log.TakeExceptions().size(), 6u);
}

}  // namespace
}  // namespace qv::test
