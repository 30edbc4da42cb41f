#include <map>

#include <gmock/gmock.h>

#include "support/message_text.h"
#include "support/protoc.h"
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
        const auto special = kWellFormed.find(std::string(table) + "." + column.name);
        if (special == kWellFormed.end()) continue;
        const std::string start = std::string(column.name) + ": ";
        const std::size_t at = text.find(start) + start.size();
        text.replace(at, text.find(' ', at) - at, special->second);
    }
    return "rows { " + text + "}";
}

class EveryTable : public TableFixture {
public:
    /// Loads a file of one row and reads it back, column by column; the row written again gives the same bytes.
    template <class Manager>
    void ExpectEveryColumnThroughItsManager(std::string_view table) {
        using File = typename decltype(Manager::Instance()->array)::Element;
        using Row = typename decltype(Manager::Instance()->Item(0))::Element;
        const std::string rows = DistinctRow(Row::kSchema, table);
        const auto wire = ProtocEncode("TABLE." + std::string(table) + "ARRAY", rows);

        const auto manager = LoadTable<Manager>(table, rows);
        ASSERT_EQ(manager->Dic()->Count(), 1);
        const Ref<Row> row = (*manager->Dic()->begin()).Value;
        EXPECT_EQ("rows { " + TextOf(*row) + "}", rows);
        const auto again = New<File>();
        again->rows()->Add(row);
        EXPECT_EQ(Encode(*again), wire);
    }

    /// The same for a table that has no manager.
    template <class File, class Row>
    void ExpectEveryColumnThroughItsParser(std::string_view table) {
        const std::string rows = DistinctRow(Row::kSchema, table);
        const auto wire = ProtocEncode("TABLE." + std::string(table) + "ARRAY", rows);

        const auto file = Cast<File>(File::Parser()->ParseFrom(wire));
        ASSERT_EQ(file->rows()->Count(), 1);
        EXPECT_EQ("rows { " + TextOf(*(*file->rows())[0]) + "}", rows);
        EXPECT_EQ(Encode(*file), wire);
    }
};

struct TableCase {
    const char* table;
    void (EveryTable::*expect)(std::string_view);
};

template <class Manager>
constexpr TableCase Managed(const char* table) {
    return {table, &EveryTable::ExpectEveryColumnThroughItsManager<Manager>};
}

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
    EXPECT_EQ(std::size(tables), 48u);
    for (const TableCase& table : tables) {
        SCOPED_TRACE(table.table);
        (this->*table.expect)(table.table);
    }
    EXPECT_THAT(log.Messages(engine::LogType::Error), testing::IsEmpty());
}

}  // namespace
}  // namespace qv::test
