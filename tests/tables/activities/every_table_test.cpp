#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/bytes.h"
#include "base/text.h"
#include "base/value.h"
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

namespace qv::test {
namespace {

/// protoc's text of a row in which no two values are alike and each needs the whole width of its type.
std::string DistinctText(std::string_view table, const MessageSchema& schema, int& serial) {
    const auto value = [&](const MessageField& field) {
        ++serial;
        if (field.nested) return fmt::format("{{ {}}}", DistinctText(table, *field.nested, serial));
        if (field.kind == FieldKind::String) return fmt::format("'文{}'", serial);
        if (field.kind == FieldKind::UInt32) return std::to_string(UINT32_MAX - serial);
        return std::to_string(field.kind == FieldKind::Int64 ? INT64_MIN + serial : INT32_MIN + serial);
    };
    std::string text;
    for (const MessageField& field : schema.fields) {
        // Only the commands that are shown are indexed.
        if (table == "GM" && field.name == std::string_view("Show")) continue;
        for (int i = field.IsRepeated() ? 2 : 1; i > 0; --i) text += fmt::format("{}: {} ", field.name, value(field));
    }
    return text;
}

/// The same form, of what a row holds; columns at their default are left out.
std::string TextOf(const GeneratedMessage& message) {
    std::string text;
    for (const MessageField& field : message.Schema().fields) {
        for (const Value& value : message.ValuesOf(field)) {
            std::string shown = value.ToString();
            if (field.kind == FieldKind::String) shown = fmt::format("'{}'", shown);
            if (field.nested) shown = fmt::format("{{ {}}}", TextOf(*value.As<Ref<GeneratedMessage>>()));
            if (shown != "0") text += fmt::format("{}: {} ", field.name, shown);
        }
    }
    return text;
}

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
    loaded.text = DistinctText(table, *File::kSchema.fields[0].nested, serial);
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

struct Table {
    const char* name;
    Load load;
};

// clang-format off
const Table kTables[] = {
    {"GUIDEGROUP", &EveryTable::LoadThrough<GuideGroupTableManager, TABLE::GUIDEGROUPARRAY>},
    {"GUIDESTEP", &EveryTable::LoadThrough<GuideStepTableManager, TABLE::GUIDESTEPARRAY>},
    {"FUNCOPEN", &EveryTable::LoadThrough<FuncOpenTableManager, TABLE::FUNCOPENARRAY>},
    {"BIANQIANG", &EveryTable::LoadThrough<BianQiangTableManager, TABLE::BIANQIANGARRAY>},
    {"GETWAY", &EveryTable::LoadThrough<GetWayTableManager, TABLE::GETWAYARRAY>},
    {"MAIL", &EveryTable::LoadThrough<MailTableManager, TABLE::MAILARRAY>},
    {"TIP", &EveryTable::LoadThrough<TipTableManager, TABLE::TIPARRAY>},
    {"DESCRIPTION", &EveryTable::LoadThrough<DescriptionTableManager, TABLE::DESCRIPTIONARRAY>},
    {"REFERENCE", &EveryTable::LoadThrough<ReferenceTableManager, TABLE::REFERENCEARRAY>},
    {"GM", &EveryTable::LoadThrough<GMTableManager, TABLE::GMARRAY>},
    {"SUNDRY", &EveryTable::LoadThrough<SundryTableManager, TABLE::SUNDRYARRAY>},
    {"ACTIVE", &EveryTable::LoadThrough<ActiveTableManager, TABLE::ACTIVEARRAY>},
    {"ACTIVEREWARD", &EveryTable::LoadThrough<ActiveRewardTableManager, TABLE::ACTIVEREWARDARRAY>},
    {"OPENACTIVITY", &EveryTable::LoadThrough<OpenActivityTableManager, TABLE::OPENACTIVITYARRAY>},
    {"COMBINEACTIVITY", &EveryTable::LoadThrough<CombineActivityTableManager, TABLE::COMBINEACTIVITYARRAY>},
    {"FOREVERACTIVITY", &EveryTable::LoadThrough<ForeverActivityTableManger, TABLE::FOREVERACTIVITYARRAY>},
    {"SPECIALACTIVITY", &EveryTable::LoadThrough<SpecialActivityTableManager, TABLE::SPECIALACTIVITYARRAY>},
    {"EVENTTABLE", &EveryTable::LoadThrough<EventTableTableManager, TABLE::EVENTTABLEARRAY>},
    {"FIRSTSERVERKILLBOSS", &EveryTable::LoadThrough<FirstServerKillBossTableManager, TABLE::FIRSTSERVERKILLBOSSARRAY>},
    {"ANSWER", &EveryTable::LoadThrough<AnswerTableManager, TABLE::ANSWERARRAY>},
    {"TASKS", &EveryTable::LoadThrough<TasksTableManager, TABLE::TASKSARRAY>},
    {"TASKGOAL", &EveryTable::LoadThrough<TaskGoalTableManager, TABLE::TASKGOALARRAY>},
    {"TASKREWARDS", &EveryTable::LoadThrough<TaskRewardsTableManager, TABLE::TASKREWARDSARRAY>},
    {"XUANSHANGTASK", &EveryTable::ParseThrough<TABLE::XUANSHANGTASKARRAY>},
    {"MENKE", &EveryTable::ParseThrough<TABLE::MENKEARRAY>},
    {"ZHAOSHUTASK", &EveryTable::LoadThrough<ZhaoShuTaskTableManager, TABLE::ZHAOSHUTASKARRAY>},
    {"ZHAOSHUREWARD", &EveryTable::LoadThrough<ZhaoShuRewardTableManager, TABLE::ZHAOSHUREWARDARRAY>},
    {"TIANZIZHAOSHU", &EveryTable::LoadThrough<TianZiZhaoShuTableManager, TABLE::TIANZIZHAOSHUARRAY>},
    {"QINWANGMIZHAO", &EveryTable::LoadThrough<QinWangMiZhaoTableManager, TABLE::QINWANGMIZHAOARRAY>},
    {"TOWERREWARD", &EveryTable::LoadThrough<TowerRewardTableManager, TABLE::TOWERREWARDARRAY>},
    {"SIGNIN", &EveryTable::LoadThrough<SignInTableManager, TABLE::SIGNINARRAY>},
    {"RECHARGE", &EveryTable::LoadThrough<RechargeTableManager, TABLE::RECHARGEARRAY>},
    {"DAYCHARGE", &EveryTable::LoadThrough<DayChargeTableManager, TABLE::DAYCHARGEARRAY>},
    {"VIP", &EveryTable::LoadThrough<VIPTableManager, TABLE::VIPARRAY>},
    {"POINTS", &EveryTable::LoadThrough<PointsTableManager, TABLE::POINTSARRAY>},
    {"PRAY", &EveryTable::LoadThrough<PrayTableManager, TABLE::PRAYARRAY>},
    {"TREASURE2", &EveryTable::LoadThrough<Treasure2TableManager, TABLE::TREASURE2ARRAY>},
    {"RANK", &EveryTable::LoadThrough<RankTableManager, TABLE::RANKARRAY>},
    {"RANKAWARDS", &EveryTable::LoadThrough<RankAwardsTableManager, TABLE::RANKAWARDSARRAY>},
    {"HBRANKAWARDS", &EveryTable::LoadThrough<HbRankAwardsTableManager, TABLE::HBRANKAWARDSARRAY>},
    {"MOBARANK", &EveryTable::LoadThrough<MobaRankTableManager, TABLE::MOBARANKARRAY>},
    {"JUNBEIDASAI", &EveryTable::LoadThrough<JunBeiDaSaiTableManager, TABLE::JUNBEIDASAIARRAY>},
    {"JUNBEIDASAINEW", &EveryTable::LoadThrough<JunBeiDaSaiNewTableManager, TABLE::JUNBEIDASAINEWARRAY>},
    {"KUAFUSUNDRY2", &EveryTable::LoadThrough<Kuafusundry2TableManager, TABLE::KUAFUSUNDRY2ARRAY>},
    {"UNION", &EveryTable::LoadThrough<UnionTableManager, TABLE::UNIONARRAY>},
    {"NATIONALDEPOSITORY", &EveryTable::LoadThrough<NationalDepositoryTableManager, TABLE::NATIONALDEPOSITORYARRAY>},
    {"NATIONAUCTION", &EveryTable::LoadThrough<NationAuctionTableManger, TABLE::NATIONAUCTIONARRAY>},
    {"NATIONPERSONALRIGHTS", &EveryTable::LoadThrough<NationPersonalRightsTableManager, TABLE::NATIONPERSONALRIGHTSARRAY>},
    {"COUNTRYSOLDIER", &EveryTable::LoadThrough<CountrySoldierTableManager, TABLE::COUNTRYSOLDIERARRAY>},
    {"CONSTRUCTION", &EveryTable::LoadThrough<ConstructionTableManager, TABLE::CONSTRUCTIONARRAY>},
    {"CONDITION", &EveryTable::LoadThrough<ConditionTableManager, TABLE::CONDITIONARRAY>},
    {"GONGXUNOFFICIAL", &EveryTable::LoadThrough<GongXunOfficialTableManager, TABLE::GONGXUNOFFICIALARRAY>},
    {"GGUANZHI", &EveryTable::LoadThrough<GguanZhiTableManager, TABLE::GGUANZHIARRAY>},
    {"YABIAO", &EveryTable::LoadThrough<YaBiaoTableManager, TABLE::YABIAOARRAY>},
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

}  // namespace
}  // namespace qv::test
