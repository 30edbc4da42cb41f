/*
 * Checks the look-ups of the activity and event tables against small files written in protoc's
 * text format. A test loads its rows with LoadTable, which returns the manager, and then asks that
 * manager for rows by value, by pair or by range. Where ids or pairs repeat, the first row wins. A
 * test that loads the same table more than once clears the earlier load through TableControl
 * first.
 */
#include "tables/activities/activity_tables.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "support/table_fixture.h"
#include "tables/activities/event_tables.h"
#include "tables/table_control.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using ActivityTables = TableFixture;

TEST_F(ActivityTables, ARewardTierIsTheOneBeforeTheFirstAboveTheValueOrALaterHighTier) {
    constexpr std::string_view kTiers =
        "rows { id: 1 type: 1 bonus: 20 } rows { id: 2 type: 1 bonus: 40 } "
        "rows { id: 3 type: 1 bonus: 60 } ";
    struct Case {
        std::string rows;
        int value;
        int tier;  // 0 for none
    };
    // At 10 the first tier, 20, is already above and is itself the answer; at 45 the first above
    // is 60, so the answer is row 2. At 60 nothing is strictly above, so none is found. Past the
    // row of type 2, a tier of 120 is found at 70, while one of 100 is not, although it too is
    // above 70.
    const Case cases[] = {
        {std::string(kTiers), 10, 1},
        {std::string(kTiers), 45, 2},
        {std::string(kTiers), 60, 0},
        {std::string(kTiers) + "rows { id: 4 type: 2 bonus: 500 } rows { id: 5 type: 1 bonus: 120 }", 70, 5},
        {std::string(kTiers) + "rows { id: 4 type: 2 bonus: 500 } rows { id: 5 type: 1 bonus: 100 }", 70, 0},
        // The row that ends the leading run is not looked at again.
        {"rows { id: 4 type: 2 bonus: 500 } rows { id: 5 type: 1 bonus: 120 } rows { id: 6 type: 1 bonus: 130 }", 0, 6},
        {"rows { id: 5 type: 1 bonus: 120 } rows { id: 6 type: 2 bonus: 130 }", 200, 0},
        {"", 0, 0},
    };
    for (const Case& test : cases) {
        // Drops the rows of the case before, so that a case sees its own rows alone.
        TableControl::Instance()->DestroyOnLoadTable();
        const auto tiers = LoadTable<ActiveRewardTableManager>("ACTIVEREWARD", test.rows);
        const auto tier = tiers->GetActRewardTblByActNum(test.value);
        EXPECT_EQ(tier ? tier->id() : 0, test.tier) << test.rows << " at " << test.value;
    }

    // A null row that a script puts in the index is passed over in both passes.
    TableControl::Instance()->DestroyOnLoadTable();
    const auto tiers = LoadTable<ActiveRewardTableManager>(
        "ACTIVEREWARD", std::string(kTiers) + "rows { id: 4 type: 2 } rows { id: 5 type: 1 bonus: 120 }");
    // Row 2 becomes a null under its old key, so at 45 the tier before 60 is row 1 instead of row
    // 2.
    tiers->dic->Remove(2);
    tiers->dic->Set(2, nullptr);
    tiers->dic->Set(7, nullptr);
    EXPECT_EQ(tiers->GetActRewardTblByActNum(45), tiers->Item(1));
    EXPECT_EQ(tiers->GetActRewardTblByActNum(70), tiers->Item(5));
}

TEST_F(ActivityTables, OpeningActivitiesAreFoundByTheirFirstRowOfEachEventPair) {
    const auto activities = LoadTable<OpenActivityTableManager>(
        "OPENACTIVITY", R"(rows { id: 1 eventId: 3 smallId: 4 order: 1 } rows { id: 2 eventId: 3 smallId: 4 order: 2 }
                           rows { id: 1 eventId: 3 smallId: 5 order: 3 })");

    // The first and third rows share id 1. The id index keeps the first, while the pair index
    // tells them apart by smallId 4 and 5.
    EXPECT_EQ(activities->GetEntityByEventIdAndSmallId(3, 4)->order(), 1);
    EXPECT_EQ(activities->Item(2)->order(), 2);
    EXPECT_EQ(activities->Item(1)->order(), 1);
    EXPECT_EQ(activities->GetEntityByEventIdAndSmallId(3, 5)->order(), 3) << "its id was taken, its pair was not";
    EXPECT_EQ(activities->GetTableValue(3), activities->Item(1));
    EXPECT_FALSE(activities->GetTableValue(4));
    EXPECT_EQ(activities->GetTableValueById(2), activities->Item(2));
    try {
        activities->GetEntityByEventIdAndSmallId(-1, 40);
        ADD_FAILURE() << "found an absent pair";
    } catch (const Error& error) {
        EXPECT_EQ(error.Message(), "can not get key:[-1,40] in OpenActivityTableManager!");
    }

    // Only the rows of the file make pairs.
    const auto added = New<TABLE::OPENACTIVITY>();
    added->id(9);
    added->eventId(8);
    // AddTables puts the row in the id index alone: it is found by 9, but not by its pair, 8 with
    // the unset smallId 0.
    activities->AddTables(9, added);
    EXPECT_EQ(activities->Item(9), added);
    EXPECT_THROW(activities->GetEntityByEventIdAndSmallId(8, 0), Error);
}

TEST_F(ActivityTables, MergeAndSeasonActivitiesAreFoundByTheirFirstMatchingRow) {
    const auto merged = LoadTable<CombineActivityTableManager>(
        "COMBINEACTIVITY",
        R"(rows { id: 1 type: 2 subType: 1 name: "first" } rows { id: 2 type: 2 subType: 3 name: "x" })");
    EXPECT_EQ(merged->GetTypeNameByType(2), "first");
    EXPECT_EQ(merged->GetTypeNameByType(9), "");
    EXPECT_EQ(merged->GetTableByTypeAndSubType(2, 3)->id(), 2);
    EXPECT_FALSE(merged->GetTableByTypeAndSubType(1, 3));

    const auto seasons = LoadTable<ForeverActivityTableManger>(
        "FOREVERACTIVITY", R"(rows { id: 1 type: 1 seasonId: 2 sort: 1 activityParam: 8589934592 award: 70 }
                              rows { id: 2 type: 1 seasonId: 2 sort: 2 } rows { id: 3 type: 1 seasonId: 3 sort: 1 })");
    std::vector<int> ids;
    const auto missions = seasons->GetMissionListByTypeSeason(1, 2);
    for (const auto& row : *missions) ids.push_back(row->id());
    EXPECT_THAT(ids, ElementsAre(1, 2));
    // A second call builds another list, so the one held here is not refilled by it.
    EXPECT_NE(seasons->GetMissionListByTypeSeason(1, 2), missions);
    EXPECT_THAT(seasons->GetMissionListByTypeSeason(2, 2)->Span(), IsEmpty());
    // This is 1 << 33, which needs a 64-bit result.
    EXPECT_EQ(seasons->GetQianByOrder(1, 2, 1), 8589934592);
    EXPECT_EQ(seasons->GetQianByOrder(1, 2, 2), 0);
    EXPECT_EQ(seasons->GetQianByOrder(1, 4, 1), 0);
    EXPECT_EQ(seasons->GetBoxId(1), 70);
    EXPECT_EQ(seasons->GetBoxId(9), 0);
}

TEST_F(ActivityTables, SpecialActivitiesUnpackTheirEvent) {
    const auto special = New<TABLE::SPECIALACTIVITY>();
    // 6226 is 3 << 11 | 5 << 4 | 2. 0x3FFFF sets the 18 bits of the three parts, and -1 must give
    // the same: the bits above them, and the sign, may not leak into a part.
    for (const auto& [packed, event, small, type] :
         {std::tuple(6226, 3, 5, 2), std::tuple(0x3FFFF, 127, 127, 15), std::tuple(-1, 127, 127, 15)}) {
        special->eventId7_smallId7_eventType4(packed);
        EXPECT_EQ(std::tuple(special->eventId(), special->smallId(), special->eventType()),
                  std::tuple(event, small, type))
            << packed;
    }
}

TEST_F(ActivityTables, AnEventIsFoundByAWholeMapNumberAmongItsMaps) {
    const auto events = LoadTable<EventTableTableManager>("EVENTTABLE", R"(
        rows { id: 4002 mapID: "100" }
        rows { id: 4001 mapID: "1001#2002" }
        rows { id: 6001 mapID: "7#100#-5" }
        rows { id: 20020 mapID: "100" })");

    // 5, 1, 10 and 200 are pieces of the listed numbers -5, 1001, 100 and 2002, which a plain text
    // search would find. Map 100 is also listed by 4002 and 20020, and the expected row is still
    // 6001.
    for (const auto& [map, id] :
         {std::pair(100, 6001), std::pair(1001, 4001), std::pair(2002, 4001), std::pair(7, 6001), std::pair(-5, 6001),
          std::pair(5, 0), std::pair(1, 0), std::pair(10, 0), std::pair(200, 0)}) {
        const auto event = events->GetEVENTTABLE(map);
        EXPECT_EQ(event ? event->id() : 0, id) << map;
    }
}

TEST_F(ActivityTables, AnEventsMergeDayIsOneUnlessItIsANumber) {
    const auto events = LoadTable<EventTableTableManager>("EVENTTABLE", R"(
        rows { id: 1 } rows { id: 2 combineDay: " 7 " } rows { id: 3 combineDay: "-3" } rows { id: 4 combineDay: "3#4" }
        rows { id: 5 combineDay: "0" })");
    // The spaces around " 7 " do no harm, "0" and "-3" stand as they are, and "3#4", a missing
    // value and the absent id 6 give 1.
    for (const auto& [id, day] :
         {std::pair(1, 1), std::pair(2, 7), std::pair(3, -3), std::pair(4, 1), std::pair(5, 0), std::pair(6, 1)}) {
        EXPECT_EQ(events->GetCombineDay(id), day) << id;
    }
}

TEST_F(ActivityTables, FirstServerBossesAreFoundByTheRangeOfMergesAndShareTheirResultLists) {
    // Both ends of a range count. "5" and "3_5_7" are not taken as ranges, so neither row matches
    // 5; "_5" starts at 0, while "3_" does not match even 3.
    const auto bosses = LoadTable<FirstServerKillBossTableManager>("FIRSTSERVERKILLBOSS", R"(
        rows { id: 1 mapType: 2 combineTimes: "3_5" } rows { id: 2 mapType: 2 combineTimes: "5" }
        rows { id: 3 mapType: 2 combineTimes: "3_5_7" } rows { id: 4 mapType: 3 combineTimes: "_5" }
        rows { id: 5 mapType: 4 combineTimes: "3_" } rows { id: 6 mapType: 6 combineTimes: "9_9" }
        rows { id: 7 mapType: 6 combineTimes: "0_9" })");

    // Copies the ids at once, since the list behind them is refilled by the next look-up.
    const auto idsAt = [&](int type, int combine) {
        std::vector<int> ids;
        for (const auto& row : *bosses->GetTableByCombineTimes(type, combine)) ids.push_back(row->id());
        return ids;
    };
    EXPECT_THAT(idsAt(2, 3), ElementsAre(1));
    EXPECT_THAT(idsAt(2, 5), ElementsAre(1));
    EXPECT_THAT(idsAt(2, 6), IsEmpty());
    EXPECT_THAT(idsAt(3, 0), ElementsAre(4));
    EXPECT_THAT(idsAt(4, 3), IsEmpty());

    // At 4 the list held row 1; the look-up at 9 empties that very list, so `kept` is empty too.
    const auto kept = bosses->GetTableByCombineTimes(2, 4);
    EXPECT_EQ(bosses->GetTableByCombineTimes(2, 9), kept);
    EXPECT_THAT(kept->Span(), IsEmpty());

    EXPECT_THAT(bosses->GetMapTypes(4)->Span(), ElementsAre(2, 3, 6));
    // GetMapTypes hands out the `maps` member itself. At 2 merges type 2 drops out, as its range
    // starts at 3.
    EXPECT_EQ(bosses->GetMapTypes(2), bosses->maps);
    EXPECT_THAT(bosses->maps->Span(), ElementsAre(3, 6));

    // A null row that a script puts in the index is passed over.
    bosses->dic->Set(99, nullptr);
    EXPECT_THAT(idsAt(2, 3), ElementsAre(1));
    EXPECT_THAT(bosses->GetMapTypes(4)->Span(), ElementsAre(2, 3, 6));
}

}  // namespace
}  // namespace qv::test
