#pragma once

#include "base/dictionary.h"
#include "base/list.h"
#include "engine/world/component.h"

namespace qv {

namespace TABLE {
class IntListJingHao;
class SKILLEFFECT;
}  // namespace TABLE

class Controller;
class CSSkillEffectMultiBase;

/// The four stages of one combo step of a skill, for one caster: the flash on the caster, the flight, the hit and
/// the second hit. The lists are made once and address each other by these indexes.
class QV_SCRIPT CSSkillEffectMultiGroup final : public Object {
public:
    static constexpr int Start = 0;
    static constexpr int Move = 1;
    static constexpr int End = 2;
    static constexpr int EndFoot = 3;

    CSSkillEffectMultiGroup();

    /// Null while the group has no row; it then plays nothing.
    Ref<TABLE::SKILLEFFECT> skillEffect;
    Ref<List<Ref<CSSkillEffectMultiBase>>> lists = New<List<Ref<CSSkillEffectMultiBase>>>(4);

    /// The bound object.
    QV_PROPERTY const Ref<engine::SceneObject>& Parent() const { return mParent; }
    QV_PROPERTY void Parent(const Ref<engine::SceneObject>& parent) { mParent = parent; }
    /// The avatar aimed at; cleared by a play aimed at a cell.
    QV_PROPERTY const Ref<Controller>& Target() const { return mTarget; }
    QV_PROPERTY void Target(const Ref<Controller>& target) { mTarget = target; }
    /// The caster.
    QV_PROPERTY const Ref<Controller>& IAvater() const { return mIAvater; }
    QV_PROPERTY void IAvater(const Ref<Controller>& caster) { mIAvater = caster; }

    /// The list of a stage; an index outside 0 to 3 raises the argument error.
    Ref<CSSkillEffectMultiBase> Item(int index) const;

    /// Takes the row of `skillEffectId` and makes the effects of its stages.
    void Init(const Ref<Controller>& caster, int skillEffectId);
    /// The same, reusing the effects there are.
    void Update(const Ref<Controller>& caster, int skillEffectId);
    /// Plays the flash once the caster's attack has run the row's `delay` percent of its time.
    void Play(const Ref<Controller>& caster, const Ref<Controller>& target);
    /// Once the flash begins, `e` seconds long: the flight, or else the hit and the second hit, after the row's
    /// percentages of `e`.
    void PlayAfterStart(float e);
    /// Once a flight begins, estimated `e` seconds long: both hits after `delay2` percent of it, when there is a hit.
    void PlayAfterFlight(float e);
    void Update();
    void Stop();
    void RemoveAttach();
    void Release();

private:
    /// Null if the table has no such row.
    static Ref<TABLE::SKILLEFFECT> FindRow(int skillEffectId);

    Ref<engine::SceneObject> mParent;
    Ref<Controller> mTarget;
    Ref<Controller> mIAvater;
};

/// A skill bound to a scene object: one group for each step of its combo, played on each attack.
class QV_SCRIPT CSSkillBehaviour final : public engine::Component {
public:
    /// By combo step; made by the first registration.
    Ref<Dictionary<int, Ref<CSSkillEffectMultiGroup>>> dic;

    /// Binds the skill, with a step for each id of `combo`, or one step of `skillEffectId` when `combo` has none.
    /// Null when `skillEffectId` is not positive or not in the table, or there is no `Parent`.
    static Ref<CSSkillBehaviour> Binding(int skillEffectId, const Ref<TABLE::IntListJingHao>& combo,
                                         const Ref<engine::SceneObject>& Parent, const Ref<Controller>& IAvater);
    /// Rebinds `skillBev` to new rows, reusing its groups and their effects. Steps beyond the new combo stay.
    static Ref<CSSkillBehaviour> UpdateBinding(int skillEffectId, const Ref<TABLE::IntListJingHao>& combo,
                                               const Ref<engine::SceneObject>& Parent, const Ref<Controller>& IAvater,
                                               const Ref<CSSkillBehaviour>& skillBev);

    /// Plays combo step `attackCount` toward `tar`, which may be null; nothing for a step it does not have.
    void Play(int attackCount, const Ref<Controller>& IAvater, const Ref<Controller>& tar);
    void Stop();
    void RemoveAttach();
    void Release();

    void Register(int index, int skillEffectId, const Ref<engine::SceneObject>& Parent, const Ref<Controller>& IAvater);
    void Update(int index, int skillEffectId, const Ref<engine::SceneObject>& Parent, const Ref<Controller>& IAvater);

private:
    void OnFrame() override;
    void DropReferences() override;

    /// Whether the skill may be bound at all.
    static bool CanBind(int skillEffectId, const Ref<engine::SceneObject>& parent);
};

}  // namespace qv
