#pragma once

#include "avatar/effects/tween_action.h"
#include "engine/world/component.h"

namespace qv {

/// Pops a sprite's scale and fades it, by the normal scale steps and the alpha steps of the damage numbers. The two
/// chains run independently of each other and of the numbers' switches.
class QV_SCRIPT CSSpriteEffect final : public engine::Component {
public:
    CSSpriteEffect();

    /// Starts both chains at their first step.
    void Init(const Ref<CSSprite>& sprite);
    void ScaleActionOver();
    void AlphaActionOver();

private:
    void OnFrame() override;
    void DropReferences() override;

    Ref<ScaleTweenAction> mScaleAction;
    Ref<SpriteAlpahTweenAction> mAlphaAction;
    int mScaleStep = 0;
    int mAlphaStep = 0;
    Ref<CSSprite> m_Sprite;
};

}  // namespace qv
