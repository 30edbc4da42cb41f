/*
 * Runs the stages of a skill's effect: the flash, the projectile, the hit and the second hit.
 * `Init` reads the row's columns, makes the object, hangs it under its parent and makes the
 * animation. `OnLoadCallBack` hooks `OnStart` to the animation player, and `OnStart` takes itself
 * off again, so it answers one start per hook. The flash and the projectile pass control on from
 * there: `PlayAfterStart` after the flash, `PlayAfterFlight` with the estimated flight time after
 * the projectile. `halfTargetHeight`, which `SetPos` fills, also enters that estimate.
 */
#include "avatar/skills/cs_skill_stage_kinds.h"

#include <glm/geometric.hpp>

#include "avatar/animation/cs_sprite_animation.h"
#include "avatar/control/controller.h"
#include "avatar/model/cs_action.h"
#include "avatar/model/cs_model.h"
#include "avatar/skills/cs_skill_behaviour.h"
#include "avatar/skills/cs_skill_effect_multi.h"
#include "avatar/skills/skill_effect_kinds.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "engine/world/transform.h"
#include "scene/grid/cs_cell.h"
#include "scene/root/cs_pre_loading_base.h"
#include "scene/sprite/px_base_frame.h"
#include "tables/schema/skills.proto.h"

namespace qv {
namespace {

/// A flight this close to its point has arrived.
constexpr float kArrival = 0.1f;

/// Makes the object a child of `parent` at its origin, at scale 1.
void PutUnder(const Ref<engine::Transform>& object, const Ref<engine::Transform>& parent) {
    if (!object || !parent) return;
    object->SetParent(parent, false);
    object->LocalPosition(engine::Vector3(0));
    object->LocalScale(engine::Vector3(1));
}

Ref<engine::Transform> TransformOf(const Ref<engine::SceneObject>& object) {
    return object ? object->GetTransform() : nullptr;
}

engine::Vector3 Flat(const engine::Vector3& point) {
    return {point.x, point.y, 0};
}

/// Takes `handler` off the player's start callback if it is there.
void Unhook(const Ref<CSSkillAnimation>& animation, const Action& handler) {
    // The comparison leaves a callback that someone else has put there in place. Callers pass a
    // freshly bound handler, so this relies on two bindings of one object and method being equal.
    if (animation && animation->FrameAni && animation->FrameAni->onStart == handler)
        animation->FrameAni->onStart = nullptr;
}

}  // namespace

// The flash hangs on the caster unless `startFollowType` is set. With it, the flash of an avatar
// other than the main player goes under the scene's skill anchor, or stays on the caster if there
// is no root; the main player's, or one without a caster, goes under the owner's parent if it has
// one.
void CSSkillStartEffect::Init(const Ref<CSSkillEffectMultiGroup>& owner) {
    if (!TakeColumns(owner)) return;
    MakeObject();
    const Ref<Controller> caster = Caster();
    Ref<engine::Transform> parent = caster ? caster->transform : nullptr;
    if (skillEffect->startFollowType() != 0) {
        if (caster && caster->AvatarType != EAvatarType::MainPlayer) {
            // Drawn in the scene, where it was cast, while the caster moves on.
            if (const Ref<CSPreLoadingBase> root = CSPreLoadingBase::Sington) parent = root->SkillAnchor();
        } else if (const Ref<engine::Transform> bound = TransformOf(owner->Parent())) {
            parent = bound;
        }
    }
    PutUnder(CacheTrans, parent);
    MakeAnimation();
}

// With a begin delay this only notes the time and the argument; `Update` makes the base call
// later. A repeated call restarts the wait.
void CSSkillStartEffect::Play(float time) {
    mDucationTime = time;
    mBeginPlayTime = engine::Time::Now();
    mBeginDelay = skillEffect && skillEffect->beginDelay() != 0;
    if (!mBeginDelay) CSSkillEffect::Play(time);
}

void CSSkillStartEffect::Update() {
    CSSkillEffect::Update();
    if (!mBeginDelay || !skillEffect) return;
    // `beginDelay` is in milliseconds and game time in seconds: 250 played at 10.0 starts with the
    // first update at 10.25 or later. The flag falls first, so the base `Play` runs once per wait.
    if (engine::Time::Now() - mBeginPlayTime >= static_cast<float>(skillEffect->beginDelay()) / 1000) {
        mBeginDelay = false;
        CSSkillEffect::Play(mDucationTime);
    }
}

void CSSkillStartEffect::SetPos() {
    if (!Go || !skillEffect) return;
    const Ref<Controller> caster = Caster();
    const bool atTarget = skillEffect->groupid() == kAtTargetGroup;
    const Ref<Controller> anchor = atTarget ? TargetAvatar() : caster;
    if (skillDirectionDic && caster && caster->Model && caster->Model->Action())
        curDirection = caster->Model->Action()->Direction();
    const engine::Vector3 offset = AnchoredOffset(anchor);
    if (atTarget) {
        halfTargetHeight = WorldRootPoint(offset);
        PlaceAt(TargetPos());
    } else if (caster && caster->transform) {
        halfTargetHeight = caster->transform->PointToWorld(offset);
        PlaceAt(halfTargetHeight);
    }
}

void CSSkillStartEffect::OnLoadCallBack() {
    // With no animation or object no start callback can come, so `OnStart` is called directly;
    // otherwise the flight and the hits would not be played.
    if (!Animation || !Go) return OnStart();
    HookStartAndFinish(BindWeak(this, &CSSkillStartEffect::OnStart));
    Show(true);
    StopMoveEffect();
}

void CSSkillStartEffect::OnStart() {
    Unhook(Animation, BindWeak(this, &CSSkillStartEffect::OnStart));
    const Ref<CSSkillEffectMultiGroup> owner = skillOwner();
    if (skillEffect && owner) owner->PlayAfterStart(getEffectTime());
}

void CSSkillStartEffect::StopMoveEffect() {
    const Ref<CSSkillEffectMultiGroup> owner = skillOwner();
    if (skillEffect && owner && skillEffect->model3() != 0) owner->Item(CSSkillEffectMultiGroup::Move)->Stop();
}

void CSSkillMoveEffect::Init(const Ref<CSSkillEffectMultiGroup>& owner) {
    if (!TakeColumns(owner)) return;
    MakeObject();
    if (const Ref<engine::Transform> bound = TransformOf(owner->Parent())) {
        CacheTrans->SetParent(bound, true);
        CacheTrans->LocalPosition(engine::Vector3(0));
    }
    MakeAnimation();
}

void CSSkillMoveEffect::Play(float time) {
    // Clears what an earlier flight left, so `Update` doesn't keep moving the object while the new
    // play is being prepared.
    StopMove();
    CSSkillEffect::Play(time);
}

void CSSkillMoveEffect::StopMove() {
    if (Animation) Animation->Stop();
    Stop();
    isMove = false;
    AttackPositionSecond = nullptr;
    if (CacheTrans) CacheTrans->Position(engine::Vector3(0));
}

void CSSkillMoveEffect::OnLoadCallBack() {
    if (!Animation) return OnStart();
    Animation->setLoop(true);
    HookStartAndFinish(BindWeak(this, &CSSkillMoveEffect::OnStart));
}

void CSSkillMoveEffect::SetPos() {
    if (!Go) return;
    skillDir = nullptr;
    const Ref<Controller> caster = Caster();
    const engine::Vector3 offset = AnchoredOffset(caster);
    // Only the target's anchor height counts here; `getEffectTime` adds it to the target's
    // position. `SetPos` must therefore run before `OnStart`.
    halfTargetHeight = WorldRootPoint({0, GetAnchorHeight(0, TargetAvatar()), 0});
    const Ref<CSCell> start = StartPosition ? StartPosition : caster ? caster->OldCell() : nullptr;
    if (start) PlaceAt(start->WorldPosition3() + WorldRootPoint(offset));
}

void CSSkillMoveEffect::OnStart() {
    Unhook(Animation, BindWeak(this, &CSSkillMoveEffect::OnStart));
    if (Animation) {
        isMove = true;
        Show(true);
    }
    const Ref<CSSkillEffectMultiGroup> owner = skillOwner();
    if (!skillEffect || !owner) return;
    mAddSpeed = 0;
    if (const Ref<Controller> caster = Caster()) {
        AttackPosition = caster->skillTargetCoord;
        m_MoveTargetPos = TargetPos();
        // The share is relative to 1: at `mSpeed` 10 a factor of 1.5 adds 5 and one of 0.8 takes
        // off 2. A factor of 0 or less counts as no change.
        if (caster->attackSpeedFactor > 0) mAddSpeed = (caster->attackSpeedFactor - 1) * mSpeed;
    }
    PlayAudio();
    // Estimated before the first step, while the projectile is still at its start, so the time
    // covers the whole way.
    owner->PlayAfterFlight(getEffectTime());
}

void CSSkillMoveEffect::Update() {
    CSSkillEffect::Update();
    MoveTO();
}

void CSSkillMoveEffect::MoveTO() {
    if (!isMove || !Animation || !CacheTrans) return;
    if (m_MoveTargetPos == engine::Vector3(0)) return StopMove();
    const engine::Vector3 position = CacheTrans->Position();
    const engine::Vector3 from = Flat(position);
    // `MoveTowards` does not pass its target, so a long frame can't overshoot. At a total speed of
    // 15 and a frame of 0.02 the step is at most 0.3.
    const engine::Vector3 next =
        engine::MoveTowards(from, m_MoveTargetPos, engine::Time::Delta() * (mSpeed + mAddSpeed));
    CacheTrans->Position({next.x, next.y, position.z});
    // Measured before the step: one that lands on the point ends the flight in the next update.
    const float distance = glm::distance(from, m_MoveTargetPos);
    SetRotation(m_MoveTargetPos);
    // Comes last because `StopMove` puts the object at the origin, which would spoil the position
    // and rotation set above.
    if (distance <= kArrival) StopMove();
}

float CSSkillMoveEffect::getEffectTime() {
    // A script may set `mSpeed` to 0: an endless wait would hold the hits back for good.
    if (!CacheTrans || mSpeed == 0) return 0;
    engine::Vector3 target(0);
    if (const Ref<Controller> avatar = TargetAvatar()) {
        target = avatar->getRealPosition2() + halfTargetHeight;
    } else if (AttackPosition) {
        target = AttackPosition->WorldPosition3() + halfTargetHeight;
    }
    return glm::distance(Flat(CacheTrans->Position()), target) / mSpeed;
}

void CSSkillEndEffect::Init(const Ref<CSSkillEffectMultiGroup>& owner) {
    if (!TakeColumns(owner)) return;
    MakeObject();
    PutUnder(CacheTrans, TransformOf(owner->Parent()));
    MakeAnimation();
}

void CSSkillEndEffect::Play(float time) {
    // Hidden until `OnStart`, so the last hit's picture doesn't show during the wait; a hit that
    // lacks its target simply stays hidden.
    Show(false);
    if (TargetAvatar() || (skillEffect && skillEffect->targetType2() != SkillEffectTargetType::TARGET))
        CSSkillEffect::Play(time);
}

void CSSkillEndEffect::OnLoadCallBack() {
    // Unlike the flash and the projectile, this needs no fallback without an animation: no later
    // stage waits for its `OnStart`.
    if (Animation) HookStartAndFinish(BindWeak(this, &CSSkillEndEffect::OnStart));
}

void CSSkillEndEffect::SetPos() {
    const Ref<Controller> target = TargetAvatar();
    if (!Go || (!target && !AttackPosition)) return;
    halfTargetHeight = WorldRootPoint(AnchoredOffset(target));
    PlaceAt(TargetPos());
}

void CSSkillEndEffect::OnStart() {
    if (!Animation) return;
    Unhook(Animation, BindWeak(this, &CSSkillEndEffect::OnStart));
    Show(true);
    isMove = true;
    PlayAudio();
}

void CSSkillEndEffect::Update() {
    CSSkillEffect::Update();
    // The delay's value isn't used here, only whether it is nonzero. `isMove` holds the following
    // back until `OnStart` and ends it at `Stop`.
    if (skillEffect && skillEffect->beAttackDelayTime() != 0 && isMove && Go && CacheTrans)
        CacheTrans->Position(TargetPos());
}

void CSSkillEndEffect::Stop() {
    CSSkillEffect::Stop();
    isMove = false;
}

void CSSkillEndFootEffect::Init(const Ref<CSSkillEffectMultiGroup>& owner) {
    if (!TakeColumns(owner)) return;
    MakeObject();
    const Ref<Controller> caster = Caster();
    if (followType != 0 && caster) {
        PutUnder(CacheTrans, caster->transform);
        // Taken once, at 0.6 of the model's height, so 200 gives 120; a later change of model
        // doesn't reach it before the next `Init`.
        mAnchorHeight = caster->Model ? 0.6f * static_cast<float>(caster->Model->ModelHeight) : 0;
    } else {
        PutUnder(CacheTrans, TransformOf(owner->Parent()));
    }
    MakeAnimation();
}

float CSSkillEndFootEffect::GetAnchorHeight(int anchor, const Ref<Controller>& avatar) {
    if (!avatar || anchor != 0) return 0;
    if (followType != 0) return mAnchorHeight;
    return CSSkillEffect::GetAnchorHeight(anchor, avatar);
}

void CSSkillEndFootEffect::Play(float time) {
    Show(false);
    CSSkillEffect::Play(time);
}

void CSSkillEndFootEffect::OnLoadCallBack() {
    if (Animation) HookStartAndFinish(BindWeak(this, &CSSkillEndFootEffect::OnStart));
}

void CSSkillEndFootEffect::SetPos() {
    const Ref<Controller> target = TargetAvatar();
    if (!Go || (!target && !AttackPosition)) return;
    const engine::Vector3 offset = AnchoredOffset(target);
    halfTargetHeight = WorldRootPoint(offset);
    // As a child of the caster the object takes the offset in local space and is carried along;
    // otherwise it is put at the target in world space.
    if (followType != 0) {
        CacheTrans->LocalPosition(offset);
    } else {
        PlaceAt(TargetPos());
    }
}

void CSSkillEndFootEffect::OnStart() {
    if (!Animation) return;
    Unhook(Animation, BindWeak(this, &CSSkillEndFootEffect::OnStart));
    Show(true);
    isMove = true;
}

void CSSkillEndFootEffect::Update() {
    CSSkillEffect::Update();
    // Left out when following, since a world position at the target would pull the object off the
    // caster.
    if (skillEffect && skillEffect->beAttackDelayTime() != 0 && isMove && Go && CacheTrans && followType == 0)
        CacheTrans->Position(TargetPos());
}

void CSSkillEndFootEffect::Stop() {
    CSSkillEffect::Stop();
    isMove = false;
}

}  // namespace qv
