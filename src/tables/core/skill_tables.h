#pragma once

#include "tables/schema/skills.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

/// Skills by `sid`, and per career the skills that the automatic fight releases.
class QV_SCRIPT SkillTableManager final : public TableManager_Main<TABLE::SKILLARRAY, TABLE::SKILL, SkillTableManager> {
public:
    using SkillsByCareer = Dictionary<int, Ref<List<Ref<TABLE::SKILL>>>>;

    // By `careettype`, the first row of each `groupid`, highest `order` first. They belong to no manager: they keep
    // their rows until a load of another file parses.

    /// Rows whose `defaultSkill` is 2.
    static inline Ref<SkillsByCareer> careerImmediatelyReleaseSkillDic = New<SkillsByCareer>();
    static inline Ref<SkillsByCareer> careerAutoReleaseSkillDic = New<SkillsByCareer>();

    /// Enters a row whose `autofightflag` is positive into one of the career maps.
    static void FilterAutoReleaseSkill(const Ref<TABLE::SKILL>& table);
    /// Enters the row into the list of its career, unless that holds a row of its group.
    static void FilterSkill(const Ref<SkillsByCareer>& dic, const Ref<TABLE::SKILL>& table);
    /// Puts every list in the map highest `order` first; rows of the same `order` stay in file order.
    static void SortAutoReleaseSkill(const Ref<SkillsByCareer>& dic);
    /// 1 if the first row's `order` is the lower, else -1: it never finds two rows equal.
    static int SortCompare(const Ref<TABLE::SKILL>& tableFirst, const Ref<TABLE::SKILL>& tableSecond) {
        return tableFirst->order() < tableSecond->order() ? 1 : -1;
    }
    /// Empties both career maps; one that the scripts have set to null stays null.
    static void Clear();

private:
    int KeyOf(const Row& row) const override { return row.sid(); }
    void IndexRows(const List<Ref<Row>>& rows) override;
    void PostProcess(const Ref<Row>& table) override { FilterAutoReleaseSkill(table); }
};

class QV_SCRIPT SkillEffectTableManager final
    : public TableManager_Main<TABLE::SKILLEFFECTARRAY, TABLE::SKILLEFFECT, SkillEffectTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// Where a skill's stages are drawn, by the packed `id`, and by model and facing.
class QV_SCRIPT SkillDirectionTableManager final
    : public TableManager_Main<TABLE::SKILLDIRECTIONARRAY, TABLE::SKILLDIRECTION, SkillDirectionTableManager> {
public:
    using RowsByDirection = Dictionary<int, Ref<TABLE::SKILLDIRECTION>>;

    /// By `modelID`, then by `fangxiang`: the first row of each, also one whose `id` was taken. Loads only add to it.
    Ref<Dictionary<int, Ref<RowsByDirection>>> modelDic = New<Dictionary<int, Ref<RowsByDirection>>>();

private:
    int KeyOf(const Row& row) const override { return row.id(); }
    void PostProcess(const Ref<Row>& table) override;
};

}  // namespace qv
