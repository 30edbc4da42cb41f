/*
 * Drives one colour pulse on the sprite of its object. The component's enabled flag is the pulse's
 * state: `OnCreated` switches it off, `ShowSelectArea` records the start time and colour and
 * switches it on, and `OnFrame` switches it off again once `Duration` has passed. The colour
 * setters write straight to the sprite and keep nothing, so during a pulse the next `OnFrame`
 * writes over them.
 */
#include "avatar/effects/cs_range_circle.h"

#include "engine/maths/curve.h"
#include "engine/render/texture.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "scene/sprite/cs_share_material.h"
#include "scene/sprite/cs_sprite.h"

namespace qv {

Ref<CSSprite> CSRangeCircle::Sprite() {
    if (!mSprite && Owner()) mSprite = Owner()->FindOrAttachComponent<CSSprite>();
    return mSprite;
}

void CSRangeCircle::InitAnimationCurve() {
    // The middle key holds the peak: with a `Duration` of 2, an elapsed time of 1 gives 0.5 on the
    // curve, so level 1 and the full `mColor`.
    animCurve = New<engine::Curve>(std::vector<engine::CurveKey>{{0, 0, 0, 4.5f}, {0.5f, 1, 0, 0}, {1, 0, -4.5f, 0}});
}

void CSRangeCircle::InitTexture(const std::string& _spriteName, const Ref<engine::Texture>& texture,
                                const engine::Vector2& _UV, const engine::Vector2& _mSize, int type) {
    const Ref<CSSprite> sprite = Sprite();
    if (!sprite) return;
    sprite->CSSpriteBase::SpriteName(_spriteName);  // The name alone, without showing it.
    sprite->Picture(texture);
    // Both colours are clear, so the picture stays unseen until a later call gives the sprite a
    // colour.
    sprite->SetShader(CSShareMaterial::Instance()->FindMaterial(type), engine::Color::Clear(), engine::Color::Clear());
    sprite->getUV(_UV);
    sprite->mSize = _mSize;
}

void CSRangeCircle::ShowSelectArea(int type) {
    const Ref<CSSprite> sprite = Sprite();
    // A call during a pulse neither restarts it nor takes the new type's colour.
    if (!sprite || Enabled()) return;
    Enabled(true);
    mLastTime = engine::Time::Now();
    mColor = GetColor(type);
    const auto material = CSShareMaterial::Instance()->getShareMaterial(sprite->Picture(), EShareMatType::Normal);
    // White with alpha 0 hides the sprite until the first `OnFrame` sets the pulse's own colour.
    sprite->SetShader(material, {1, 1, 1, 0}, engine::Color::White());
}

void CSRangeCircle::ShowEscortPrisonerArea() {
    SetSpriteShader(engine::Color::Green());
}

void CSRangeCircle::SetSpriteShader(const engine::Color& color) {
    if (const Ref<CSSprite> sprite = Sprite()) {
        sprite->SetShader(CSShareMaterial::Instance()->FindMaterial(EShareMatType::Normal), color,
                          engine::Color::White());
    }
}

void CSRangeCircle::SetSpriteShaderNotNewMat(const engine::Color& color) {
    // Keeps the material the sprite has now, where `SetSpriteShader` looks one up.
    if (const Ref<CSSprite> sprite = Sprite()) sprite->SetShader(sprite->MainMaterial(), color, engine::Color::White());
}

engine::Color CSRangeCircle::GetColor(int type) {
    switch (type) {
        case 3: return {1, 0.9215686f, 0.0156863f, 1};
        case 2: return engine::Color::Red();
        default: return engine::Color::White();
    }
}

void CSRangeCircle::OnCreated() {
    Enabled(false);  // No work until shown.
    mCacheTrans = GetTransform();
}

void CSRangeCircle::OnFrame() {
    const float elapsed = engine::Time::Now() - mLastTime;
    if (elapsed > Duration) Enabled(false);  // This update still runs.
    const Ref<CSSprite> sprite = Sprite();
    if (!sprite) return;
    // Without a curve the circle shows its full colour, and a pulse of no duration is at its end at once: neither
    // divides by 0 nor follows a missing curve.
    const float level = animCurve ? animCurve->Evaluate(Duration > 0 ? elapsed / Duration : 1) : 1;
    // The material is asked for by the sprite's present picture on each frame, so a picture
    // changed during the pulse is followed.
    const auto material = CSShareMaterial::Instance()->getShareMaterial(sprite->Picture(), EShareMatType::Normal);
    sprite->SetShader(material, mColor * level, engine::Color::White());
}

void CSRangeCircle::DropReferences() {
    mSprite = nullptr;
    animCurve = nullptr;
    mCacheTrans = nullptr;
}

}  // namespace qv
