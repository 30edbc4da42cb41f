#pragma once

#include "avatar/skills/cs_skill_effect.h"

namespace qv {

class Controller;
class CSSkillEffectMultiGroup;

/// The flash of a skill on its caster, or at the target for the skills of `kAtTargetGroup`. It may wait the row's
/// `beginDelay` before it plays, and its start sets off the flight or the hits.
class QV_SCRIPT CSSkillStartEffect final : public CSSkillEffect {
public:
    /// The skills whose flash is drawn at the target.
    static constexpr int kAtTargetGroup = 2150000;

    /// Game time of the last `Play`.
    float mBeginPlayTime = 0;
    /// The play delay, kept while the begin delay runs.
    float mDucationTime = 0;

    /// True while waiting for the row's `beginDelay`.
    QV_PROPERTY bool mIsBeginDelay() const { return mBeginDelay; }
    QV_PROPERTY void mIsBeginDelay(bool value) { mBeginDelay = value; }

    QV_PROPERTY int mType() const override { return 1; }
    void Init(const Ref<CSSkillEffectMultiGroup>& skillOwner) override;
    void Play(float time) override;
    void OnLoadCallBack() override;
    void SetPos() override;
    void Update() override;

    void OnStart();
    /// Stops the group's flights, when the row has one.
    void StopMoveEffect();

private:
    bool mBeginDelay = false;
};

/// The projectile. It flies toward the point it aimed at when its flight began, at `mSpeed` plus the attack-speed
/// share, and its start plays the hits after the row's `delay2` percent of the estimated flight.
class QV_SCRIPT CSSkillMoveEffect final : public CSSkillEffect {
public:
    /// While it flies.
    bool isMove = false;
    /// Fixed when the flight begins; a target that moves is not followed.
    engine::Vector3 m_MoveTargetPos{0};

    QV_PROPERTY int mType() const override { return 2; }
    void Init(const Ref<CSSkillEffectMultiGroup>& skillOwner) override;
    void Play(float time) override;
    void OnLoadCallBack() override;
    void SetPos() override;
    /// The distance to the target over `mSpeed`, without the attack-speed share.
    float getEffectTime() override;
    void Update() override;

    void OnStart();
    /// Ends the flight: hidden, and put at the origin.
    void StopMove();
    void MoveTO();
};

/// The hit on the target. One of kind `TARGET` plays only with a target avatar; with the row's `beAttackDelayTime`
/// it follows its target while it shows.
class QV_SCRIPT CSSkillEndEffect final : public CSSkillEffect {
public:
    /// While it shows, and may follow.
    bool isMove = false;

    QV_PROPERTY int mType() const override { return 3; }
    void Init(const Ref<CSSkillEffectMultiGroup>& skillOwner) override;
    void Play(float time) override;
    void OnLoadCallBack() override;
    void SetPos() override;
    void Stop() override;
    void Update() override;

    void OnStart();
};

/// The second hit: at the target, or with `followType4` on the caster, moving with it.
class QV_SCRIPT CSSkillEndFootEffect final : public CSSkillEffect {
public:
    bool isMove = false;
    /// The height above the caster while it follows the caster.
    float mAnchorHeight = 0;

    QV_PROPERTY int mType() const override { return 4; }
    void Init(const Ref<CSSkillEffectMultiGroup>& skillOwner) override;
    float GetAnchorHeight(int anchor, const Ref<Controller>& avatar) override;
    void Play(float time) override;
    void OnLoadCallBack() override;
    void SetPos() override;
    void Stop() override;
    void Update() override;

    void OnStart();
};

}  // namespace qv
