/*
 * Sends one generated row of each listed table through reading and writing, then checks under
 * which key each listed manager files a row. Both tests are driven by arrays: small templates turn
 * a manager or row type into a plain struct with a function pointer, and a loop runs the entries.
 * The first test proves that columns survive the trip, the second that the right columns make the
 * key. A table with a manager therefore needs an entry in both arrays, one without a manager only
 * in the first.
 */
#include <map>

#include <gmock/gmock.h>

#include "support/message_text.h"
#include "support/table_fixture.h"
#include "tables/core/boss_drop_show.h"
#include "tables/core/boss_tables.h"
#include "tables/core/buff_tables.h"
#include "tables/core/growth_tables.h"
#include "tables/core/instance_tables.h"
#include "tables/core/level_tables.h"
#include "tables/core/map_tables.h"
#include "tables/core/model_tables.h"
#include "tables/core/monster_info_table.h"
#include "tables/core/npc_tables.h"
#include "tables/core/skill_tables.h"
#include "tables/core/text_tables.h"

namespace qv::test {
namespace {

/// Columns that a load reads, with a value that it can read.
const std::map<std::string, std::string, std::less<>> kWellFormed = {{"MAPINFO.guajiPos", "'7_8#-9_10'"}};

/// One row in which every column has a value of its own, in protoc's text format.
std::string DistinctRow(const MessageSchema& row, std::string_view table) {
    int serial = 0;
    std::string text = DistinctText(row, serial);
    for (const MessageField& column : row.fields) {
        // The map is keyed by table and column, so a column of the same name in another table
        // keeps its generated value.
        const auto special = kWellFormed.find(std::string(table) + "." + column.name);
        if (special == kWellFormed.end()) continue;
        const std::string start = std::string(column.name) + ": ";
        // The value runs from `at` to the next space. For the last column there may be no space:
        // find then gives npos, and replace cuts the huge length down to the end of the text.
        const std::size_t at = text.find(start) + start.size();
        // The new value brings its own quotes and has no space in it. It is later compared with
        // what TextOf prints, so it must be written exactly in that style.
        text.replace(at, text.find(' ', at) - at, special->second);
    }
    return text;
}

// The helpers are public because Managed, Parsed and the lambda in Keyed name them from outside
// the class. The two that check columns share one signature, which lets a TableCase point to
// either.
class EveryTable : public TableFixture {
public:
    template <class Manager>
    Ref<Manager> LoadRow(std::string_view table, std::string_view row) {
        // The caller gives only the columns; this wraps them as the single entry of the file's
        // `rows`.
        return LoadTable<Manager>(table, "rows { " + std::string(row) + " }");
    }

    /// Loads a file of one row and reads it back, column by column; the row written again gives the same bytes.
    template <class Manager>
    void ExpectEveryColumnThroughItsManager(std::string_view table) {
        using File = typename decltype(Manager::Instance()->array)::Element;
        using Row = typename decltype(Manager::Instance()->Item(0))::Element;
        // File and Row are deduced from the manager's `array` and `Item`. Both stand inside
        // decltype, so nothing is called at this point, and an entry in the list needs to name the
        // manager alone.
        const std::string row = DistinctRow(Row::kSchema, table);
        ExpectTheSameRow(LoadThrough<Manager, File>(table, row), row);
    }

    /// The same for a table that has no manager.
    template <class File, class Row>
    void ExpectEveryColumnThroughItsParser(std::string_view table) {
        // With no manager to deduce from, File and Row have to be given by the caller, and the row
        // is parsed without passing through an index.
        const std::string row = DistinctRow(Row::kSchema, table);
        ExpectTheSameRow(ParseThrough<File>(table, row), row);
    }

private:
    static void ExpectTheSameRow(const RoundTrip& trip, const std::string& row) {
        // ASSERT_TRUE leaves this function at once, so the null row is not dereferenced below. It
        // does not end the test: the loop goes on to the next table.
        ASSERT_TRUE(trip.row) << "not the one row, indexed under its key";
        EXPECT_EQ(TextOf(*trip.row), row);
        // Equal text shows that the values were read. Equal bytes show as well that they were
        // written back in the same order and encoding.
        EXPECT_EQ(trip.written, trip.wire);
    }
};

// One entry of the column test. The member pointer hides the manager or row type, so entries of
// different types fit in one array; it is called on the running fixture.
struct TableCase {
    const char* table;
    void (EveryTable::*expect)(std::string_view);
};

// Instantiates the check for one manager and stores its address. The manager type and the table
// name are paired by hand here.
template <class Manager>
constexpr TableCase Managed(const char* table) {
    return {table, &EveryTable::ExpectEveryColumnThroughItsManager<Manager>};
}

// The counterpart for tables without a manager. File is the message that holds the rows and Row
// the message of a single one.
template <class File, class Row>
constexpr TableCase Parsed(const char* table) {
    return {table, &EveryTable::ExpectEveryColumnThroughItsParser<File, Row>};
}

TEST_F(EveryTable, EveryColumnOfEveryTableLoadsAndIsWrittenAgainAsProtocWroteIt) {
    const TableCase tables[] = {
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
        Managed<MapInfoTableManager>("MAPINFO"),
        Managed<MiniMapTableManager>("MINIMAP"),
        Managed<BlockAreaTableManager>("BLOCKAREA"),
        Managed<DeliverTableManager>("DELIVER"),
        Managed<SafeAreaCoordTableManager>("SAFEAREACOORD"),
        Managed<SafeAreaNewTableManager>("SAFEAREANEW"),
        Managed<NpcTableManager>("NPC"),
        Managed<NpcInfoTableManager>("NPCINFO"),
        Managed<NpcOpenPanelTableManager>("NPCOPENPANEL"),
        Managed<NpcSayTableManager>("NPCSAY"),
        Managed<GuajiTableManager>("GUAJI"),
        Parsed<TABLE::MININGARRAY, TABLE::MINING>("MINING"),
        Managed<InstanceTableManager>("INSTANCE"),
        Managed<GInstanceQuickTableManager>("GINSTANCEQUICK"),
        Managed<HunPoTaTableManager>("HUNPOTA"),
        Managed<ZhenFaTableManager>("ZHENFA"),
        Managed<QiMenTableManager>("QIMEN"),
        Parsed<TABLE::XUEMOARRAY, TABLE::XUEMO>("XUEMO"),
        Managed<XingMaiTableManager>("XINGMAI"),
        Managed<TianJiTableManager>("TIANJI"),
        Managed<TianYuanTableManager>("TIANYUAN"),
        Managed<FengHaoTableManager>("FENGHAO"),
        Managed<ShengShouZhiHunTableManager>("SHENGSHOUZHIHUN"),
        Managed<DiYuanYaoTableManager>("DIYUANYAO"),
        Managed<BossTableManager>("BOSS"),
        Managed<BossDropShowTableManager>("BOSSDROPSHOW"),
        Managed<BountyBossTableManager>("BOUNTYBOSS"),
    };
    // The fixed count notices an entry lost from the list. Adding a table means raising it.
    EXPECT_EQ(std::size(tables), 48u);
    for (const TableCase& table : tables) {
        // The assertions sit in a shared helper, so without this trace a failure would not say
        // which table it belongs to.
        SCOPED_TRACE(table.table);
        (this->*table.expect)(table.table);
    }
    // Looked at after the loop, so a load that logged an error fails the test even if its row came
    // out right.
    EXPECT_THAT(log.Messages(engine::LogType::Error), testing::IsEmpty());
}

// One entry of the key test: the text of a row, the key expected for it, and a function that loads
// the row and looks it up.
struct KeyCase {
    const char* table;
    const char* row;
    int key;
    bool (*finds)(EveryTable&, const KeyCase&);
};

template <class Manager>
constexpr KeyCase Keyed(const char* table, const char* row, int key) {
    // The lambda captures nothing, which is what allows it to become a plain function pointer. It
    // gets its own entry back as `keyed` instead, and Manager is fixed by the instantiation.
    return {table, row, key, [](EveryTable& test, const KeyCase& keyed) {
                return static_cast<bool>(test.LoadRow<Manager>(keyed.table, keyed.row)->Item(keyed.key));
            }};
}

// Only the columns that matter for the key are written. Where two could be confused, the other one
// holds a different number: SKILL has groupid 8 and sid 7 and must be found under 7, and LANDLEVEL
// must go by landLevel, not by level.
TEST_F(EveryTable, EveryManagerFindsItsRowsByItsOwnKey) {
    // Some keys are computed. AUDIO: 2 * 10'000'000 + 7 is 20'000'007. TIANFU: 7 * 1000 + 3 * 10 +
    // 2 is 7032, and its id 1 plays no part. SKILLDIRECTION: 235 is 7 << 5 | 5 << 1 | 1, so the id
    // is 7. DELIVER: -2146435064 has the bits of 2049 << 20 | 8, so the id is 2049, which comes
    // out positive only if the upper twelve bits are read as unsigned.
    const KeyCase keys[] = {
        Keyed<ClientTipsTableManager>("CLIENTTIPS", "id: 7", 7),
        Keyed<PromptWordTableManager>("PROMPTWORD", "id: 7", 7),
        Keyed<ColorTypeTableManager>("COLORTYPE", "id: 7", 7),
        Keyed<ThrowTextTableManager>("THROWTEXT", "id: 7", 7),
        Keyed<GameModelsTableManager>("GAMEMODELS", "ID: 7", 7),
        Keyed<ModelTableManager>("MODEL", "modelID: 7", 7),
        Keyed<AudioTableManager>("AUDIO", "id: 7 action: 2", 20'000'007),
        Keyed<EffectTableManager>("EFFECT", "id: 7", 7),
        Keyed<LevelTableManager>("LEVEL", "id: 7", 7),
        Keyed<LandLevelTableManager>("LANDLEVEL", "landLevel: 7 level: 8", 7),
        Keyed<AttributeTableManager>("ATTRIBUTE", "id: 7", 7),
        Keyed<TianFuTableManager>("TIANFU", "groupId: 7 id: 1 career: 2 level: 3", 7032),
        Keyed<EventTableManager>("EVENT", "id: 7", 7),
        Keyed<SkillTableManager>("SKILL", "groupid: 8 sid: 7", 7),
        Keyed<SkillEffectTableManager>("SKILLEFFECT", "id: 7", 7),
        Keyed<SkillDirectionTableManager>("SKILLDIRECTION", "modelID: 8 id10_fangxiang4_anchor1: 235", 7),
        Keyed<BufferTableManager>("BUFFER", "id: 7", 7),
        Keyed<SummonTableManager>("SUMMON", "groupid: 8 id: 7", 7),
        Keyed<SummonHuanTableManager>("SUMMONHUAN", "id: 7", 7),
        Keyed<SpiritLinkTableManager>("SPIRITLINK", "id: 7", 7),
        Keyed<MonsterInfoTableManager>("MONSTERINFO", "id: 7", 7),
        Keyed<MapInfoTableManager>("MAPINFO", "id: 7", 7),
        Keyed<MiniMapTableManager>("MINIMAP", "id: 7", 7),
        Keyed<BlockAreaTableManager>("BLOCKAREA", "type: 7", 7),
        Keyed<DeliverTableManager>("DELIVER", "npcId: 8 id12_mapId20: -2146435064", 2049),
        Keyed<SafeAreaCoordTableManager>("SAFEAREACOORD", "id: 7", 7),
        Keyed<SafeAreaNewTableManager>("SAFEAREANEW", "id: 7", 7),
        Keyed<NpcTableManager>("NPC", "id: 7", 7),
        Keyed<NpcInfoTableManager>("NPCINFO", "id: 7", 7),
        Keyed<NpcOpenPanelTableManager>("NPCOPENPANEL", "id: 7", 7),
        Keyed<NpcSayTableManager>("NPCSAY", "id: 7", 7),
        Keyed<GuajiTableManager>("GUAJI", "id: 7", 7),
        Keyed<InstanceTableManager>("INSTANCE", "id: 7", 7),
        Keyed<GInstanceQuickTableManager>("GINSTANCEQUICK", "id: 7", 7),
        Keyed<HunPoTaTableManager>("HUNPOTA", "Id: 7", 7),
        Keyed<ZhenFaTableManager>("ZHENFA", "id: 7", 7),
        Keyed<QiMenTableManager>("QIMEN", "id: 7 type: 8 level: 9", 7),
        Keyed<XingMaiTableManager>("XINGMAI", "level: 7", 7),
        Keyed<TianJiTableManager>("TIANJI", "id: 7", 7),
        Keyed<TianYuanTableManager>("TIANYUAN", "level: 7", 7),
        Keyed<FengHaoTableManager>("FENGHAO", "level: 7", 7),
        Keyed<ShengShouZhiHunTableManager>("SHENGSHOUZHIHUN", "id: 7", 7),
        Keyed<DiYuanYaoTableManager>("DIYUANYAO", "id: 7", 7),
        Keyed<BossTableManager>("BOSS", "mid: 7", 7),
        Keyed<BossDropShowTableManager>("BOSSDROPSHOW", "id: 7", 7),
        Keyed<BountyBossTableManager>("BOUNTYBOSS", "id: 7", 7),
    };
    // EXPECT_TRUE lets the loop carry on, so one run names each table whose key is wrong.
    for (const KeyCase& keyed : keys) EXPECT_TRUE(keyed.finds(*this, keyed)) << keyed.table;
}

}  // namespace
}  // namespace qv::test
