#pragma once

#include "base/callback.h"
#include "base/list.h"
#include "engine/maths/color.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv {

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class AvatarState;
class CSAction;
class CSBody;
class CSBottom;
class CSCell;
class CSEffect;
class CSHair;
class CSMount;
class CSMountHead;
class CSOrgan;
class CSReservedPart;
class CSWeapon;
class CSWing;
class ModelLoadBase;

/// Names the objects of an avatar's template on which its parts are drawn. Any may be missing.
class QV_SCRIPT CSModelModule final : public engine::Component {
public:
    Ref<engine::SceneObject> Root;
    Ref<engine::SceneObject> Top;
    Ref<engine::SceneObject> Body;
    Ref<engine::SceneObject> Weapon;
    Ref<engine::SceneObject> Effect;
    Ref<engine::SceneObject> Bottom;
    Ref<engine::SceneObject> Mount;
    Ref<engine::SceneObject> MountHead;
    Ref<engine::SceneObject> Wing;
    Ref<engine::SceneObject> Hair;
    Ref<engine::SceneObject> ReservedPart;
    Ref<engine::SceneObject> BuffToot;
    bool isHasBottom = false;

protected:
    void DropReferences() override;
};

/// The composed avatar of one controller: its parts, kept in step in motion, direction, depth, speed and colour.
class QV_SCRIPT CSModel final : public Object {
public:
    static constexpr float ATTACK_INTERVAL_TIME = 0.6f;
    static constexpr float READY_INTERVAL_TIME = 0.6f;

    CSModel();

    Ref<List<Ref<CSOrgan>>> Parts = New<List<Ref<CSOrgan>>>();
    Ref<CSBody> Body;
    Ref<CSWeapon> Weapon;
    Ref<CSEffect> Effect;
    Ref<CSBottom> Bottom;
    Ref<CSWing> Wing;
    Ref<CSMount> mMount;
    Ref<CSMountHead> mMountHead;
    Ref<CSHair> mHair;
    Ref<CSReservedPart> ReservedPart;
    /// Game time of the last `setAction`.
    float lastMotionBeginTime = 0;
    /// Game time until which the hit flash lasts.
    float mBeAttackTime = 0;
    /// Where effects go above the avatar.
    int ModelHeight = 0;
    /// Told the new direction after a turn.
    Callback<void(int)> onDirectionChange;

    QV_PROPERTY const Ref<CSAction>& Action() const { return mAction; }
    /// 0 normal, 1 translucent, 16 dead and translucent. A change shows at the next update.
    QV_PROPERTY int ShaderType() const { return mShaderType; }
    QV_PROPERTY void ShaderType(int type);
    QV_PROPERTY bool IsShaderChange() const { return mIsShaderChange; }
    QV_PROPERTY void IsShaderChange(bool value) { mIsShaderChange = value; }
    QV_PROPERTY bool IsHiding() const;
    QV_PROPERTY int AvatarType() const { return avatarType; }

    void InitData(const Ref<engine::Transform>& tr, int _avatarType, const Callback<void(bool)>& _replaceEquip,
                  const Ref<AvatarState>& avatarState);
    void InitPart(const Ref<CSModelModule>& module);
    void initAnimationFPS();
    /// A motion already shown restarts only if it does not loop.
    void setAction(int motion, int stopType);
    /// `isForceSet` changes nothing.
    void setDirection(int direction, bool isForceSet);
    void setDirection(const engine::Vector3& position, const Ref<CSCell>& oldCell);
    void SetAttackDirection(const engine::Vector3& position, const Ref<CSCell>& oldCell);
    /// Gives every part its atlas from a finished batch.
    void setModelAtlas(const Ref<ModelLoadBase>& p);
    QV_NATIVE void Update();
    QV_NATIVE void UpdateShaderName();
    void SetShaderName();
    void SetFrameRate();
    void SetAdjustTime(float deltaTime) { m_AdjustTime = deltaTime; }
    void RefreshFrameRate(float deltaTime);
    void SetFPS();
    void SetFPSMotion(int motion);
    void SetLoop(bool bl);
    void SetFrame(int motion);
    void AttachBottom(const Ref<CSBottom>& b, const Ref<engine::Transform>& p);
    void ClearBottom();
    void InitShadow(bool isShow);
    void ShowShadow(int stru, bool isShow);
    int getModelHeight() const;
    void ResetBodyPosition();
    void ResetBodyOffsetPosition();
    bool EndOfAction(int motion, const std::string& m) const;
    /// Whether the body plays.
    bool EndOfAction() const;
    QV_NATIVE float AttackActionTime() const;
    bool IsAttackPlaying() const;
    bool IsReadyPlaying() const;
    void SetWeaponCareer(int career);
    void ClearAction();
    void ClearOrgan();
    /// Drops the parts and every callback.
    void Release();
    void Reset();
    /// Keeps the callbacks, for reuse.
    void Destroy();

private:
    float getDepth(int structure, int bearing) const;
    void SwitchAction(bool isReset);
    void SwitchActionDirection(bool isReset);
    void ReplaceEquip();
    void SetFrameRateMotion(int motion);
    void SetPartsAtlas(ModelLoadBase& p);
    void SetBottom();
    void SetShareMat(int type, int matType, const engine::Color& colour, const engine::Color& grey);
    bool IsPlayingWithin(int first, int last, float interval) const;
    template <class T>
    void AddPart(Ref<T>& slot, const Ref<engine::SceneObject>& go);
    /// Gives `order` each part in the list's order.
    template <class F>
    void EachPart(const F& order) const;

    int lastMotion = -1;
    int lastDirection = -1;
    float m_AdjustTime = 0;
    float m_CurFrameRate = 0;
    Ref<CSAction> mAction;
    int avatarType = 0;
    int roleCareer = 0;
    Ref<engine::Transform> rootTransform;
    Callback<void(bool)> replaceEquip;
    int mShaderType = 0;
    bool mIsShaderChange = false;
    bool mIsPlayingBeAttackShader = false;
    Ref<AvatarState> avatarState;
};

}  // namespace qv
