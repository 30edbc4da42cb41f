/*
 * Checks the look-ups that item-side managers build beside their key index: lists by pick-up type,
 * packed operation keys, drop groups, set types, gem levels and recipes. Each test loads rows with
 * repeated or missing values and then asks for answers that differ according to whether file rows
 * or index rows were used. Some look-ups cross tables, as the drop manager reads the boss table.
 * The static first gem carries state from one test to the next, so the fixture resets it.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "support/table_fixture.h"
#include "tables/core/boss_drop_show.h"
#include "tables/items/box_tables.h"
#include "tables/items/combine_new_table.h"
#include "tables/items/item_kind_tables.h"
#include "tables/items/item_table.h"
#include "tables/items/upgrade_tables.h"
#include "tables/table_control.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The first gem outlives every manager, so each test starts without an earlier test's.
struct ItemLookups : TableFixture {
    ItemLookups() { GemTableManager::tblGemFirst = nullptr; }
};

TEST_F(ItemLookups, ItemsAreListedByPickUpTypeForEveryRowOfTheLastFile) {
    const auto items = ItemTableManager::Instance();
    // Look-ups work before any load, and a missing row gives an empty name.
    EXPECT_EQ(items->GetItemName(1), "");

    LoadTable<ItemTableManager>("ITEM", R"(rows { id: 1 name: "sword" PickUpType: 4 } rows { id: 2 }
                                           rows { id: 1 name: "late" PickUpType: 5 } rows { id: 3 PickUpType: 4 })");
    EXPECT_EQ(items->GetItemName(1), "sword");
    EXPECT_EQ(items->GetItemName(9), "");
    EXPECT_THAT(items->GetItemListByPickUpType(4)->Span(), ElementsAre(1, 3));
    // Item 1 is listed under 5 because of its second row, though the index still holds the first,
    // named sword.
    EXPECT_THAT(items->GetItemListByPickUpType(5)->Span(), ElementsAre(1));
    EXPECT_THAT(items->GetItemListByPickUpType(0)->Span(), ElementsAre(2));
    EXPECT_EQ(items->GetItemListByPickUpType(4), items->GetItemListByPickUpType(4));
    EXPECT_FALSE(items->GetItemListByPickUpType(6));
    // A message field that the row leaves out reads as null, so callers must test it before use.
    EXPECT_FALSE(items->Item(2)->career());

    // This list is held across a reload to show that new lists are built and old ones are not
    // cleared: it keeps 1 and 3 while the manager no longer has a type 4.
    const auto before = items->GetItemListByPickUpType(4);
    LoadTable<ItemTableManager>("ITEM", R"(rows { id: 1 name: "again" PickUpType: 6 })");
    EXPECT_EQ(items->GetItemName(1), "sword");
    EXPECT_THAT(items->GetItemListByPickUpType(6)->Span(), ElementsAre(1));
    EXPECT_FALSE(items->GetItemListByPickUpType(4));
    EXPECT_THAT(before->Span(), ElementsAre(1, 3));

    // The lists are of the file's rows: one that a script enters itself is in none of them.
    const auto entered = New<TABLE::ITEM>();
    entered->id(8);
    entered->name("entered");
    entered->PickUpType(6);
    items->AddTables(entered->id(), entered);
    EXPECT_EQ(items->GetItemName(8), "entered");
    EXPECT_THAT(items->GetItemListByPickUpType(6)->Span(), ElementsAre(1));
    // A null row that a script puts in the index has no name.
    items->dic->Set(9, nullptr);
    EXPECT_EQ(items->GetItemName(9), "");
}

TEST_F(ItemLookups, ItemOperationsAreKeyedByTypeAndSubType) {
    // The parts take 7, 7, 7 and 4 bits from the top, so the shifts are 18, 11, 4 and 0, and the
    // number is 1233283. Each value must fit its width or it would spill into its neighbour.
    const int packed = 4 << 18 | 90 << 11 | 24 << 4 | 3;
    const auto operations = LoadTable<ItemOperateTableManager>(
        "ITEMOPERATE", fmt::format(R"(rows {{ subType: 7 itemType7_rightOperate7_batchUse7_bagSign4: {} }}
                                      rows {{ subType: 8 leftOperate: "use" }}
                                      rows {{ subType: 100000 itemType7_rightOperate7_batchUse7_bagSign4: 262144 }}
                                      rows {{ subType: 0 itemType7_rightOperate7_batchUse7_bagSign4: 524288 }}
                                      rows {{ subType: 7 leftOperate: "late" }}
                                      rows {{ subType: 8 leftOperate: "dropped" }})",
                                   packed));

    const auto found = ItemOperateTableManager::GetItemOperate(4, 7);
    ASSERT_TRUE(found);
    EXPECT_EQ(std::tuple(found->rightOperate(), found->batchUse(), found->bagSign()), std::tuple(90, 24, 3));
    // The key is type times 100000 plus sub-type: 4 * 100000 + 7.
    EXPECT_EQ(operations->GetKey(found), 400'007);
    // A row without the packed number has type 0, so its key is the sub-type itself. That is why
    // the late row with sub-type 7 does not clash with 400007, while the second row with sub-type
    // 8 is dropped.
    EXPECT_EQ(ItemOperateTableManager::GetItemOperate(0, 8)->leftOperate(), "use");
    EXPECT_EQ(ItemOperateTableManager::GetItemOperate(0, 7)->leftOperate(), "late");
    // Type 1 with sub-type 100000 takes the key of type 2 with sub-type 0.
    EXPECT_EQ(ItemOperateTableManager::GetItemOperate(2, 0)->subType(), 100'000);
    // No row has the key 300007, so the result is null.
    EXPECT_FALSE(ItemOperateTableManager::GetItemOperate(3, 7));
}

TEST_F(ItemLookups, ADropGroupRefillsOneListAndABossNamesItsGroup) {
    const auto drops = LoadTable<MDropItemsShowTableManager>("MDROPITEMSSHOW", R"(
        rows { id: 1 groupId: 3 itemId: 10 } rows { id: 2 groupId: 4 itemId: 11 } rows { id: 3 groupId: 3 itemId: 12 }
        rows { id: 1 groupId: 3 itemId: 13 } rows { id: 4 groupId: 3 itemId: 10 })");

    const auto group = drops->GetDropItemID(3);
    // Item 13 is missing because its row repeats id 1 and is not in the index. Item 10 comes
    // twice, as the item ids themselves are not made unique.
    EXPECT_THAT(group->Span(), ElementsAre(10, 12, 10));
    // Each call empties and refills the one list, so the earlier result now shows group 4. A
    // caller that needs two groups at once has to copy the first.
    EXPECT_EQ(drops->GetDropItemID(4), group);
    EXPECT_THAT(group->Span(), ElementsAre(11));
    EXPECT_THAT(drops->GetDropItemID(5)->Span(), IsEmpty());
    // A null row that a script puts in the index is passed over.
    drops->dic->Set(9, nullptr);
    EXPECT_THAT(drops->GetDropItemID(3)->Span(), ElementsAre(10, 12, 10));

    // The boss look-up reads a different table, and gives null until that one has been loaded.
    EXPECT_FALSE(drops->GetBossDropShow(7));
    LoadTable<BossDropShowTableManager>("BOSSDROPSHOW", "rows { id: 7 groupId: 3 } rows { id: 7 groupId: 4 }");
    EXPECT_EQ(drops->GetBossDropShow(7)->groupId(), 3);
    EXPECT_FALSE(drops->GetBossDropShow(8));
}

TEST_F(ItemLookups, EachSetTypeKeepsItsFirstRowWhateverItsSetId) {
    const auto suits = LoadTable<EquipSuitTabManager>("EQUIPSUIT", R"(
        rows { id: 1 suitId: 10 suitType: 2 } rows { id: 2 suitId: 11 suitType: 2 }
        rows { id: 3 suitId: 10 suitType: 5 } rows { id: 4 suitId: 12 })");

    // The key is suitId and not id, so 10 finds row 1 and key 1 finds nothing.
    EXPECT_EQ(suits->Item(10)->id(), 1);
    EXPECT_EQ(suits->m_suitTypeDic->GetOrDefault(2)->id(), 1);
    // Row 3 lost its place in the index to row 1, which has the same suitId, but it still opens
    // set type 5.
    EXPECT_EQ(suits->m_suitTypeDic->GetOrDefault(5)->id(), 3);
    EXPECT_EQ(suits->m_suitTypeDic->GetOrDefault(0)->id(), 4);
    EXPECT_FALSE(suits->Item(1));
    EXPECT_FALSE(suits->Item(12)->suitSubType());

    // The set types are of the file's rows: one that a script enters itself opens none.
    const auto entered = New<TABLE::EQUIPSUIT>();
    entered->suitId(13);
    entered->suitType(7);
    suits->AddTables(entered->suitId(), entered);
    EXPECT_EQ(suits->Item(13), entered);
    EXPECT_FALSE(suits->m_suitTypeDic->ContainsKey(7));
}

TEST_F(ItemLookups, TheNextStoneIsBoundByTheCountOfTypeOneGems) {
    // With nothing loaded the static getters give 0 or null.
    EXPECT_EQ(GemTableManager::Getfirst(), 0);
    EXPECT_EQ(GemTableManager::maxStoneLv(), 0);
    EXPECT_FALSE(GemTableManager::GetNextStone(1, 0));

    LoadTable<GemTableManager>("GEM", R"(
        rows { id: 1 type: 1 level: 1 costNum: 30 itemId: 500 } rows { id: 2 type: 1 level: 2 }
        rows { id: 3 type: 1 level: 3 itemId: 501 } rows { id: 4 type: 1 level: 4 itemId: 500 }
        rows { id: 5 type: 2 level: 5 } rows { id: 6 type: 2 level: 4 } rows { id: 7 type: 2 level: 0 }
        rows { id: 8 type: 2 level: -1 } rows { id: 6 type: 1 level: 4 })");

    EXPECT_EQ(GemTableManager::Getfirst(), 30);
    // The top level is a count of rows, not the highest level found. Type 1 has ids 1 to 4; the
    // second row with id 6 would make five, but its key is taken.
    EXPECT_EQ(GemTableManager::maxStoneLv(), 4);
    EXPECT_EQ(GemTableManager::GetCount(2), 4);
    // Gem 5 has exactly this type and level, yet 5 is above the bound of 4, so it is not returned.
    // There is no lower bound: 0 and -1 are looked up as usual.
    EXPECT_FALSE(GemTableManager::GetNextStone(2, 5));
    EXPECT_EQ(GemTableManager::GetNextStone(2, 4)->id(), 6);
    EXPECT_EQ(GemTableManager::GetNextStone(2, 0)->id(), 7);
    EXPECT_EQ(GemTableManager::GetNextStone(2, -1)->id(), 8);
    EXPECT_FALSE(GemTableManager::GetNextStone(3, 1));
    // Gems 1 and 4 share item 500 and the earlier one is returned.
    EXPECT_EQ(GemTableManager::GetByItemId(500)->id(), 1);
    EXPECT_FALSE(GemTableManager::GetByItemId(502));
}

TEST_F(ItemLookups, TheFirstGemIsThatOfTheLastFileWithRowsAndOutlivesTheManager) {
    LoadTable<GemTableManager>("GEM", "rows { id: 1 costNum: 30 }");
    // A first row whose key was taken still counts.
    LoadTable<GemTableManager>("GEM", "rows { id: 1 costNum: 40 } rows { id: 2 costNum: 50 }");
    // The two results come from different rows: Getfirst follows the first row of the last file,
    // while the index keeps the row of the first load.
    EXPECT_EQ(GemTableManager::Getfirst(), 40);
    EXPECT_EQ(GemTableManager::Instance()->Item(1)->costNum(), 30);

    // A file without rows leaves the first gem as it was, and dropping the managers does not touch
    // it either, although their rows are gone and the count is 0.
    LoadTable<GemTableManager>("GEM", "");
    TableControl::Instance()->DestroyOnLoadTable();
    EXPECT_EQ(GemTableManager::Getfirst(), 40);
    EXPECT_EQ(GemTableManager::GetCount(0), 0);
}

TEST_F(ItemLookups, ARecipeIsFoundByTheItemItMakes) {
    const auto recipes = LoadTable<CombineNewTableManager>("COMBINENEW", R"(
        rows { id: 3 generateItem: 70 } rows { id: 1 generateItem: 70 type: 2 subType: 1 } rows { id: 3 generateItem: 71 })");

    Ref<TABLE::COMBINENEW> recipe;
    ASSERT_TRUE(recipes->GetTableByItemId(70, recipe));
    EXPECT_EQ(recipe->id(), 3);
    // Item 71 is made only by a row whose id was taken, so it is not found, and the out argument
    // is cleared of the recipe from the search before.
    EXPECT_FALSE(recipes->GetTableByItemId(71, recipe));
    EXPECT_FALSE(recipe);

    const auto list = recipes->GetDiYuanCombineList(1, 1, 30);
    EXPECT_THAT(list->Span(), IsEmpty());
    // Every call gives a new list, so a caller may change its own without affecting others.
    EXPECT_NE(recipes->GetDiYuanCombineList(1, 1, 30), list);
    EXPECT_THAT(recipes->GetShenShiCombineList(1, 1, 30, 30, 2)->Span(), IsEmpty());
    // Parts that are no numbers are left out, not turned into 0.
    EXPECT_THAT(recipes->SplitStringToIntList("3#x#5", u'#')->Span(), ElementsAre(3, 5));
}

}  // namespace
}  // namespace qv::test
