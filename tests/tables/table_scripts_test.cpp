/*
 * Writes small table files as protobuf text, has the managers or parsers load them, and lets
 * scripts read the rows back. Protoc encodes a row into the data folder; a loader then reads it in
 * C++ and turns it into the line that the script is expected to report. The script learns the
 * table names and the folder from two environment variables, so files and variables must be in
 * place before it runs. Reports gather in one list that is compared in order, so tables, names and
 * expected lines have to keep the same sequence.
 */
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include <gmock/gmock.h>

#include "base/file.h"
#include "base/text.h"
#include "base/value.h"
#include "game/cs_game_manager.h"
#include "resources/update/versions.h"
#include "support/message_text.h"
#include "support/protoc.h"
#include "support/script_fixture.h"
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
#include "tables/core/boss_drop_show.h"
#include "tables/core/buff_tables.h"
#include "tables/core/level_tables.h"
#include "tables/core/model_tables.h"
#include "tables/core/monster_info_table.h"
#include "tables/core/skill_tables.h"
#include "tables/core/text_tables.h"
#include "tables/items/appearance_tables.h"
#include "tables/items/collection_tables.h"
#include "tables/items/combine_new_table.h"
#include "tables/items/mount_tables.h"
#include "tables/items/shop_table.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

/// The name under which scripts see a column. The bindings still spell the columns that are C++ keywords as their
/// C++ accessors are spelt.
/// A message as the script `EveryColumn` shows it: "name=value;" by name, a list's elements joined by ',', a nested
/// message braced, an absent one "null".
std::string ColumnsOf(const GeneratedMessage& message) {
    // Sorted by name, so the text does not depend on the order in which the schema lists its
    // fields. The order is that of std::string, which puts upper case before lower case, and the
    // script's lines must follow it to match.
    std::map<std::string, std::string, std::less<>> columns;
    for (const MessageField& field : message.Schema().fields) {
        std::vector<std::string> shown;
        // A plain field and a list take the same path, as a sequence of values. A message with id
        // 3 and two nested items whose column a is 1 and 2 gives "id=3;items={a=1;},{a=2;};".
        for (const Value& value : message.ValuesOf(field)) {
            if (!field.nested) {
                shown.push_back(value.ToString());
            } else if (const auto nested = value.As<Ref<GeneratedMessage>>()) {
                // The recursion closes nested columns in braces, which keeps their ';' and ','
                // apart from those of the outer row.
                shown.push_back("{" + ColumnsOf(*nested) + "}");
            } else {
                shown.push_back("null");
            }
        }
        // A field that yields no value still gets its entry, with nothing after the '=', so a
        // column that the script fails to list shows up as a difference.
        columns[field.name] = Join(shown, ",");
    }
    std::string text;
    for (const auto& [name, value] : columns) text.append(name).append("=").append(value).append(";");
    return text;
}

/// Scripts beside the global managers, with a tips table in the data folder.
class TableScripts : public ScriptFixture {
protected:
    // The member initialisers have run by now, so the script assembly is loaded before the tables
    // are forgotten and the game manager is attached.
    TableScripts() {
        ForgetLoadedTables();
        Versions::InitializeOnLoad();
        const auto state = MakeObject("GameState");
        state->KeepAcrossScenes();
        state->AttachComponent<CSGameManager>();
        // The keys are out of order and 2 occurs twice, with b and then d. The walk is expected to
        // give 5a 2b 9c: rows stay in file order, and the first row of a key wins.
        PutTable("CLIENTTIPS", R"(rows { id: 5 context: "a" } rows { id: 2 context: "b" }
                                  rows { id: 9 context: "c" } rows { id: 2 context: "d" })");
    }

    /// The bytes written.
    static std::vector<std::uint8_t> PutTable(std::string_view table, std::string_view rows) {
        // The message is named after the table and the file after its lower-case form: CLIENTTIPS
        // is encoded as TABLE.CLIENTTIPSARRAY and written to Table/clienttips.bytes.
        std::vector<std::uint8_t> bytes = ProtocEncode("TABLE." + std::string(table) + "ARRAY", rows);
        File::Create(Versions::GetDownloadDataPath("Table/" + ToLower(table) + ".bytes")).Write(bytes);
        return bytes;
    }

public:
    /// Loads a row with a value of its own in every column, and says how scripts should see it.
    template <class Manager>
    std::string LoadDistinctRow(const char* table) {
        using Row = typename decltype(Manager::Instance()->Item(0))::Element;
        // The row type above comes from what Item returns. It stands inside decltype, so neither
        // Instance nor Item is called before the file is written.
        int serial = 0;
        // Only the GM commands that are shown are indexed; no other table has the column.
        PutTable(table, "rows { " + DistinctText(Row::kSchema, serial, "Show") + "}");
        // Frames run between the load and the read, so the dictionary is looked at only after the
        // load has had time to finish. The file holds one row, so the first entry is that row. The
        // entry is dereferenced without a check: a row that the manager does not index would leave
        // nothing to point at.
        Manager::Instance()->OnLoad(table);
        RunFrames();
        return std::string(table) + " " + ColumnsOf(*(*Manager::Instance()->Dic()->begin()).Value);
    }
    /// The same for a table that has no manager, which scripts parse themselves.
    template <class File, class Row>
    std::string ParseDistinctRow(const char* table) {
        // PutTable leaves the file for the script and returns the same bytes, so the row parsed
        // here and the one that the script parses come from one encoding.
        int serial = 0;
        const auto file = Cast<File>(
            File::Parser()->ParseFrom(PutTable(table, "rows { " + DistinctText(Row::kSchema, serial) + "}")));
        return std::string(table) + " " + ColumnsOf(*file->rows()->Span()[0]);
    }

protected:
    // Calls a static method of the script class TableRows. What it reports is added to the reports
    // of earlier calls, so a test can check several steps in one comparison.
    void Run(std::string_view method) { RunStatic(rows, "TableRows", method); }

    runtime::ScriptAssembly& rows = Load("TableRows");
};

// The script keeps a row over four calls. The held row must still read 2b when the table reports 0
// rows, so unloading may drop the manager's references but must not clear the rows themselves.
TEST_F(TableScripts, AScriptWalksTheFirstRowOfEachKeyChangesSharedRowsAndKeepsThemAfterTheUnload) {
    Run("Load");
    RunFrames();
    Run("Read");
    Run("Unload");
    // A collection between the unload and the last read shows that the script's own reference
    // keeps the row alive. Without it, the row might still be readable merely because nothing had
    // been collected yet.
    Collect();
    Run("ReadHeld");

    EXPECT_THAT(reports, ElementsAre("preload True False", "walk 5a 2b 9c", "found True then changed same True",
                                     "missing False True True", "above 2 2", "held 2b rows now 0"));
}

// Pairs a table with the loader that prepares it. Loaders are template instances for different
// managers, but they share one signature, so a pointer to member lets them stand in one plain
// array.
struct ScriptTable {
    const char* table;
    std::string (TableScripts::*load)(const char* table);
};

// Only the manager's type is given as a template argument; the row type is derived inside the
// loader. LoadDistinctRow is public because this function, which is no member of the fixture,
// takes its address.
template <class Manager>
constexpr ScriptTable Managed(const char* table) {
    return {table, &TableScripts::LoadDistinctRow<Manager>};
}

// With no manager to derive the row type from, both the file message and its row message have to
// be named, and they must belong together.
template <class File, class Row>
constexpr ScriptTable Parsed(const char* table) {
    return {table, &TableScripts::ParseDistinctRow<File, Row>};
}

// Compares the script's view of a row with the one that ColumnsOf builds from the schema, table by
// table. A new table needs one entry here, with the upper-case name from which its message and
// file names are formed.
TEST_F(TableScripts, AScriptReadsEveryColumnOfARowByItsName) {
    const ScriptTable tables[] = {
        Managed<ClientTipsTableManager>("CLIENTTIPS"),
        Managed<PromptWordTableManager>("PROMPTWORD"),
        Managed<ColorTypeTableManager>("COLORTYPE"),
        Managed<ThrowTextTableManager>("THROWTEXT"),
        Managed<GameModelsTableManager>("GAMEMODELS"),
        Managed<ModelTableManager>("MODEL"),
        Managed<AudioTableManager>("AUDIO"),
        Managed<EffectTableManager>("EFFECT"),
        Managed<LevelTableManager>("LEVEL"),
        Managed<LandLevelTableManager>("LANDLEVEL"),
        Managed<AttributeTableManager>("ATTRIBUTE"),
        Managed<TianFuTableManager>("TIANFU"),
        Managed<EventTableManager>("EVENT"),
        Managed<SkillTableManager>("SKILL"),
        Managed<SkillEffectTableManager>("SKILLEFFECT"),
        Managed<SkillDirectionTableManager>("SKILLDIRECTION"),
        Managed<BufferTableManager>("BUFFER"),
        Managed<SummonTableManager>("SUMMON"),
        Managed<SummonHuanTableManager>("SUMMONHUAN"),
        Managed<SpiritLinkTableManager>("SPIRITLINK"),
        Managed<MonsterInfoTableManager>("MONSTERINFO"),
        Managed<BossDropShowTableManager>("BOSSDROPSHOW"),
        Managed<CombineNewTableManager>("COMBINENEW"),
        Managed<ShopTableManager>("SHOP"),
        Managed<ShenLuTableManager>("SHENLU"),
        Managed<WardrobeTableManager>("WARDROBE"),
        Managed<FengWuZhiTableManager>("FENGWUZHI"),
        Managed<Mount2TableManager>("MOUNT2"),
        Managed<MountEffectTableManager>("MOUNTEFFECT"),
        Managed<TitleTableManager>("TITLE"),
        Managed<QiZhenCangPinTableManager>("QIZHENCANGPIN"),
        Managed<QiZhenCangPinBoxTableManager>("QIZHENCANGPINBOX"),
        Managed<QiZhenCangPinLinkTableManager>("QIZHENCANGPINLINK"),
        Managed<QiZhenCeExhibitionTableManager>("QIZHENCEEXHIBITION"),
        Managed<GuideGroupTableManager>("GUIDEGROUP"),
        Managed<GuideStepTableManager>("GUIDESTEP"),
        Managed<FuncOpenTableManager>("FUNCOPEN"),
        Managed<BianQiangTableManager>("BIANQIANG"),
        Managed<GetWayTableManager>("GETWAY"),
        Managed<MailTableManager>("MAIL"),
        Managed<TipTableManager>("TIP"),
        Managed<DescriptionTableManager>("DESCRIPTION"),
        Managed<ReferenceTableManager>("REFERENCE"),
        Managed<GMTableManager>("GM"),
        Managed<SundryTableManager>("SUNDRY"),
        Managed<ActiveTableManager>("ACTIVE"),
        Managed<ActiveRewardTableManager>("ACTIVEREWARD"),
        Managed<OpenActivityTableManager>("OPENACTIVITY"),
        Managed<CombineActivityTableManager>("COMBINEACTIVITY"),
        Managed<ForeverActivityTableManger>("FOREVERACTIVITY"),
        Managed<SpecialActivityTableManager>("SPECIALACTIVITY"),
        Managed<EventTableTableManager>("EVENTTABLE"),
        Managed<FirstServerKillBossTableManager>("FIRSTSERVERKILLBOSS"),
        Managed<AnswerTableManager>("ANSWER"),
        Managed<TasksTableManager>("TASKS"),
        Managed<TaskGoalTableManager>("TASKGOAL"),
        Managed<TaskRewardsTableManager>("TASKREWARDS"),
        Managed<ZhaoShuTaskTableManager>("ZHAOSHUTASK"),
        Managed<ZhaoShuRewardTableManager>("ZHAOSHUREWARD"),
        Managed<TianZiZhaoShuTableManager>("TIANZIZHAOSHU"),
        Managed<QinWangMiZhaoTableManager>("QINWANGMIZHAO"),
        Managed<TowerRewardTableManager>("TOWERREWARD"),
        Managed<SignInTableManager>("SIGNIN"),
        Managed<RechargeTableManager>("RECHARGE"),
        Managed<DayChargeTableManager>("DAYCHARGE"),
        Managed<VIPTableManager>("VIP"),
        Managed<PointsTableManager>("POINTS"),
        Managed<PrayTableManager>("PRAY"),
        Managed<Treasure2TableManager>("TREASURE2"),
        Managed<RankTableManager>("RANK"),
        Managed<RankAwardsTableManager>("RANKAWARDS"),
        Managed<HbRankAwardsTableManager>("HBRANKAWARDS"),
        Managed<MobaRankTableManager>("MOBARANK"),
        Managed<JunBeiDaSaiTableManager>("JUNBEIDASAI"),
        Managed<JunBeiDaSaiNewTableManager>("JUNBEIDASAINEW"),
        Managed<Kuafusundry2TableManager>("KUAFUSUNDRY2"),
        Managed<UnionTableManager>("UNION"),
        Managed<NationalDepositoryTableManager>("NATIONALDEPOSITORY"),
        Managed<NationAuctionTableManger>("NATIONAUCTION"),
        Managed<NationPersonalRightsTableManager>("NATIONPERSONALRIGHTS"),
        Managed<CountrySoldierTableManager>("COUNTRYSOLDIER"),
        Managed<ConstructionTableManager>("CONSTRUCTION"),
        Managed<ConditionTableManager>("CONDITION"),
        Managed<GongXunOfficialTableManager>("GONGXUNOFFICIAL"),
        Managed<GguanZhiTableManager>("GGUANZHI"),
        Managed<YaBiaoTableManager>("YABIAO"),
        Parsed<TABLE::XUANSHANGTASKARRAY, TABLE::XUANSHANGTASK>("XUANSHANGTASK"),
        Parsed<TABLE::MENKEARRAY, TABLE::MENKE>("MENKE"),
    };
    std::vector<std::string> names;
    std::vector<std::string> expected;
    // The loader does two jobs: it writes the table's file and returns the expected line. Names
    // and lines are pushed together, so both lists have the same length and order.
    for (const ScriptTable& table : tables) {
        names.push_back(table.table);
        expected.push_back((this->*table.load)(table.table));
    }
    // The names are joined by spaces, so a table name must not contain one. The last argument
    // makes setenv replace a value that is already set.
    setenv("QV_TABLES", Join(names, " ").c_str(), 1);
    setenv("QV_TABLE_FOLDER", Versions::GetDownloadDataPath("Table").c_str(), 1);

    // The script starts only when the loop has written the files and both variables are set. The
    // comparison covers order and number, so a table reported twice or left out fails as well.
    RunStatic(Load("EveryColumn"), "EveryColumn", "Read");
    EXPECT_THAT(reports, testing::ElementsAreArray(expected));
}

}  // namespace
}  // namespace qv::test
