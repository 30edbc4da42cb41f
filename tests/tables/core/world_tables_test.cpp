/*
 * Checks the tables that describe the world: maps, marks, transfers, monsters, NPCs, idle fight
 * spots and instances. Most cases load rows with repeated ids and compare the index by id, where
 * the first row stays, with the look-ups beside it, which may follow other rules. Others feed
 * malformed text or bytes and check what is left after the failed load, or set packed columns
 * directly and read their parts. Loads finish only when the frames have run.
 */
#include <gmock/gmock.h>

#include "base/text.h"
#include "support/row_ids.h"
#include "support/table_fixture.h"
#include "tables/core/instance_tables.h"
#include "tables/core/map_tables.h"
#include "tables/core/monster_info_table.h"
#include "tables/core/npc_tables.h"
#include "tables/table_loader_main.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using Dot2 = CSMisc::Dot2;

using WorldTables = TableFixture;

// Copies the entries in the order in which the dictionary yields them, so ElementsAre checks that
// order along with the contents.
template <class K, class V>
std::vector<std::pair<K, V>> PairsOf(const Dictionary<K, V>& entries) {
    std::vector<std::pair<K, V>> pairs;
    for (const auto& entry : entries) pairs.emplace_back(entry.Key, entry.Value);
    return pairs;
}

TEST_F(WorldTables, IdleFightPlacesComeFromTheLastRowOfAMap) {
    const auto maps = LoadTable<MapInfoTableManager>("MAPINFO", R"(rows { id: 1 guajiPos: "1_2# -3_4" nid: "first" }
                                                                rows { id: 1 guajiPos: "5_6_7" }
                                                                rows { id: 2 })");

    // The index keeps the first row of map 1, while `mapDataDic` is overwritten by the later one.
    // The two therefore speak of different rows here.
    EXPECT_EQ(maps->Item(1)->nid(), "first");
    // Only the first two numbers of "5_6_7" are used.
    EXPECT_THAT((*maps->mapDataDic)[1]->guajiPosList->Span(), ElementsAre(Dot2(5, 6)));
    // A map without the column still gets an entry, with an empty list.
    EXPECT_THAT((*maps->mapDataDic)[2]->guajiPosList->Span(), IsEmpty());

    List<Dot2> list;
    // '#' separates the places and '_' the coordinates. The space before -3 does no harm.
    MapInfoTableManager::AnalysisCell(list, "1_2# -3_4");
    EXPECT_THAT(list.Span(), ElementsAre(Dot2(1, 2), Dot2(-3, 4)));
    // In turn: an empty place after the last '#', a missing second number, a part that is no
    // number, and one too large for an int. Each throws.
    for (const char* bad : {"1_2#", "1", "1_x", "1_99999999999"}) {
        EXPECT_ANY_THROW(MapInfoTableManager::AnalysisCell(list, bad)) << bad;
    }
}

TEST_F(WorldTables, AMalformedPlaceEndsTheLoadAndEachLoadForgetsTheLastOnesPlaces) {
    const auto maps = LoadTable<MapInfoTableManager>("MAPINFO", R"(rows { id: 1 guajiPos: "1_2" })");
    // Map 3 is read, then "9" has no second number and throws. Row 4 was indexed before its places
    // were read, so it can be found, but it has no entry in `mapDataDic`; row 5 is not reached.
    // Map 1 is gone because the load began by clearing the places.
    LoadTable<MapInfoTableManager>("MAPINFO", R"(rows { id: 3 guajiPos: "7_8" } rows { id: 4 guajiPos: "9" }
                                                 rows { id: 5 })");

    EXPECT_THAT(log.Messages(engine::LogType::Error), ElementsAre(testing::StartsWith("Exception:= ")));
    EXPECT_TRUE(maps->Item(4));
    EXPECT_FALSE(maps->Item(5));
    EXPECT_THAT(PairsOf(*maps->mapDataDic), ElementsAre(Pair(3, testing::_)));

    PutTableBytes("MAPINFO", "\x0A\x05\x08");
    maps->OnLoad("MAPINFO");
    RunFrames();
    // The places are cleared even if the file does not parse, so map 3 is gone as well.
    EXPECT_TRUE(maps->mapDataDic->IsEmpty());
}

TEST_F(WorldTables, MarksAndTransfersAreFoundByMapAndByNpc) {
    const auto marks = LoadTable<MiniMapTableManager>(
        "MINIMAP", "rows { id: 1 mid: 5 } rows { id: 2 mid: 6 } rows { id: 3 mid: 5 } rows { id: 3 mid: 5 }");
    // Id 3 is given twice but listed once.
    EXPECT_THAT(IdsOf(*marks->CurMapList(5)), ElementsAre(1, 3));
    // A map without marks gives an empty list, not null.
    EXPECT_THAT(IdsOf(*marks->CurMapList(7)), IsEmpty());

    // Transfer 2048 is packed into a negative column.
    const auto transfers = LoadTable<DeliverTableManager>("DELIVER", R"(
        rows { id12_mapId20: -2147483548 npcId: 10 toNpc: 20 }
        rows { id12_mapId20: 6291456 npcId: 10 toNpc: 21 })");
    // -2147483548 has the bits of 2048 << 20 | 100. The id must be taken from them as unsigned, or
    // it would come out as -2048.
    EXPECT_EQ(transfers->Item(2048)->mapId(), 100);
    // This search goes by `toNpc`, and 6291456 is 6 << 20.
    EXPECT_EQ(transfers->GetDeliverIDByNpcID(21), 6);
    EXPECT_EQ(transfers->GetDeliverIDByNpcID(20), 2048);
    // NPC 10 occurs only as `npcId`, which this search does not look at, so the answer is 0.
    EXPECT_EQ(transfers->GetDeliverIDByNpcID(10), 0);
    // The other search goes by `npcId` and gives the row itself, the first of the two that match;
    // for an NPC found only in `toNpc` it gives null.
    EXPECT_EQ(transfers->GetDeliverIDByNpc(10), transfers->Item(2048));
    EXPECT_FALSE(transfers->GetDeliverIDByNpc(20));
}

TEST_F(WorldTables, AModelIsAnEntryOfItsListAndZeroForAnythingElse) {
    // Row 3 has a list with no entries.
    constexpr std::string_view kRows = R"(rows { id: 1 LIST { list: 5001 list: 5002 } } rows { id: 1 LIST { list: 9 } }
                                          rows { id: 2 } rows { id: 3 LIST { } })";
    // The two tables differ in the name of the list column, so one text serves both once LIST is
    // replaced.
    LoadTable<MonsterInfoTableManager>("MONSTERINFO", ReplaceAll(kRows, "LIST", "model"));
    LoadTable<NpcInfoTableManager>("NPCINFO", ReplaceAll(kRows, "LIST", "models"));

    // The first two come from the first row of id 1. The zeros stand for an index past the end, a
    // negative index, a row without a list, an empty list and an unknown id.
    const std::pair<std::pair<int, int>, int> cases[] = {
        {{1, 0}, 5001}, {{1, 1}, 5002}, {{1, 2}, 0}, {{1, -1}, 0}, {{2, 0}, 0}, {{3, 0}, 0}, {{4, 0}, 0},
    };
    for (const auto& [idAndIndex, model] : cases) {
        EXPECT_EQ(MonsterInfoTableManager::GetModelID(idAndIndex.first, idAndIndex.second), model);
        EXPECT_EQ(NpcInfoTableManager::GetModelID(idAndIndex.first, idAndIndex.second), model);
    }
}

TEST_F(WorldTables, ABadNpcFileIsRaisedAndNotCountedButABadNpcSayingIsCounted) {
    const auto tracker = TableLoaderMain::Instance();
    // A generic lambda, since the four managers have different types.
    const auto loadBroken = [&](auto manager, std::string_view table) {
        PutTableBytes(table, "\x0A\x05\x08");
        manager->OnLoad(table);
        RunFrames();
        const auto lines = log.Messages(engine::LogType::Error);
        log.TakeExceptions();
        // "Exception:=" has eleven characters. The twelfth tells the two kinds of line apart: a
        // space follows when the manager logged the failure itself, the start of the exception's
        // own text when it was raised.
        return std::tuple(lines.back().substr(0, 12), tracker->mHasLoadedNum);
    };

    // The counter runs on through all four loads: it stays at 0 for the first three and reaches 1
    // only with NPCSAY, so the order of these lines matters.
    EXPECT_EQ(loadBroken(NpcTableManager::Instance(), "NPC"), std::tuple("Exception:=I", 0));
    EXPECT_EQ(loadBroken(NpcInfoTableManager::Instance(), "NPCINFO"), std::tuple("Exception:=I", 0));
    EXPECT_EQ(loadBroken(NpcOpenPanelTableManager::Instance(), "NPCOPENPANEL"), std::tuple("Exception:=I", 0));
    EXPECT_EQ(loadBroken(NpcSayTableManager::Instance(), "NPCSAY"), std::tuple("Exception:= ", 1));
}

TEST_F(WorldTables, PackedColumnsIgnoreTheBitsAboveThem) {
    const auto npc = New<TABLE::NPC>();
    // Bits 10 to 19 hold 1023 and the lowest ten hold 5; the bit at 20 lies above both and must
    // not reach `bornx`.
    npc->bornx10_borny10(1 << 20 | 1023 << 10 | 5);
    EXPECT_EQ(std::tuple(npc->bornx(), npc->borny()), std::tuple(1023, 5));

    const auto mine = New<TABLE::MINING>();
    // -1 << 30 sets the two bits above the three parts of ten bits each.
    mine->id10_x10_y10(-1 << 30 | 5 << 20 | 17 << 10 | 900);
    EXPECT_EQ(std::tuple(mine->id(), mine->x(), mine->y()), std::tuple(5, 17, 900));

    const auto instance = New<TABLE::INSTANCE>();
    // 50 is 3 << 4 | 2. With -1 each part shows its largest value, 2^27 - 1 and 15, so the limit
    // is read as unsigned.
    for (const auto& [packed, limitAndHero] :
         {std::pair(50, std::tuple(3, 2)), std::pair(-1, std::tuple(134'217'727, 15))}) {
        instance->limitTimes27_hero4(packed);
        EXPECT_EQ(std::tuple(instance->limitTimes(), instance->hero()), limitAndHero);
    }
}

TEST_F(WorldTables, IdleFightSpotsAreGroupedByKindInFileOrder) {
    // Without rows the answer is an empty dictionary, not null.
    EXPECT_EQ(GuajiTableManager::Instance()->GetGjDataByType()->Count(), 0);
    const auto spots = LoadTable<GuajiTableManager>("GUAJI", R"(rows { id: 1 type: 2 } rows { id: 3 type: 1 }
                                                                rows { id: 4 type: 2 } rows { id: 4 type: 5 })");
    spots->dic->Set(9, nullptr);  // A null row that a script puts in the index is passed over.

    const auto byType = spots->GetGjDataByType();
    // Kinds 2 and 1 only: the row with type 5 repeats id 4 and is not indexed, so it adds no kind.
    EXPECT_EQ(byType->Count(), 2);
    EXPECT_THAT(byType->Item(2)->Span(), ElementsAre(1, 4));
    EXPECT_THAT(byType->Item(1)->Span(), ElementsAre(3));
    // The dictionary is built anew for each call, so it follows later changes of the index.
    EXPECT_NE(spots->GetGjDataByType(), byType);
}

TEST_F(WorldTables, InstancesAreFoundByFloorKindMapAndBoss) {
    const auto instances = LoadTable<InstanceTableManager>("INSTANCE", "rows { id: 200001 recommendFightCap: 77 }");
    // Floor 0 is answered by row 200001. Floor 1 finds no row of its own and gives 0.
    EXPECT_EQ(instances->GetNextRecommendFightCap(0), 77);
    EXPECT_EQ(instances->GetNextRecommendFightCap(1), 0);

    const auto quick = LoadTable<GInstanceQuickTableManager>("GINSTANCEQUICK", R"(
        rows { id: 1 type: 1 mapId: 10 }
        rows { id: 2 type: 2 mapId: 10 }
        rows { id: 1 type: 3 mapId: 11 bossID: 5 })");
    // The third row repeats id 1 and is not indexed, but the three dictionaries below still take
    // it in.
    EXPECT_EQ(quick->Item(1)->type(), 1);
    EXPECT_THAT(PairsOf(*quick->mIdByType), ElementsAre(Pair(1, 1), Pair(2, 2), Pair(3, 1)));
    // Map 10 is in two rows and keeps the id of the first.
    EXPECT_THAT(PairsOf(*quick->mMapById), ElementsAre(Pair(10, 1), Pair(11, 1)));
    // Rows without a `bossID` are filed under 0, again with the first id.
    EXPECT_THAT(PairsOf(*quick->mMonsterById), ElementsAre(Pair(0, 1), Pair(5, 1)));

    // The indexes are of the file's rows: one that a script enters itself is in none of them.
    const auto entered = New<TABLE::GINSTANCEQUICK>();
    entered->id(7);
    entered->type(9);
    entered->mapId(12);
    entered->bossID(6);
    quick->AddTables(entered->id(), entered);
    EXPECT_EQ(quick->Item(7), entered);
    EXPECT_EQ(std::tuple(quick->mIdByType->Count(), quick->mMapById->Count(), quick->mMonsterById->Count()),
              std::tuple(3, 2, 2));
}

}  // namespace
}  // namespace qv::test
