/*
 * Starts and applies tweens of a sprite's alpha, its colour or a bare number. The `Begin` and
 * `BeginContine` forms lead to `StartTween`, which reuses the tween of that kind on the object,
 * sets its ends and runs it from a given factor. From then on `OnUpdate` turns each factor into a
 * value, which goes to the sprite's shader colour or to the callbacks.
 */
#include "avatar/effects/cs_sprite_tweens.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/world/scene_object.h"
#include "scene/sprite/cs_sprite.h"

namespace qv {
namespace {

// Starts the tween of that kind on the object at `factor`, or applies its end at once when it has no time.
template <class T>
Ref<T> StartTween(engine::SceneObject& go, float duration, float factor, const Callback<void(T&)>& setEnds) {
    // One tween of a kind serves the object, so a new start takes over the one still running.
    Ref<T> tween = go.FindOrAttachComponent<T>();
    tween->style = widgets::TweenStyle::Once;
    tween->duration = duration;
    // The ends must be set before `Sample` below, which applies them.
    setEnds(*tween);
    if (duration <= 0) {
        tween->Sample(1, true);
        tween->Enabled(false);
        return tween;
    }
    // A negative delay is a head start: the first step lands at that factor.
    tween->delay = -std::clamp(factor, 0.f, 1.f) * duration;
    // With factor 0.25 and duration 2 the delay is -0.5, so a quarter of the run is already behind
    // it.
    tween->ResetToBeginning();
    tween->PlayForward();
    return tween;
}

Ref<CSSpriteAlphaTween> StartAlpha(engine::SceneObject& go, float duration, float factor, float from, float to) {
    return StartTween<CSSpriteAlphaTween>(go, duration, factor, [from, to](CSSpriteAlphaTween& tween) {
        tween.from = from;
        tween.to = to;
    });
}

}  // namespace

void CSSpriteTweenBase::Cache() {
    if (mCached) return;
    // Set even when no sprite is found, so the search is not repeated: the sprite must be on the
    // object before the first read or write of the value.
    mCached = true;
    sprite = Owner() ? Owner()->FindComponent<CSSprite>() : nullptr;
    mMat = sprite ? sprite->MainMaterial() : nullptr;
}

void CSSpriteTweenBase::DropReferences() {
    mMat = nullptr;
    sprite = nullptr;
}

float CSSpriteAlphaTween::value() {
    Cache();
    return mMat ? mMat->MainColor().a : 1;
}

void CSSpriteAlphaTween::value(float a) {
    Cache();
    if (!sprite) return;
    // Only the alpha changes: a last colour of (1, 0, 0, 1) and an `a` of 0.5 give (1, 0, 0, 0.5).
    sprite->SetShader(sprite->MainMaterial(), sprite->LastShaderColor().WithAlpha(a), engine::Color::White());
}

Ref<CSSpriteAlphaTween> CSSpriteAlphaTween::Begin(engine::SceneObject& go, float duration, float from, float to) {
    return StartAlpha(go, duration, 0, from, to);
}

Ref<CSSpriteAlphaTween> CSSpriteAlphaTween::BeginContine(engine::SceneObject& go, float duration, float from,
                                                         float to) {
    return StartAlpha(go, duration, Factor(), from, to);
}

void CSSpriteAlphaTween::OnUpdate(float factor, bool /*finished*/) {
    // From 1 to 0, factor 0.25 gives 0.75; a factor of 1.2 counts as 1 and gives 0.
    value(from + (to - from) * std::clamp(factor, 0.f, 1.f));
}

engine::Color CSSpriteColorTween::value() {
    Cache();
    return mMat ? mMat->MainColor() : engine::Color::White();
}

void CSSpriteColorTween::value(const engine::Color& color) {
    Cache();
    if (sprite) sprite->SetShader(sprite->MainMaterial(), color, engine::Color::White());
}

void CSSpriteColorTween::SetStartToCurrentValue() {
    const engine::Color now = value();
    from = {now.r, now.g, now.b, now.a};
}

void CSSpriteColorTween::SetEndToCurrentValue() {
    const engine::Color now = value();
    to = {now.r, now.g, now.b, now.a};
}

Ref<CSSpriteAlphaTween> CSSpriteColorTween::BeginContine(engine::SceneObject& go, float duration, float from,
                                                         float to) {
    // Only the factor comes from this colour tween, which is itself neither stopped nor changed.
    return StartAlpha(go, duration, Factor(), from, to);
}

void CSSpriteColorTween::OnUpdate(float factor, bool /*finished*/) {
    const engine::Vector4 v = from + (to - from) * factor;
    value({v.x, v.y, v.z, v.w});
}

Ref<CSValueTween> CSValueTween::Begin(engine::SceneObject& go, float duration, float from, float to,
                                      const OnUpdateCallBack& callBack) {
    return Start(go, duration, 0, from, to, callBack);
}

Ref<CSValueTween> CSValueTween::BeginContine(engine::SceneObject& go, float duration, float from, float to,
                                             const OnUpdateCallBack& callBack) {
    return Start(go, duration, Factor(), from, to, callBack);
}

Ref<CSValueTween> CSValueTween::Start(engine::SceneObject& go, float duration, float factor, float from, float to,
                                      const OnUpdateCallBack& callBack) {
    // Capturing by reference is enough, as `StartTween` calls this before it returns.
    return StartTween<CSValueTween>(go, duration, factor, [&](CSValueTween& tween) {
        // The tween may be a reused one, whose earlier callbacks would otherwise be told of the
        // new values too.
        tween.onUpateCallback.Clear();
        tween.onUpateCallback += callBack;
        tween.from = from;
        tween.to = to;
    });
}

void CSValueTween::OnUpdate(float factor, bool /*finished*/) {
    // Stored before the event, so a callback that reads `value()` sees the new number.
    mValue = from + (to - from) * std::clamp(factor, 0.f, 1.f);
    onUpateCallback(this, mValue);
}

}  // namespace qv
