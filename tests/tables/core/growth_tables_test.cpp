/*
 * Checks the extra look-ups that growth tables offer beside their main index: by kind, by packed
 * number and by combined key. The rows often repeat a key on purpose, to show which look-ups see
 * only the indexed rows and which see the whole file. They also differ in when they are built: the
 * tower's lists are made once and kept, a formation's list is made anew for each call.
 */
#include "tables/core/growth_tables.h"

#include <gmock/gmock.h>

#include "support/table_fixture.h"
#include "tables/core/boss_tables.h"
#include "tables/core/level_tables.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using GrowthTables = TableFixture;

TEST_F(GrowthTables, TheTowerIndexesItsKindsOnceItHasRows) {
    const auto tower = HunPoTaTableManager::Instance();
    // Asked while there are no rows, the tower must answer null without taking its kinds as built,
    // or the look-ups after the load would find nothing.
    EXPECT_FALSE(tower->GetHuPoInfoByType(2));

    LoadTable<HunPoTaTableManager>("HUNPOTA", R"(rows { Id: 1 type: 2 } rows { Id: 1 type: 3 }
                                                 rows { Id: 2 type: 2 } rows { Id: 3 })");
    tower->dic->Set(99, nullptr);  // A null row that a script puts in the index is passed over.
    const auto kind2 = tower->GetHuPoInfoByType(2);
    ASSERT_TRUE(kind2);
    EXPECT_THAT(kind2->Span(), ElementsAre(tower->Item(1), tower->Item(2)));
    EXPECT_EQ(tower->GetHuPoInfoByType(2), kind2);
    // The row with type 3 repeats Id 1 and is not indexed, so kind 3 does not exist. Row 3 gives
    // no type and adds the 0 below.
    EXPECT_FALSE(tower->GetHuPoInfoByType(3));
    EXPECT_THAT(tower->Types->Span(), ElementsAre(2, 0));
    EXPECT_EQ(tower->GetTypeById(1), 2);
    // An unknown id gives 0, the same as a row without a type.
    EXPECT_EQ(tower->GetTypeById(9), 0);
    EXPECT_EQ(tower->GetTableById(2), tower->Item(2));

    // Built once: a later load is not in it.
    LoadTable<HunPoTaTableManager>("HUNPOTA", "rows { Id: 5 type: 2 }");
    EXPECT_EQ(tower->GetHuPoInfoByType(2)->Count(), 2);
}

TEST_F(GrowthTables, FormationsKeepTheKindsOfEveryRowButListOnlyTheIndexedOnes) {
    const auto formations =
        LoadTable<ZhenFaTableManager>("ZHENFA", "rows { id: 1 type: 5 } rows { id: 1 type: 6 } rows { id: 2 type: 5 }");

    // The second row loses its key to the first, but its kind 6 is noted all the same.
    // GetZhenFaByType goes through the index, so for 6 it gives an empty list, not null.
    EXPECT_THAT(formations->zhenFaTypes->Span(), ElementsAre(5, 6));
    EXPECT_THAT(formations->GetZhenFaByType(5)->Span(), ElementsAre(formations->Item(1), formations->Item(2)));
    EXPECT_THAT(formations->GetZhenFaByType(6)->Span(), IsEmpty());
    EXPECT_NE(formations->GetZhenFaByType(5), formations->GetZhenFaByType(5));

    // The kinds are of the file's rows: one that a script enters itself adds none.
    const auto entered = New<TABLE::ZHENFA>();
    entered->id(3);
    entered->type(7);
    formations->AddTables(entered->id(), entered);
    EXPECT_THAT(formations->GetZhenFaByType(7)->Span(), ElementsAre(entered));
    EXPECT_THAT(formations->zhenFaTypes->Span(), ElementsAre(5, 6));
}

TEST_F(GrowthTables, QiMenRowsAreFoundByTheLevelOrTheTypeShiftedUp) {
    // 131075 is level 3 | type 2 << 16; 65539 is level 3 | type 1 << 16.
    const auto qiMen = LoadTable<QiMenTableManager>(
        "QIMEN", "rows { id: 131075 name: 'a' } rows { id: 65539 name: 'b' } rows { id: -1 name: 'c' }");

    Ref<TABLE::QIMEN> row;
    EXPECT_TRUE(qiMen->GetEntityByLevelAndType(3, 2, row));
    EXPECT_EQ(row->name(), "a");
    // A miss must also clear `row`, which still holds 'a'. The || makes sure that the call comes
    // before `row` is read.
    EXPECT_FALSE(qiMen->GetEntityByLevelAndType(3, 3, row) || row);
    // The level is not masked.
    EXPECT_EQ(qiMen->GetTable(65536 + 3, 0)->name(), "b");
    // All bits of -1 are set, so or-ing 7 << 16 into it changes nothing and the key stays -1.
    EXPECT_EQ(qiMen->GetTable(-1, 7)->name(), "c");
}

TEST_F(GrowthTables, TalentsAreKeyedByGroupLevelAndCareerAndTheFirstOfAKeyWins) {
    const auto talents = LoadTable<TianFuTableManager>("TIANFU", R"(
        rows { groupId: 7 level: 3 career: 2 name: "first" } rows { groupId: 7 level: 3 career: 1 }
        rows { groupId: 1 level: 10 name: "ten" } rows { groupId: 1 level: 9 career: 10 name: "nine" })");

    // The key is group * 1000 + level * 10 + career: 7000 + 30 + 1.
    EXPECT_EQ(TianFuTableManager::GetKey(7, 3, 1), 7031);
    EXPECT_EQ(talents->GetTb(7, 3, 2)->name(), "first");
    EXPECT_TRUE(talents->GetTb(7, 3, 1));
    // The parts can overlap: level 10 with career 0 and level 9 with career 10 both give 1100 in
    // group 1. The row "ten" came first, so it answers for both.
    EXPECT_EQ(talents->GetTb(1, 9, 10)->name(), "ten");
    EXPECT_FALSE(talents->GetTb(7, 3, 3));
}

TEST_F(GrowthTables, BossesAreKeyedByTheirMonster) {
    const auto bosses = LoadTable<BossTableManager>(
        "BOSS", "rows { bossName: 'a' } rows { bossName: 'b' } rows { mid: 4 bossName: 'c' }");

    // Neither of the first two rows has a `mid`, so both have key 0 and only 'a' is indexed. With
    // key 4 that makes two entries.
    EXPECT_EQ(bosses->Item(0)->bossName(), "a");
    EXPECT_EQ(bosses->Item(4)->bossName(), "c");
    EXPECT_EQ(bosses->Dic()->Count(), 2);
}

}  // namespace
}  // namespace qv::test
