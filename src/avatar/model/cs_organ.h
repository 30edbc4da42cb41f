#pragma once

#include "avatar/weapon_data.h"
#include "base/object.h"
#include "engine/maths/color.h"
#include "engine/maths/vector.h"

namespace qv {

namespace engine {
class BoxCollider;
class EngineObject;
class Material;
class SceneObject;
class Transform;
}  // namespace engine
namespace widgets {
class UIAtlas;
}

class CSAction;
class CSSpriteAnimation;
class CSSpriteBase;
class PXBaseFrame;

/// One drawn layer of an avatar on its own object of the avatar's template: which slot it fills, and the model's
/// orders turned into calls on its animation. Every order changes nothing until `Initialization` made the animation.
class QV_SCRIPT CSOrgan : public Object {
public:
    CSOrgan(const Ref<engine::SceneObject>& gb, const Ref<CSAction>& action, int avatarType);

    Ref<engine::SceneObject> Go;
    Ref<engine::Transform> GoTrans;
    /// 9 is the ground ring, which material changes pass by.
    int Type = 0;
    /// A `ModelBearing` that decides the depth in place of the slot; 0 for none.
    int modifyType = 0;

private:
    // Near the start of the object, since every part of every avatar steps its player each frame: the animation that
    // the player was taken from, and that player.
    Ref<CSSpriteAnimation> mStepped;
    Ref<PXBaseFrame> mPlayer;

public:
    Ref<CSSpriteAnimation> Animation;
    Ref<engine::BoxCollider> box;
    int Structure = 0;
    int avatarType = 0;
    bool IsHasShadow = false;
    Ref<CSAction> action;

    virtual void Initialization();
    virtual void SetAtlas(const Ref<widgets::UIAtlas>& atlas, int curDirection, int shaderType);
    virtual void InitOrgan();
    virtual void SwitchAction(int curDirection, bool isReset, float depth);
    virtual void SwitchActionDirection(int curDirection, bool isReset, float depth);
    virtual void SetPartDepth(float depth);
    virtual void ClearAtlas();
    virtual void SetFPS(int fps);
    virtual void SetFrameRate(float frameRate);
    virtual void SetLoop(bool bl);
    virtual void SetCurrentFrame(int frame);
    virtual void SetStopFrameType(int motion, int stopType);
    virtual void Update();
    virtual void OnChangeOneFrame(int /*frame*/) {}

    void Play(bool isReset);
    bool getLoop() const;
    bool getMediaStop() const;
    bool EndOfAction(int motion, const std::string& m) const;
    float getMediaTime() const;
    void ShowShadow(bool isShow);
    void InitShadow(bool isShow);
    /// The height of the frame shown.
    int GetModelHeight() const;
    /// The atlas, or else the picture, that picks a shared material.
    Ref<engine::EngineObject> GetShareMatObj() const;
    /// Types 2 and 3 go to the shadow, the others to the part itself.
    void SetShareMat(int type, int matType, const engine::Color& color, const engine::Color& greyColor);
    void SetShareMat(int type, int matType, const engine::Color& color);
    void SetShaderColor(const Ref<engine::Material>& mat, const engine::Color& color);
    /// Tells the animation's sprites that the part goes, which changes nothing of them: they stay on their objects.
    void Release();

protected:
    /// A kind of part: its number and slot.
    CSOrgan(const Ref<engine::SceneObject>& gb, const Ref<CSAction>& action, int avatarType, int type, int structure)
        : CSOrgan(gb, action, avatarType) {
        Type = type;
        Structure = structure;
    }

    Ref<CSSpriteBase> MainSprite() const;
    /// The step with the player of the animation that the part has now, taken first. Apart from the step of every
    /// part, which then costs a comparison more than stepping the player.
    [[gnu::noinline]] void StepAnotherAnimation();
    /// Sets the local position of the part's object.
    void PlaceAt(float x, float y, float z) const;
};

/// The body, which carries the avatar's click box; a monster's stands a little higher.
class QV_SCRIPT CSBody final : public CSOrgan {
public:
    static constexpr engine::Vector3 BODY_OFFSET{0, 20, 0};

    CSBody(const Ref<engine::SceneObject>& gb, const Ref<CSAction>& action, int avatarType);

    Ref<CSSpriteBase> sprite;

    void Initialization() override;
    void Update() override;
    void ResetPosition();
    void ResetOffsetPosition();
};

/// A player's weapon goes behind or before the body frame by frame in running and the two main attacks.
class QV_SCRIPT CSWeapon final : public CSOrgan {
public:
    static const Ref<WeaponData> WeaponDepth;

    CSWeapon(const Ref<engine::SceneObject>& gb, const Ref<CSAction>& action, int avatarType);

    int roleCareer = 0;

    void Initialization() override;
    void OnChangeOneFrame(int frame) override;
    void SetCareer(int career) { roleCareer = career; }
};

// The kinds that differ from the plain part only in their numbers.

class QV_SCRIPT CSBottom final : public CSOrgan {
public:
    CSBottom(const Ref<engine::SceneObject>& gb, const Ref<CSAction>& action, int avatarType)
        : CSOrgan(gb, action, avatarType, 9, 4) {}
};

class QV_SCRIPT CSEffect final : public CSOrgan {
public:
    CSEffect(const Ref<engine::SceneObject>& gb, const Ref<CSAction>& action, int avatarType)
        : CSOrgan(gb, action, avatarType, 10, 5) {}
};

class QV_SCRIPT CSWing final : public CSOrgan {
public:
    CSWing(const Ref<engine::SceneObject>& gb, const Ref<CSAction>& action, int avatarType)
        : CSOrgan(gb, action, avatarType, 12, 6) {}
    void SetPotion(float x, float y, float z) { PlaceAt(x, y, z); }
};

class QV_SCRIPT CSMount final : public CSOrgan {
public:
    CSMount(const Ref<engine::SceneObject>& gb, const Ref<CSAction>& action, int avatarType)
        : CSOrgan(gb, action, avatarType, 12, 7) {}
};

class QV_SCRIPT CSMountHead final : public CSOrgan {
public:
    CSMountHead(const Ref<engine::SceneObject>& gb, const Ref<CSAction>& action, int avatarType)
        : CSOrgan(gb, action, avatarType, 0, 8) {}
};

class QV_SCRIPT CSHair final : public CSOrgan {
public:
    CSHair(const Ref<engine::SceneObject>& gb, const Ref<CSAction>& action, int avatarType)
        : CSOrgan(gb, action, avatarType, 0, 10) {}
};

class QV_SCRIPT CSReservedPart final : public CSOrgan {
public:
    CSReservedPart(const Ref<engine::SceneObject>& gb, const Ref<CSAction>& action, int avatarType)
        : CSOrgan(gb, action, avatarType, 10, 11) {}
    void SetPotion(float x, float y, float z) { PlaceAt(x, y, z); }
};

}  // namespace qv
