#pragma once

#include <cstdint>

#include "tables/schema/guides.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

class QV_SCRIPT GuideGroupTableManager final
    : public TableManager_Main<TABLE::GUIDEGROUPARRAY, TABLE::GUIDEGROUP, GuideGroupTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// Steps by the `id` packed into their first packed column, so keys run from 0 to 127.
class QV_SCRIPT GuideStepTableManager final
    : public TableManager_Main<TABLE::GUIDESTEPARRAY, TABLE::GUIDESTEP, GuideStepTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The functions and the level at which each unlocks.
class QV_SCRIPT FuncOpenTableManager final
    : public TableManager_Main<TABLE::FUNCOPENARRAY, TABLE::FUNCOPEN, FuncOpenTableManager> {
public:
    /// The heralded functions (a `herald` of 1 and "#"), by `level`; rows of one level come in no set order. Turns
    /// the "\n" of every row's `tips` into line feeds, for good. A `herald` whose first piece is not a number raises
    /// the format error.
    Ref<List<Ref<TABLE::FUNCOPEN>>> GetOpenModeList() const;
    /// The first row of that function and tab; a negative `tab` never matches.
    Ref<TABLE::FUNCOPEN> GetMainDataByFunctionIdTab(int functionId, std::uint32_t tab) const;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// Ways to grow stronger, in categories held by the high 16 bits of each `id`.
///
/// In its look-ups a day, a player level or a realm level below 0 stands for one that is not known.
class QV_SCRIPT BianQiangTableManager final
    : public TableManager_Main<TABLE::BIANQIANGARRAY, TABLE::BIANQIANG, BianQiangTableManager> {
public:
    /// Whether the row `id` is of the category.
    bool Match(int id, int category) const;
    /// Whether any row of the category applies, the armament contest taken as not complete.
    bool Enable(int category, int day, int level, int reinLevel) const;
    /// Whether the row applies by the rule of its `type`. A day-counted row whose `effect` is not a number raises the
    /// format error.
    bool Enable(const Ref<TABLE::BIANQIANG>& table, int day, int level, int reinLevel, bool isContestComplete) const;
    /// The rows of the category that apply, by `subtype` in the order of its first such row.
    Ref<Dictionary<int, Ref<List<Ref<TABLE::BIANQIANG>>>>> GetDic(int category, int day, int level, int reinLevel,
                                                                  bool isContestComplete) const;
    /// The rows of the category that apply, the armament contest taken as not complete.
    Ref<List<Ref<TABLE::BIANQIANG>>> GetList(int category, int day, int level, int reinLevel) const;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// Where an item can be got.
class QV_SCRIPT GetWayTableManager final
    : public TableManager_Main<TABLE::GETWAYARRAY, TABLE::GETWAY, GetWayTableManager> {
public:
    /// The ways of `type` 8 to 15.
    Ref<List<Ref<TABLE::GETWAY>>> GetMissionWays() const;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

}  // namespace qv
