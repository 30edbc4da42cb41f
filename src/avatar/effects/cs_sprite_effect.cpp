/*
 * Runs two chains of tween steps, one for scale and one for the sprite's alpha, with step tables
 * shared with `UIActorHurtEffect`. Each `...ActionOver` method starts the next step and passes
 * itself as that step's callback, while `OnFrame` advances both.
 */
#include "avatar/effects/cs_sprite_effect.h"

#include "avatar/effects/ui_actor_hurt_effect.h"
#include "engine/world/time.h"
#include "scene/sprite/cs_sprite.h"

namespace qv {

CSSpriteEffect::CSSpriteEffect() : mScaleAction(New<ScaleTweenAction>()), mAlphaAction(New<SpriteAlpahTweenAction>()) {}

void CSSpriteEffect::Init(const Ref<CSSprite>& sprite) {
    // The methods count up before they look, so 0 makes them begin at key 1. With keys 1 to 3, the
    // fourth call finds no key 4 and the chain ends.
    mScaleStep = mAlphaStep = 0;
    m_Sprite = sprite;
    ScaleActionOver();
    AlphaActionOver();
}

void CSSpriteEffect::ScaleActionOver() {
    if (!mScaleAction) return;
    ++mScaleStep;
    const auto& table = UIActorHurtEffect::mNormalScaleActionParamDic;
    ActionParam step;
    if (!table || !table->TryGetValue(mScaleStep, step)) return;
    mScaleAction->SetTrans(GetTransform());
    mScaleAction->Init(step, engine::Time::Now(), BindWeak(this, &CSSpriteEffect::ScaleActionOver));
}

void CSSpriteEffect::AlphaActionOver() {
    if (!mAlphaAction) return;
    ++mAlphaStep;
    const auto& table = UIActorHurtEffect::mAlphaActionParamDic;
    ActionParam step;
    // The sprite is needed from the step's start on.
    if (!table || !table->TryGetValue(mAlphaStep, step) || !m_Sprite) return;
    mAlphaAction->SetTrans(m_Sprite);
    mAlphaAction->Init(step, engine::Time::Now(), BindWeak(this, &CSSpriteEffect::AlphaActionOver));
}

void CSSpriteEffect::OnFrame() {
    const float now = engine::Time::Now();
    mScaleAction->Update(now);
    mAlphaAction->Update(now);
}

void CSSpriteEffect::DropReferences() {
    mScaleAction->Clear();
    mAlphaAction->Clear();
    m_Sprite = nullptr;
}

}  // namespace qv
