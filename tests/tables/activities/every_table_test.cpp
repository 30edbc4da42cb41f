#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/bytes.h"
#include "base/text.h"
#include "base/value.h"
#include "support/message_text.h"
#include "support/protoc.h"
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

struct Loaded {
    std::string text;
    std::vector<std::uint8_t> wire;
    Ref<GeneratedMessage> row;
    std::vector<std::uint8_t> written;
};

// A file of one row, as protoc writes it.
template <class File>
Loaded ProtocWrites(std::string_view table) {
    int serial = 0;
    Loaded loaded;
    // Only the commands that are shown are indexed.
    loaded.text = DistinctText(*File::kSchema.fields[0].nested, serial, table == "GM" ? "Show" : "");
    loaded.wire = ProtocEncode(fmt::format("TABLE.{}ARRAY", table), fmt::format("rows {{ {}}}", loaded.text));
    return loaded;
}

class EveryTable : public TableFixture {
public:
    // Writes a file of one row with protoc, has the manager load it, and writes the row that it indexed again.
    template <class Manager, class File>
    Loaded LoadThrough(std::string_view table) {
        Loaded loaded = ProtocWrites<File>(table);
        PutTableBytes(table, AsText(loaded.wire));

        const Ref<Manager> manager = Manager::Instance();
        manager->OnLoad(table);
        RunFrames();
        if (manager->dic->Count() != 1) return loaded;
        const auto entry = *manager->dic->begin();
        if (manager->Item(entry.Key) != entry.Value) return loaded;

        const auto again = New<File>();
        again->rows()->Add(entry.Value);
        loaded.row = entry.Value;
        loaded.written = Encode(*again);
        return loaded;
    }

    // Has the manager load a file that ends inside its first row; whether the table counted as loaded.
    template <class Manager>
    bool LoadTruncated(std::string_view table) {
        const Ref<TableLoaderMain> tracker = TableLoaderMain::Instance();
        const int counted = tracker->mHasLoadedNum;
        PutTableBytes(table, "\x0A\x05\x08");
        Manager::Instance()->OnLoad(table);
        RunFrames();
        return tracker->mHasLoadedNum > counted;
    }

    // The same for a table that only scripts read, through its parser.
    template <class File>
    Loaded ParseThrough(std::string_view table) {
        Loaded loaded = ProtocWrites<File>(table);
        const auto file = Cast<File>(File::Parser()->ParseFrom(loaded.wire));
        loaded.row = file->rows()->Span()[0];
        loaded.written = Encode(*file);
        return loaded;
    }
};

using Load = Loaded (EveryTable::*)(std::string_view);
using LoadBad = bool (EveryTable::*)(std::string_view);

struct Table {
    const char* name;
    Load load;
    LoadBad loadTruncated = nullptr;
    bool raises = false;
};

constexpr bool kRaises = true;

// clang-format off
const Table kTables[] = {
    {"GUIDEGROUP", &EveryTable::LoadThrough<GuideGroupTableManager, TABLE::GUIDEGROUPARRAY>, &EveryTable::LoadTruncated<GuideGroupTableManager>},
    {"GUIDESTEP", &EveryTable::LoadThrough<GuideStepTableManager, TABLE::GUIDESTEPARRAY>, &EveryTable::LoadTruncated<GuideStepTableManager>},
    {"FUNCOPEN", &EveryTable::LoadThrough<FuncOpenTableManager, TABLE::FUNCOPENARRAY>, &EveryTable::LoadTruncated<FuncOpenTableManager>},
    {"BIANQIANG", &EveryTable::LoadThrough<BianQiangTableManager, TABLE::BIANQIANGARRAY>, &EveryTable::LoadTruncated<BianQiangTableManager>},
    {"GETWAY", &EveryTable::LoadThrough<GetWayTableManager, TABLE::GETWAYARRAY>, &EveryTable::LoadTruncated<GetWayTableManager>},
    {"MAIL", &EveryTable::LoadThrough<MailTableManager, TABLE::MAILARRAY>, &EveryTable::LoadTruncated<MailTableManager>},
    {"TIP", &EveryTable::LoadThrough<TipTableManager, TABLE::TIPARRAY>, &EveryTable::LoadTruncated<TipTableManager>},
    {"DESCRIPTION", &EveryTable::LoadThrough<DescriptionTableManager, TABLE::DESCRIPTIONARRAY>, &EveryTable::LoadTruncated<DescriptionTableManager>},
    {"REFERENCE", &EveryTable::LoadThrough<ReferenceTableManager, TABLE::REFERENCEARRAY>, &EveryTable::LoadTruncated<ReferenceTableManager>},
    {"GM", &EveryTable::LoadThrough<GMTableManager, TABLE::GMARRAY>, &EveryTable::LoadTruncated<GMTableManager>},
    {"SUNDRY", &EveryTable::LoadThrough<SundryTableManager, TABLE::SUNDRYARRAY>, &EveryTable::LoadTruncated<SundryTableManager>},
    {"ACTIVE", &EveryTable::LoadThrough<ActiveTableManager, TABLE::ACTIVEARRAY>, &EveryTable::LoadTruncated<ActiveTableManager>},
    {"ACTIVEREWARD", &EveryTable::LoadThrough<ActiveRewardTableManager, TABLE::ACTIVEREWARDARRAY>, &EveryTable::LoadTruncated<ActiveRewardTableManager>},
    {"OPENACTIVITY", &EveryTable::LoadThrough<OpenActivityTableManager, TABLE::OPENACTIVITYARRAY>, &EveryTable::LoadTruncated<OpenActivityTableManager>, kRaises},
    {"COMBINEACTIVITY", &EveryTable::LoadThrough<CombineActivityTableManager, TABLE::COMBINEACTIVITYARRAY>, &EveryTable::LoadTruncated<CombineActivityTableManager>},
    {"FOREVERACTIVITY", &EveryTable::LoadThrough<ForeverActivityTableManger, TABLE::FOREVERACTIVITYARRAY>, &EveryTable::LoadTruncated<ForeverActivityTableManger>},
    {"SPECIALACTIVITY", &EveryTable::LoadThrough<SpecialActivityTableManager, TABLE::SPECIALACTIVITYARRAY>, &EveryTable::LoadTruncated<SpecialActivityTableManager>},
    {"EVENTTABLE", &EveryTable::LoadThrough<EventTableTableManager, TABLE::EVENTTABLEARRAY>, &EveryTable::LoadTruncated<EventTableTableManager>},
    {"FIRSTSERVERKILLBOSS", &EveryTable::LoadThrough<FirstServerKillBossTableManager, TABLE::FIRSTSERVERKILLBOSSARRAY>, &EveryTable::LoadTruncated<FirstServerKillBossTableManager>},
    {"ANSWER", &EveryTable::LoadThrough<AnswerTableManager, TABLE::ANSWERARRAY>, &EveryTable::LoadTruncated<AnswerTableManager>},
    {"TASKS", &EveryTable::LoadThrough<TasksTableManager, TABLE::TASKSARRAY>, &EveryTable::LoadTruncated<TasksTableManager>},
    {"TASKGOAL", &EveryTable::LoadThrough<TaskGoalTableManager, TABLE::TASKGOALARRAY>, &EveryTable::LoadTruncated<TaskGoalTableManager>},
    {"TASKREWARDS", &EveryTable::LoadThrough<TaskRewardsTableManager, TABLE::TASKREWARDSARRAY>, &EveryTable::LoadTruncated<TaskRewardsTableManager>},
    {"XUANSHANGTASK", &EveryTable::ParseThrough<TABLE::XUANSHANGTASKARRAY>},
    {"MENKE", &EveryTable::ParseThrough<TABLE::MENKEARRAY>},
    {"ZHAOSHUTASK", &EveryTable::LoadThrough<ZhaoShuTaskTableManager, TABLE::ZHAOSHUTASKARRAY>, &EveryTable::LoadTruncated<ZhaoShuTaskTableManager>},
    {"ZHAOSHUREWARD", &EveryTable::LoadThrough<ZhaoShuRewardTableManager, TABLE::ZHAOSHUREWARDARRAY>, &EveryTable::LoadTruncated<ZhaoShuRewardTableManager>},
    {"TIANZIZHAOSHU", &EveryTable::LoadThrough<TianZiZhaoShuTableManager, TABLE::TIANZIZHAOSHUARRAY>, &EveryTable::LoadTruncated<TianZiZhaoShuTableManager>},
    {"QINWANGMIZHAO", &EveryTable::LoadThrough<QinWangMiZhaoTableManager, TABLE::QINWANGMIZHAOARRAY>, &EveryTable::LoadTruncated<QinWangMiZhaoTableManager>, kRaises},
    {"TOWERREWARD", &EveryTable::LoadThrough<TowerRewardTableManager, TABLE::TOWERREWARDARRAY>, &EveryTable::LoadTruncated<TowerRewardTableManager>},
    {"SIGNIN", &EveryTable::LoadThrough<SignInTableManager, TABLE::SIGNINARRAY>, &EveryTable::LoadTruncated<SignInTableManager>},
    {"RECHARGE", &EveryTable::LoadThrough<RechargeTableManager, TABLE::RECHARGEARRAY>, &EveryTable::LoadTruncated<RechargeTableManager>},
    {"DAYCHARGE", &EveryTable::LoadThrough<DayChargeTableManager, TABLE::DAYCHARGEARRAY>, &EveryTable::LoadTruncated<DayChargeTableManager>},
    {"VIP", &EveryTable::LoadThrough<VIPTableManager, TABLE::VIPARRAY>, &EveryTable::LoadTruncated<VIPTableManager>},
    {"POINTS", &EveryTable::LoadThrough<PointsTableManager, TABLE::POINTSARRAY>, &EveryTable::LoadTruncated<PointsTableManager>, kRaises},
    {"PRAY", &EveryTable::LoadThrough<PrayTableManager, TABLE::PRAYARRAY>, &EveryTable::LoadTruncated<PrayTableManager>, kRaises},
    {"TREASURE2", &EveryTable::LoadThrough<Treasure2TableManager, TABLE::TREASURE2ARRAY>, &EveryTable::LoadTruncated<Treasure2TableManager>},
    {"RANK", &EveryTable::LoadThrough<RankTableManager, TABLE::RANKARRAY>, &EveryTable::LoadTruncated<RankTableManager>, kRaises},
    {"RANKAWARDS", &EveryTable::LoadThrough<RankAwardsTableManager, TABLE::RANKAWARDSARRAY>, &EveryTable::LoadTruncated<RankAwardsTableManager>},
    {"HBRANKAWARDS", &EveryTable::LoadThrough<HbRankAwardsTableManager, TABLE::HBRANKAWARDSARRAY>, &EveryTable::LoadTruncated<HbRankAwardsTableManager>},
    {"MOBARANK", &EveryTable::LoadThrough<MobaRankTableManager, TABLE::MOBARANKARRAY>, &EveryTable::LoadTruncated<MobaRankTableManager>},
    {"JUNBEIDASAI", &EveryTable::LoadThrough<JunBeiDaSaiTableManager, TABLE::JUNBEIDASAIARRAY>, &EveryTable::LoadTruncated<JunBeiDaSaiTableManager>},
    {"JUNBEIDASAINEW", &EveryTable::LoadThrough<JunBeiDaSaiNewTableManager, TABLE::JUNBEIDASAINEWARRAY>, &EveryTable::LoadTruncated<JunBeiDaSaiNewTableManager>},
    {"KUAFUSUNDRY2", &EveryTable::LoadThrough<Kuafusundry2TableManager, TABLE::KUAFUSUNDRY2ARRAY>, &EveryTable::LoadTruncated<Kuafusundry2TableManager>},
    {"UNION", &EveryTable::LoadThrough<UnionTableManager, TABLE::UNIONARRAY>, &EveryTable::LoadTruncated<UnionTableManager>},
    {"NATIONALDEPOSITORY", &EveryTable::LoadThrough<NationalDepositoryTableManager, TABLE::NATIONALDEPOSITORYARRAY>, &EveryTable::LoadTruncated<NationalDepositoryTableManager>},
    {"NATIONAUCTION", &EveryTable::LoadThrough<NationAuctionTableManger, TABLE::NATIONAUCTIONARRAY>, &EveryTable::LoadTruncated<NationAuctionTableManger>},
    {"NATIONPERSONALRIGHTS", &EveryTable::LoadThrough<NationPersonalRightsTableManager, TABLE::NATIONPERSONALRIGHTSARRAY>, &EveryTable::LoadTruncated<NationPersonalRightsTableManager>, kRaises},
    {"COUNTRYSOLDIER", &EveryTable::LoadThrough<CountrySoldierTableManager, TABLE::COUNTRYSOLDIERARRAY>, &EveryTable::LoadTruncated<CountrySoldierTableManager>},
    {"CONSTRUCTION", &EveryTable::LoadThrough<ConstructionTableManager, TABLE::CONSTRUCTIONARRAY>, &EveryTable::LoadTruncated<ConstructionTableManager>},
    {"CONDITION", &EveryTable::LoadThrough<ConditionTableManager, TABLE::CONDITIONARRAY>, &EveryTable::LoadTruncated<ConditionTableManager>},
    {"GONGXUNOFFICIAL", &EveryTable::LoadThrough<GongXunOfficialTableManager, TABLE::GONGXUNOFFICIALARRAY>, &EveryTable::LoadTruncated<GongXunOfficialTableManager>},
    {"GGUANZHI", &EveryTable::LoadThrough<GguanZhiTableManager, TABLE::GGUANZHIARRAY>, &EveryTable::LoadTruncated<GguanZhiTableManager>},
    {"YABIAO", &EveryTable::LoadThrough<YaBiaoTableManager, TABLE::YABIAOARRAY>, &EveryTable::LoadTruncated<YaBiaoTableManager>},
};
// clang-format on

TEST_F(EveryTable, EveryColumnLoadsThroughItsManagerAndIsWrittenAgainAsProtocWroteIt) {
    ASSERT_EQ(std::size(kTables), 54u);
    for (const Table& table : kTables) {
        SCOPED_TRACE(table.name);
        const Loaded loaded = (this->*table.load)(table.name);
        ASSERT_TRUE(loaded.row) << "not indexed under its key";
        EXPECT_EQ(TextOf(*loaded.row), loaded.text);
        EXPECT_EQ(loaded.written, loaded.wire);
    }
}

TEST_F(EveryTable, ABadFileIsCountedWithoutRowsOrRaisedAndNotCountedByItsTablesPolicy) {
    int raised = 0;
    for (const Table& table : kTables) {
        if (!table.loadTruncated) continue;
        SCOPED_TRACE(table.name);
        EXPECT_EQ((this->*table.loadTruncated)(table.name), !table.raises);
        const auto errors = log.Messages(engine::LogType::Error);
        ASSERT_FALSE(errors.empty());
        EXPECT_THAT(errors.back(), MatchesRegex(table.raises ? "Exception:=[^ ].*" : "Exception:= .+"));
        raised += table.raises;
    }
    EXPECT_EQ(raised, 6);
    EXPECT_EQ(log.TakeExceptions().size(), 6u);
}

}  // namespace
}  // namespace qv::test
