#pragma once

#include <string>

#include "avatar/effects/pooled_effect.h"

namespace qv {

namespace engine {
class MeshHolder;
class MeshRenderer;
class Transform;
}  // namespace engine

class CSResource;
class CSSpriteEffect;

/// A pooled effect of the same shape as `EffectBase`, whose object shows one sprite that pops and fades by stepped
/// tweens instead of playing frames. It ends by its destroy time or by the scripts.
class QV_SCRIPT SpriteEffectBase : public PooledEffect {
public:
    Ref<engine::MeshHolder> mMeshFilter;
    Ref<engine::MeshRenderer> mMeshRenderer;
    Ref<CSSpriteEffect> m_SpriteEffect;

    virtual void Init(int x, int y, int z, int playType, int fps, int shaderType, int destroyTime);
    virtual void Play(const Ref<engine::Transform>& parent, const std::string& resName, int resType, int resAssistType,
                      const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete);
    void OnLoaded(const Ref<CSResource>& res) override;
    void Recycle() override;
    void Destroy() override;

private:
    /// The atlas of the current use, let go of when the effect goes back to its pool.
    Ref<CSResource> mAtlas;
};

/// A buff shown as a popping, fading sprite.
class QV_SCRIPT SpriteBuffEffect final : public SpriteEffectBase {
public:
    int mOffsetY = 0;

    QV_PROPERTY int BuffId() const { return mBuffId; }
    QV_PROPERTY void BuffId(int id) { mBuffId = id; }

    void Play(int buffId, int effectId, const Ref<engine::Transform>& parent, int offsetY, const Action& onLoadCallBack,
              bool isRecycle, bool isCanBeDelete);
    void OnRecycle() override;
    using SpriteEffectBase::Play;

private:
    int mBuffId = 0;
};

}  // namespace qv
