/*
 * Binds skill table rows to a scene object and times the stages of their effects. Binding and
 * UpdateBinding fill `dic` with one group for each combo step, and Play picks a group, which
 * starts just its first stage. The later stages start through PlayAfterStart and PlayAfterFlight,
 * each delayed by a percentage from the row. OnFrame steps the groups, and they step their lists.
 * Effects may run handlers that change these containers, so lists and groups are held by a Ref
 * during such calls.
 */
#include "avatar/skills/cs_skill_behaviour.h"

#include "avatar/control/controller.h"
#include "avatar/skills/cs_skill_effect.h"
#include "avatar/skills/cs_skill_effect_multi.h"
#include "engine/world/scene_object.h"
#include "resources/cs_resource_manager.h"
#include "tables/core/skill_tables.h"
#include "tables/schema/skills.proto.h"
#include "tables/schema/values.proto.h"

namespace qv {
namespace {

/// Runs `run` on each list, held while it runs: a handler that one of its effects runs may change `lists`.
template <class Run>
void EachList(const Ref<List<Ref<CSSkillEffectMultiBase>>>& lists, const Run& run) {
    // The parameter refers to the group's own field, so without this copy a handler that reassigns
    // the field could free the list in mid-loop.
    const Ref<List<Ref<CSSkillEffectMultiBase>>> held = lists;  // NOLINT(performance-unnecessary-copy-initialization)
    for (int i = 0; i < held->Count(); ++i) {
        if (const Ref<CSSkillEffectMultiBase> list = (*held)[i]) run(*list);
    }
}

/// Destroys the objects of the group's effects, wherever in the scene they hang.
void DestroyEffectObjects(CSSkillEffectMultiGroup& group) {
    EachList(group.lists, [](CSSkillEffectMultiBase& list) {
        for (const Ref<CSSkillEffect>& effect : *list.mList) {
            if (effect && effect->Go) engine::Destroy(effect->Go);
        }
    });
}

/// `percent` of `time`, as the float product divided by 100.
float Percent(float time, int percent) {
    // Multiplied as floats before dividing, since an integer percent / 100 would drop to 0: 30
    // percent of 2 s is 60 / 100 = 0.6 s. Percentages above 100 are not capped.
    return time * static_cast<float>(percent) / 100;
}

}  // namespace

// The order of adding must match the constants Start, Move, End and EndFoot, by which Item finds a
// stage.
CSSkillEffectMultiGroup::CSSkillEffectMultiGroup() {
    lists->Add(New<CSSkillStartEffectMulti>());
    lists->Add(New<CSSkillMoveEffectMulti>());
    lists->Add(New<CSSkillEndEffectMulti>());
    lists->Add(New<CSSkillEndFootEffectMulti>());
}

Ref<CSSkillEffectMultiBase> CSSkillEffectMultiGroup::Item(int index) const {
    return (*lists)[index];
}

Ref<TABLE::SKILLEFFECT> CSSkillEffectMultiGroup::FindRow(int skillEffectId) {
    Ref<TABLE::SKILLEFFECT> row;
    SkillEffectTableManager::Instance()->TryGetValue(skillEffectId, row);
    return row;
}

void CSSkillEffectMultiGroup::Init(const Ref<Controller>& caster, int skillEffectId) {
    mIAvater = caster;
    skillEffect = FindRow(skillEffectId);
    // With no row the lists keep the effects they had, but the play methods return early because
    // skillEffect is null.
    if (!skillEffect) return;
    EachList(lists, [&](CSSkillEffectMultiBase& list) { list.Init(this); });
}

void CSSkillEffectMultiGroup::Update(const Ref<Controller>& caster, int skillEffectId) {
    mIAvater = caster;
    skillEffect = FindRow(skillEffectId);
    if (!skillEffect) return;
    EachList(lists, [&](CSSkillEffectMultiBase& list) { list.Update(this); });
}

void CSSkillEffectMultiGroup::Play(const Ref<Controller>& caster, const Ref<Controller>& target) {
    // Stored before the check, so even a call that plays nothing replaces the previous target and
    // caster.
    mTarget = target;
    mIAvater = caster;
    if (!caster || !skillEffect) return;
    Item(Start)->Play(Percent(caster->AttackActionTime(), skillEffect->delay()));
}

void CSSkillEffectMultiGroup::PlayAfterStart(float e) {
    if (!skillEffect) return;
    // Held so that both hits take their delays from one row, even if skillEffect is replaced
    // during the first Play.
    const Ref<TABLE::SKILLEFFECT> row = skillEffect;
    // A flight takes the place of the hits here, and they wait for PlayAfterFlight. With `e` = 0.5
    // and a delay3 of 40 the flight starts after 0.2 s.
    if (row->model3() != 0) return Item(Move)->Play(Percent(e, row->delay3()));
    Item(End)->Play(Percent(e, row->delay2()));
    Item(EndFoot)->Play(Percent(e, row->delay4()));
}

void CSSkillEffectMultiGroup::PlayAfterFlight(float e) {
    if (!skillEffect || skillEffect->model2() == 0) return;
    // After a flight both hits share delay2; delay4 counts only when there is no flight.
    const float delay = Percent(e, skillEffect->delay2());
    Item(End)->Play(delay);
    Item(EndFoot)->Play(delay);
}

void CSSkillEffectMultiGroup::Update() {
    EachList(lists, [&](CSSkillEffectMultiBase& list) { list.Update(); });
}

void CSSkillEffectMultiGroup::Stop() {
    EachList(lists, [&](CSSkillEffectMultiBase& list) { list.Stop(); });
}

void CSSkillEffectMultiGroup::RemoveAttach() {
    EachList(lists, [&](CSSkillEffectMultiBase& list) { list.RemoveAttach(); });
}

void CSSkillEffectMultiGroup::Release() {
    EachList(lists, [&](CSSkillEffectMultiBase& list) { list.Release(); });
}

// Checks `skillEffectId` even when a combo supplies the steps. The combo's own ids are not
// checked: one without a row still takes up its step, with a group that plays nothing.
bool CSSkillBehaviour::CanBind(int skillEffectId, const Ref<engine::SceneObject>& parent) {
    Ref<TABLE::SKILLEFFECT> row;
    return skillEffectId > 0 && parent && SkillEffectTableManager::Instance()->TryGetValue(skillEffectId, row);
}

Ref<CSSkillBehaviour> CSSkillBehaviour::Binding(int skillEffectId, const Ref<TABLE::IntListJingHao>& combo,
                                                const Ref<engine::SceneObject>& Parent,
                                                const Ref<Controller>& IAvater) {
    if (!CanBind(skillEffectId, Parent)) return nullptr;
    // Binding the same object again finds the same component, so its groups are filled anew and
    // steps beyond a shorter combo remain.
    Ref<CSSkillBehaviour> behaviour = Parent->FindOrAttachComponent<CSSkillBehaviour>();
    const Ref<List<int>> steps = combo ? combo->list() : nullptr;
    // A combo of 101, 102, 103 fills steps 0, 1 and 2; `skillEffectId` itself then gets no step
    // unless the combo lists it.
    if (steps && steps->Count() > 0) {
        for (int i = 0; i < steps->Count(); ++i) behaviour->Register(i, (*steps)[i], Parent, IAvater);
    } else {
        behaviour->Register(0, skillEffectId, Parent, IAvater);
    }
    return behaviour;
}

Ref<CSSkillBehaviour> CSSkillBehaviour::UpdateBinding(int skillEffectId, const Ref<TABLE::IntListJingHao>& combo,
                                                      const Ref<engine::SceneObject>& Parent,
                                                      const Ref<Controller>& IAvater,
                                                      const Ref<CSSkillBehaviour>& skillBev) {
    // On failure `skillBev` keeps its old binding, and the null result is the one sign of it.
    if (!CanBind(skillEffectId, Parent) || !skillBev) return nullptr;
    const Ref<List<int>> steps = combo ? combo->list() : nullptr;
    if (steps && steps->Count() > 0) {
        for (int i = 0; i < steps->Count(); ++i) skillBev->Update(i, (*steps)[i], Parent, IAvater);
    } else {
        skillBev->Update(0, skillEffectId, Parent, IAvater);
    }
    return skillBev;
}

void CSSkillBehaviour::Register(int index, int skillEffectId, const Ref<engine::SceneObject>& Parent,
                                const Ref<Controller>& IAvater) {
    if (!dic) dic = New<Dictionary<int, Ref<CSSkillEffectMultiGroup>>>();
    Ref<CSSkillEffectMultiGroup>& group = dic->GetOrAdd(index);
    if (!group) group = New<CSSkillEffectMultiGroup>();
    // `group` refers to a slot inside `dic`, which may not outlast a change to `dic` during Init;
    // this Ref does.
    const Ref<CSSkillEffectMultiGroup> held = group;
    held->Parent(Parent);
    held->Init(IAvater, skillEffectId);
}

void CSSkillBehaviour::Update(int index, int skillEffectId, const Ref<engine::SceneObject>& Parent,
                              const Ref<Controller>& IAvater) {
    const Ref<CSSkillEffectMultiGroup> group = dic ? dic->GetOrDefault(index) : nullptr;
    // A step that the earlier combo did not reach gets a new group, so a rebind may lengthen the
    // combo.
    if (!group) return Register(index, skillEffectId, Parent, IAvater);
    group->Parent(Parent);
    group->Update(IAvater, skillEffectId);
}

void CSSkillBehaviour::Play(int attackCount, const Ref<Controller>& IAvater, const Ref<Controller>& tar) {
    // The step comes from the scripts: one below zero or past the last is no step.
    if (!dic || attackCount < 0 || attackCount >= dic->Count()) return;
    // Register accepts any index, so a number below Count may still have no group.
    if (const Ref<CSSkillEffectMultiGroup> group = dic->GetOrDefault(attackCount)) group->Play(IAvater, tar);
}

void CSSkillBehaviour::Stop() {
    if (!dic) return;
    for (const auto& entry : *dic) Ref<CSSkillEffectMultiGroup>(entry.Value)->Stop();
}

void CSSkillBehaviour::RemoveAttach() {
    if (!dic) return;
    for (const auto& entry : *dic) Ref<CSSkillEffectMultiGroup>(entry.Value)->RemoveAttach();
}

void CSSkillBehaviour::Release() {
    if (!dic) return;
    for (const auto& entry : *dic) Ref<CSSkillEffectMultiGroup>(entry.Value)->Release();
}

void CSSkillBehaviour::OnFrame() {
    const Ref<CSResourceManager> resources = CSResourceManager::Instance();
    // While the scene changes no group is stepped; stepping resumes on the first frame after.
    if (!dic || !resources || resources->IsChangingScene()) return;
    // Each group is held while it steps: a handler that one of its effects runs may take it from `dic`.
    for (const auto& entry : *dic) Ref<CSSkillEffectMultiGroup>(entry.Value)->Update();
}

// Emptying `dic` first makes Play, Stop and OnFrame do nothing from then on, while the local Ref
// keeps the groups until their effects' objects are destroyed.
void CSSkillBehaviour::DropReferences() {
    // The groups hold the bound object, which holds this component. The effects' objects go too: some hang under the
    // scene's skill anchors, where nothing else would ever remove them.
    const Ref<Dictionary<int, Ref<CSSkillEffectMultiGroup>>> groups = std::exchange(dic, nullptr);
    if (!groups) return;
    for (const auto& entry : *groups) {
        if (const Ref<CSSkillEffectMultiGroup> group = entry.Value) DestroyEffectObjects(*group);
    }
}

}  // namespace qv
