#pragma once

#include <cstdint>
#include <string_view>

#include "tables/schema/items.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

/// The goods of every shop, and the lists that the shops show a player. Item facts come from `ItemTableManager`.
class QV_SCRIPT ShopTableManager final : public TableManager_Main<TABLE::SHOPARRAY, TABLE::SHOP, ShopTableManager> {
public:
    /// Rows by `type` << 32 | `itemid`, the item widened with its sign; of rows with one pair the last in the file.
    Ref<Dictionary<std::int64_t, Ref<TABLE::SHOP>>> getEntityByTypeAndItemID =
        New<Dictionary<std::int64_t, Ref<TABLE::SHOP>>>();

    /// Null if the shop does not sell the item.
    Ref<TABLE::SHOP> GetEntityByTypeAndItemID(int type, int itemId) const;
    /// The first row that sells the item; a negative `itemid` matches none.
    Ref<TABLE::SHOP> GetShopItem(std::uint32_t itemID) const;
    /// The bag shop's rows (`type` 0); the manager's own list, made afresh after each load.
    QV_PROPERTY Ref<List<Ref<TABLE::SHOP>>> bagShopList();
    /// The goods of the shop that the player may see, one row for each substitution group, by `sort`.
    Ref<List<Ref<TABLE::SHOP>>> GetItemListByType(int type, int openServerDays, int CombineTimes, int playerLevel,
                                                  int playerSex, int career) const;
    Ref<List<Ref<TABLE::SHOP>>> GetItemListNpc(int npcId) const;
    /// The rows of the NPC's shop for the career (or `career` 0) and the sex (or `sex` 2).
    Ref<List<Ref<TABLE::SHOP>>> GetItemListNpcByCareer(int npcId, int Career, int sex) const;
    /// The item of `itemId2`, or of `itemid` where that is 0; null if there is none.
    Ref<TABLE::ITEM> GetItemTb(const Ref<TABLE::SHOP>& shop) const;
    /// The `frequency`, else the `weekBuy`, of the first row of the item that has one above 0; else 0.
    int GetShopFrequencyBuyItemId(int itemId) const;
    /// The skill books of the book shop for the career, of the sub-type unless `type` is 0, by `BookSkillSort`.
    Ref<List<Ref<TABLE::SHOP>>> GetBookShop(int type, int career, int bookShopId) const;
    /// By the items' `quality`, `subtype` and `id`; rows without an item compare equal to any.
    int BookSkillSort(const Ref<TABLE::SHOP>& shop1, const Ref<TABLE::SHOP>& shop2) const;
    /// The pieces between the separators that are numbers, in order.
    Ref<List<int>> SplitStringToIntList(std::string_view str, char16_t split) const;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
    // Rows of the file alone: one that a script enters with `AddTables` is found by its `id` only.
    void IndexRow(const Ref<Row>& row) override;
    void OnDealOver() override;

    Ref<List<Ref<TABLE::SHOP>>> mBagShopList;
};

}  // namespace qv
