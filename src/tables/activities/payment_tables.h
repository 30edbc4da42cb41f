#pragma once

#include "containers/map.h"
#include "tables/schema/rewards.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

/// The sign-in calendar, by the `id` packed with the day and month.
class QV_SCRIPT SignInTableManager final
    : public TableManager_Main<TABLE::SIGNINARRAY, TABLE::SIGNIN, SignInTableManager> {
public:
    /// A new list of the days of `month`, in file order. In February of a year of the server clock that is not a
    /// multiple of 4 it stops at 28 days; the century rule is not applied, as the game expects.
    Ref<List<Ref<TABLE::SIGNIN>>> GetSignInList(int month) const;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The top-ups. `id7_qian20` is kept whole; the key is `id`.
class QV_SCRIPT RechargeTableManager final
    : public TableManager_Main<TABLE::RECHARGEARRAY, TABLE::RECHARGE, RechargeTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The daily top-up rewards, in groups by `openDay`. Keeps the file it loaded.
class QV_SCRIPT DayChargeTableManager final
    : public TableManager_Main<TABLE::DAYCHARGEARRAY, TABLE::DAYCHARGE, DayChargeTableManager> {
public:
    /// The group that `GetTableByOpenDay` found last; null before.
    Ref<List<Ref<TABLE::DAYCHARGE>>> tableList;

    /// The day's group, or else that of `GetOpenDay`, or else the group found last; null if that is none. The group
    /// itself, not a copy.
    Ref<List<Ref<TABLE::DAYCHARGE>>> GetTableByOpenDay(int openDay);
    /// The last day before the first day above `openDay`, the days taken in the order they first occur in the file;
    /// 0 if there is none. With the days in ascending order, the greatest day not above `openDay`.
    int GetOpenDay(int openDay);

    /// Groups the rows again, and keeps `array`.
    void OnDealOver() override;

private:
    int KeyOf(const Row& row) const override { return row.id(); }

    Ref<Map<int, Ref<List<Ref<TABLE::DAYCHARGE>>>>> mOpendayChargeMap =
        New<Map<int, Ref<List<Ref<TABLE::DAYCHARGE>>>>>();
};

/// The VIP levels, by `vipLevel`.
class QV_SCRIPT VIPTableManager final : public TableManager_Main<TABLE::VIPARRAY, TABLE::VIP, VIPTableManager> {
public:
    /// The greatest level; 0 if there is none above 0.
    int GetMaxVipLevel() const;
    bool CheckVipLevel(int viplevel) const;
    /// A new list of the levels but 0.
    Ref<List<Ref<TABLE::VIP>>> GetVipData() const;

private:
    int KeyOf(const Row& row) const override { return row.vipLevel(); }
};

}  // namespace qv
