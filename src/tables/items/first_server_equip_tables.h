#pragma once

#include "tables/schema/equipment.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

/// Equipment that the recovery event takes back, by main type, for the number of server merges.
class QV_SCRIPT FirstRcoveryEquipTableManager final
    : public TableManager_Main<TABLE::FIRSTRECOVERYEQUIPARRAY, TABLE::FIRSTRECOVERYEQUIP,
                               FirstRcoveryEquipTableManager> {
public:
    /// The rows of each `type` whose `combineTimes` held `lastCount`, in file order.
    Ref<Dictionary<int, Ref<List<Ref<TABLE::FIRSTRECOVERYEQUIP>>>>> firstRecoveryDic =
        New<Dictionary<int, Ref<List<Ref<TABLE::FIRSTRECOVERYEQUIP>>>>>();
    /// `GetItemIdDataList` by row id; never emptied.
    Ref<Dictionary<int, Ref<List<Ref<List<int>>>>>> itemidDataDic = New<Dictionary<int, Ref<List<Ref<List<int>>>>>>();
    /// `GetItemIdList` by row id; never emptied.
    Ref<Dictionary<int, Ref<List<int>>>> itemidDic = New<Dictionary<int, Ref<List<int>>>>();
    /// The merge count that `firstRecoveryDic` was built for.
    int lastCount = -1;

    /// The manager's own list, rebuilt whenever `times` changes; null if no row of the type holds `times`.
    Ref<List<Ref<TABLE::FIRSTRECOVERYEQUIP>>> GetEquips(int mainType, int times);
    /// The numbers of each '#' piece of `itemId`, which are joined by '_'; a piece that is not all numbers is left out.
    Ref<List<Ref<List<int>>>> GetItemIdDataList(const Ref<TABLE::FIRSTRECOVERYEQUIP>& tab);
    /// The first number of each '#' piece of `itemId`, the item; a piece that does not start with one is left out.
    Ref<List<int>> GetItemIdList(const Ref<TABLE::FIRSTRECOVERYEQUIP>& tab);
    /// Lists the row under its `type` if its `combineTimes` holds `timecount`.
    void InitData(const Ref<TABLE::FIRSTRECOVERYEQUIP>& table, int timecount);

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The sets of the recovery event.
class QV_SCRIPT FirstRecoveryEquipSuitTableManager final
    : public TableManager_Main<TABLE::FIRSTRECOVERYEQUIPSUITARRAY, TABLE::FIRSTRECOVERYEQUIPSUIT,
                               FirstRecoveryEquipSuitTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// Equipment of the first-server event: `eventType` 1 for the whole server, 2 for each player.
class QV_SCRIPT FirstServerEquipTableManager final
    : public TableManager_Main<TABLE::FIRSTSERVEREQUIPARRAY, TABLE::FIRSTSERVEREQUIP, FirstServerEquipTableManager> {
public:
    /// The whole server's rows of each `type` whose `combineTimes` held the last merge count, in file order.
    Ref<Dictionary<int, Ref<List<Ref<TABLE::FIRSTSERVEREQUIP>>>>> AllFirstExposureDic =
        New<Dictionary<int, Ref<List<Ref<TABLE::FIRSTSERVEREQUIP>>>>>();
    /// The same of each player's rows.
    Ref<Dictionary<int, Ref<List<Ref<TABLE::FIRSTSERVEREQUIP>>>>> PersonFirstExposureDic =
        New<Dictionary<int, Ref<List<Ref<TABLE::FIRSTSERVEREQUIP>>>>>();

    /// The manager's own list of `type` 1 or 2, rebuilt whenever `times` changes; null for another type, or if no row
    /// of the main type holds `times`. Every career gets the same.
    Ref<List<Ref<TABLE::FIRSTSERVEREQUIP>>> GetEquips(int type, int mainType, int times, int career);
    /// Lists the row under its `type` if its `combineTimes` holds `timecount` and its `eventType` is 1 or 2.
    void InitData(const Ref<TABLE::FIRSTSERVEREQUIP>& table, int timecount);

private:
    int KeyOf(const Row& row) const override { return row.id(); }

    int mBuiltFor = -1;
};

}  // namespace qv
