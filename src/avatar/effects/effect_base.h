#pragma once

#include <string>

#include "avatar/effects/pooled_effect.h"
#include "engine/world/component.h"

namespace qv {

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class CSEffectAnimation;
class CSResource;

/// The blend of a pooled effect; any other value keeps the sprite's own material.
class QV_SCRIPT EEffectShaderType {
public:
    EEffectShaderType() = delete;

    static constexpr int BLEND = 6;
    static constexpr int ALPHA_BLEND = 7;

    /// The `EShareMatType` of a shader type; -1 for one that keeps the sprite's material.
    static int MaterialTypeOf(int shaderType);
};

/// A short atlas animation from a row of the effect table, borrowed from a class pool: an aura on an avatar, a marker
/// in the scene, a buff. Its object is made from the template "effectBase" when its atlas first arrives and is kept
/// while the effect is pooled. It ends by its destroy time, by recycling itself when a one-shot animation finishes,
/// or by the scripts.
class QV_SCRIPT EffectBase : public PooledEffect {
public:
    Ref<CSEffectAnimation> mEffectAnimation;
    float mScale = 1;
    Ref<CSResource> mResource;

    /// `destroyTime` in milliseconds; `playType` 0 loops; `fps` below 1 means 10.
    virtual void Init(int x, int y, int z, int playType, int fps, int shaderType, int destroyTime, float scale);
    /// Requests the atlas resource and builds the effect under `parent` when it arrives.
    virtual void Play(const Ref<engine::Transform>& parent, const std::string& resName, int resType, int resAssistType,
                      const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete);
    void OnLoaded(const Ref<CSResource>& res) override;
    void Recycle() override;
    void Destroy() override;

protected:
    /// Looks the row up and plays it with that local position; false, after recycling when asked, without a row.
    bool PlayRow(int effectId, const Ref<engine::Transform>& parent, const engine::Vector3& offset, float scale,
                 const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete);
    /// Recycles when asked, after a play that cannot go on.
    void GiveUp(bool isRecycle);
};

/// An effect on an avatar, of a kind that the caller chooses.
class QV_SCRIPT AvatarEffect final : public EffectBase {
public:
    int avatarEffectType = 0;

    /// `offsetY` changes nothing.
    void Play(int type, int effectId, const Ref<engine::Transform>& parent, int offsetY, const Action& onLoadCallBack,
              bool isRecycle, bool isCanBeDelete);
    void OnRecycle() override;
    using EffectBase::Play;
};

/// An effect in the scene: at the row's offset, on a map cell, or at a point.
class QV_SCRIPT SceneEffect final : public EffectBase {
public:
    /// The cell it was last placed on.
    int coordX = 0;
    int coordY = 0;

    void Play(int effectId, const Ref<engine::Transform>& parent, const Action& onLoadCallBack, bool isRecycle,
              bool isCanBeDelete);
    /// Nothing without that cell on the map.
    void Play(int effectId, const Ref<engine::Transform>& parent, int coordX, int coordY, const Action& onLoadCallBack,
              bool isRecycle, bool isCanBeDelete);
    /// At `pos` under the parent. Nothing without the cell it was last placed on: (0, 0) for one fresh from its pool
    /// or placed at the row's offset.
    void Play(int effectId, const Ref<engine::Transform>& parent, const engine::Vector3& pos,
              const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete);
    /// Also forgets the cell.
    void Recycle() override;
    using EffectBase::Play;
};

class QV_SCRIPT CSAvatarEffectMgr {
public:
    CSAvatarEffectMgr() = delete;

    /// A pooled avatar effect playing under `anchor`; null without the pools, or when it went back at once: the pool
    /// may hand it to another caller, whose effect a `Stop` or `Recycle` of this one would end.
    static Ref<AvatarEffect> GetPlay(int type, int effectId, const Ref<engine::Transform>& anchor, int offsetY,
                                     const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete);
};

/// Destroys its own object `DestroyTime` scaled seconds after it starts.
class QV_SCRIPT EffectDestroy final : public engine::Component {
public:
    float DestroyTime = 2;

private:
    void OnStarted() override;
};

}  // namespace qv
