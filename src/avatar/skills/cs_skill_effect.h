#pragma once

#include <string>

#include "base/callback.h"
#include "base/dictionary.h"
#include "engine/maths/vector.h"

namespace qv {

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
namespace widgets {
class UIAtlas;
}
namespace TABLE {
class IntList;
class SKILLDIRECTION;
class SKILLEFFECT;
}  // namespace TABLE

class CSCell;
class CSResource;
class CSSkillAnimation;
class CSSkillEffectMultiGroup;
class Controller;

/// One animated sprite of a skill: the flash on the caster, the projectile, or one of the two hits. It owns a hidden
/// object with a skill animation, loads its stage's atlas for the caster's facing, and works out where it aims, how
/// it turns and how deep it lies. Its kinds say where it hangs and what its start and end set off.
class QV_SCRIPT CSSkillEffect : public Object {
public:
    using ResourceHandler = Callback<void(const Ref<CSResource>&)>;

    Ref<TABLE::SKILLEFFECT> skillEffect;
    /// Made once by the kind's `Init`; also the animation's object, so the effect's position is its position.
    Ref<engine::SceneObject> Go;
    Ref<engine::Transform> CacheTrans;
    Ref<CSSkillAnimation> Animation;
    /// Chooses the offset row: 0 to 7 clockwise from up, 8 for any.
    int curDirection = 8;
    /// World units a second.
    float mSpeed = 0;
    /// The attack-speed share added to `mSpeed` during a flight.
    float mAddSpeed = 0;
    Ref<CSCell> AttackPosition;
    /// Where a flight starts; null for the caster's cell.
    Ref<CSCell> StartPosition;
    /// Aimed at when there is no `AttackPosition`.
    Ref<CSCell> AttackPositionSecond;
    int modelID = 0;
    int fps = 0;
    /// Steps of 45 degrees added to the facing; 8 never turns.
    int rotationBeginDir = 0;
    int depthType = 0;
    /// The z of a hit, worked out when it plays.
    float mDepth = 0;
    int audioID = 0;
    /// By direction, this model's offset rows; null if it has none.
    Ref<Dictionary<int, Ref<TABLE::SKILLDIRECTION>>> skillDirectionDic;
    /// Added in the world to the point aimed at.
    engine::Vector3 halfTargetHeight{0};
    /// The row that the last `GetDeviationValue` chose.
    Ref<TABLE::SKILLDIRECTION> skillDir;
    /// Not empty for an effect with an atlas for each direction.
    Ref<TABLE::IntList> modelFrameList;
    /// A `SkillEffectLayer`.
    int layer = 0;
    /// In percent, for an effect with an atlas for each direction.
    int scale = 0;
    int followType = 0;
    /// Seconds from `Play` to the start of the animation.
    float playTime = 0;
    int currentFrameNamesCount = 0;
    /// Run once when the atlas arrives.
    ResourceHandler onLoadCallBack;

    /// 1 Start, 2 Move, 3 End, 4 EndFoot; 0 for none of them.
    QV_PROPERTY virtual int mType() const { return 0; }
    QV_PROPERTY virtual bool isPlaying() const { return mIsPlaying; }
    /// False also ends the wait for the atlas.
    QV_PROPERTY virtual void isPlaying(bool value);
    QV_PROPERTY bool isLoadingRes() const { return mIsLoadingRes; }
    QV_PROPERTY void isLoadingRes(bool value) { mIsLoadingRes = value; }
    QV_PROPERTY Ref<CSSkillEffectMultiGroup> skillOwner() const;

    /// Keeps the group and its row.
    virtual void Init(const Ref<CSSkillEffectMultiGroup>& skillOwner);
    /// 0.6 of the avatar's model height, or 0 without an avatar or with `anchor` set.
    virtual float GetAnchorHeight(int anchor, const Ref<Controller>& avatar);
    /// Places, turns and deepens the effect, then has its animation begin `time` seconds from now, or from when its
    /// atlas arrives if that is later.
    virtual void Play(float time);
    virtual void OnLoadCallBack() {}
    virtual void SetPos() {}
    /// Hides the effect, and forgets an atlas still awaited.
    virtual void Stop();
    /// The animation's estimated length; 0 without one.
    virtual float getEffectTime();
    virtual void Update();
    virtual void PlayAudio();

    /// The point in the world the effect aims at: the target avatar, else the target cell, else the second one, else
    /// the origin. A hit takes `mDepth` as its z.
    QV_PROPERTY engine::Vector3 TargetPos();
    /// The offset of the row for `curDirection` (or for any direction), in the world root's units.
    QV_PROPERTY engine::Vector3 GetDeviationValue();
    /// Hides the effect under the skill pool anchor.
    void RemoveAttach();
    void SetRotation(const engine::Vector3& targetPos);
    void SetDepth();
    void SetFrame();
    void LoadRes(const ResourceHandler& callback);
    void OnLoadedRes(const Ref<CSResource>& res);
    void OnLoad(const Ref<CSResource>& res);
    /// Hands the atlas over to the resource pool of its path, which releases it once it has stayed unused.
    void AtlasPoolItemDeal(const Ref<widgets::UIAtlas>& atlas);
    void OnFinish();

protected:
    /// The caster, through the group.
    Ref<Controller> Caster() const;
    /// The group's target avatar.
    Ref<Controller> TargetAvatar() const;
    /// The cell the depth goes by: the caster's for the flash and the flight; for a hit the caster's when it follows
    /// the caster, else the target's, else the target cell.
    Ref<CSCell> DepthCell() const;
    /// Keeps the group and copies the stage's columns; false, and nothing shows, for a stage without a model.
    bool TakeColumns(const Ref<CSSkillEffectMultiGroup>& owner);
    /// The object, made once, hidden.
    void MakeObject();
    /// On the object, made once.
    void MakeAnimation();
    /// The offset from the row chosen for the facing, raised by the anchor height of `avatar`.
    engine::Vector3 AnchoredOffset(const Ref<Controller>& avatar);
    /// Sets x and y of the world position, keeping z.
    void PlaceAt(const engine::Vector3& point);
    void Show(bool show);
    /// The frame player's callbacks, each there once.
    void HookStartAndFinish(const Action& onStart);
    /// From the world root's space to the world; unchanged without a scene root.
    static engine::Vector3 WorldRootPoint(const engine::Vector3& point);

    bool mIsPlaying = false;
    bool mIsLoadingRes = false;

private:
    Weak<CSSkillEffectMultiGroup> mSkillOwner;
    /// Of the last request: an atlas of an earlier facing that arrives late is not shown.
    std::string mRequestedPath;
    /// The animation of a stage that lost its model, for when a rebinding gives it one again.
    Ref<CSSkillAnimation> mSpareAnimation;
};

}  // namespace qv
