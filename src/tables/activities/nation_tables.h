#pragma once

#include "tables/schema/nations.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

/// The guilds, by the `id` packed with their size.
class QV_SCRIPT UnionTableManager final : public TableManager_Main<TABLE::UNIONARRAY, TABLE::UNION, UnionTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// What members give to the nation's depository.
class QV_SCRIPT NationalDepositoryTableManager final
    : public TableManager_Main<TABLE::NATIONALDEPOSITORYARRAY, TABLE::NATIONALDEPOSITORY,
                               NationalDepositoryTableManager> {
public:
    /// The first row that takes the item; null if there is none.
    Ref<TABLE::NATIONALDEPOSITORY> GetDataByItemId(int itemid) const;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The nation's auction, by `itemId`.
class QV_SCRIPT NationAuctionTableManger final
    : public TableManager_Main<TABLE::NATIONAUCTIONARRAY, TABLE::NATIONAUCTION, NationAuctionTableManger> {
    int KeyOf(const Row& row) const override { return row.itemId(); }
};

class QV_SCRIPT NationPersonalRightsTableManager final
    : public TableManager_Main<TABLE::NATIONPERSONALRIGHTSARRAY, TABLE::NATIONPERSONALRIGHTS,
                               NationPersonalRightsTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
    BadTable OnBadTable() const override { return BadTable::Raise; }
};

class QV_SCRIPT CountrySoldierTableManager final
    : public TableManager_Main<TABLE::COUNTRYSOLDIERARRAY, TABLE::COUNTRYSOLDIER, CountrySoldierTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

}  // namespace qv
