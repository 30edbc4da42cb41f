/*
 * Builds the static career lists from the skill rows, and a two-level index of the skill
 * directions. A skill row goes from `PostProcess` through `FilterAutoReleaseSkill`, which picks
 * the map, to `FilterSkill`, which picks the list. `IndexRows` empties both maps before the rows
 * are indexed and sorts them afterwards.
 */
#include "tables/core/skill_tables.h"

namespace qv {

void SkillTableManager::FilterAutoReleaseSkill(const Ref<TABLE::SKILL>& table) {
    constexpr int kReleasedAtOnce = 2;
    if (table->autofightflag() <= 0) return;
    FilterSkill(table->defaultSkill() == kReleasedAtOnce ? careerImmediatelyReleaseSkillDic : careerAutoReleaseSkillDic,
                table);
}

void SkillTableManager::FilterSkill(const Ref<SkillsByCareer>& dic, const Ref<TABLE::SKILL>& table) {
    // A reference to the map's own slot, so the list made below for a new career is stored by the
    // assignment alone.
    Ref<List<Ref<TABLE::SKILL>>>& skills = dic->GetOrAdd(table->careettype());
    if (!skills) skills = New<List<Ref<TABLE::SKILL>>>();
    const int group = table->groupid();
    // The first row of a group wins whatever its `order`: of two rows of group 7 with orders 1 and
    // then 9, the one with 1 stays.
    if (skills->FindIndex([&](const Ref<TABLE::SKILL>& skill) { return skill->groupid() == group; }) < 0) {
        skills->Add(table);
    }
}

void SkillTableManager::SortAutoReleaseSkill(const Ref<SkillsByCareer>& dic) {
    // Not `SortCompare`, which is no ordering for rows of the same `order`.
    for (const auto& entry : dic) {
        // A negative result puts `a` first, so orders 3, 5, 4 become 5, 4, 3.
        entry.Value->Sort([](const Ref<TABLE::SKILL>& a, const Ref<TABLE::SKILL>& b) {
            return b->order() < a->order() ? -1 : a->order() < b->order() ? 1 : 0;
        });
    }
}

void SkillTableManager::Clear() {
    if (careerImmediatelyReleaseSkillDic) careerImmediatelyReleaseSkillDic->Clear();
    if (careerAutoReleaseSkillDic) careerAutoReleaseSkillDic->Clear();
}

void SkillTableManager::IndexRows(const List<Ref<Row>>& rows) {
    // Must come first: rows left from the last load would hold their groups' places, and
    // `FilterSkill` would turn the new rows away.
    Clear();
    TableManager_Main::IndexRows(rows);
    SortAutoReleaseSkill(careerAutoReleaseSkillDic);
    SortAutoReleaseSkill(careerImmediatelyReleaseSkillDic);
}

void SkillDirectionTableManager::PostProcess(const Ref<Row>& table) {
    Ref<RowsByDirection>& directions = modelDic->GetOrAdd(table->modelID());
    if (!directions) directions = New<RowsByDirection>();
    // `TryAdd` leaves an earlier row of the same model and facing in place.
    directions->TryAdd(table->fangxiang(), table);
}

}  // namespace qv
