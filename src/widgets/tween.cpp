/*
 * Drives timed changes of an object's alpha, position, scale or colour. A static Begin finds or
 * attaches the tween, takes the present value as its start, resets it and plays it forward. From
 * then on OnFrame turns elapsed time into a factor, Sample clamps it to 0 to 1 and stores it, and
 * the subclass's OnUpdate writes the blended value to the object. mStarted tells a fresh play from
 * a running one: Play and ResetToBeginning clear it, and the next frame sets the clock anew.
 */
#include "widgets/tween.h"

#include <algorithm>

#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "widgets/panel.h"
#include "widgets/widget.h"

namespace qv::widgets {

using engine::SceneObject;
using engine::Vector3;

namespace {

// A tween of the same kind already on the object is taken over, so a second Begin redirects the
// first. Its delay, ignoreTimeScale and onFinished handlers stay as they were.
template <class T>
Ref<T> Restart(SceneObject& object, float duration) {
    Ref<T> tween = object.FindOrAttachComponent<T>();
    tween->duration = duration;
    tween->style = TweenStyle::Once;
    return tween;
}

template <class T>
T Lerp(const T& from, const T& to, float factor) {
    return from + (to - from) * factor;
}

}  // namespace

void Tween::Play(bool forward) {
    mForward = forward;
    mStarted = false;
    Enabled(true);
}

void Tween::ResetToBeginning() {
    mStarted = false;
    mElapsed = 0;
    mFactor = mForward ? 0.f : 1.f;
}

void Tween::Sample(float factor, bool finished) {
    mFactor = std::clamp(factor, 0.f, 1.f);
    OnUpdate(mFactor, finished);
}

// A tween disabled halfway keeps mStarted, so enabling it goes on from the elapsed time it had
// reached.
void Tween::OnActivated() {
    if (!mStarted) mElapsed = 0;
}

void Tween::OnFrame() {
    const float delta = ignoreTimeScale ? engine::Time::UnscaledDelta() : engine::Time::Delta();
    if (!mStarted) {
        mStarted = true;
        mElapsed = -delay;
        // A fresh play starts where its direction begins, on this frame.
        if (mForward && mFactor >= 1) mFactor = 0;
        if (!mForward && mFactor <= 0) mFactor = 1;
    } else {
        mElapsed += delta;
    }
    // Nothing is applied during the delay. With a delay of 0.5 and frames of 0.2 the clock reads
    // -0.5, -0.3, -0.1, then 0.1, where the first value is applied.
    if (mElapsed < 0) return;

    const float step = duration > 0 ? mElapsed / duration : 1;
    float factor = 0;
    bool finished = false;
    switch (style) {
        // Only this style finishes; the other two run until they are disabled.
        case TweenStyle::Once:
            finished = step >= 1;
            factor = std::min(step, 1.f);
            break;
        case TweenStyle::Loop: factor = step - static_cast<float>(static_cast<long long>(step)); break;
        case TweenStyle::PingPong: {
            // The phase runs from 0 to 2 and its second half goes back: step 3.25 gives phase 1.25
            // and factor 0.75.
            const float phase = step - 2 * static_cast<float>(static_cast<long long>(step / 2));
            factor = phase > 1 ? 2 - phase : phase;
            break;
        }
    }
    Sample(mForward ? factor : 1 - factor, finished);
    if (!finished) return;
    // Disabling comes before the handlers, or it would cancel a Play that one of them starts.
    Enabled(false);
    mStarted = false;
    onFinished();
}

float TweenAlpha::Value() const {
    const Ref<SceneObject>& owner = Owner();
    if (!owner) return 0;
    if (const auto panel = owner->FindComponent<Panel>()) return panel->Alpha();
    if (const auto widget = owner->FindComponent<Widget>()) return widget->Alpha();
    return 0;
}

void TweenAlpha::Value(float alpha) {
    const Ref<SceneObject>& owner = Owner();
    if (!owner) return;
    if (const auto panel = owner->FindComponent<Panel>()) return panel->Alpha(alpha);
    if (const auto widget = owner->FindComponent<Widget>()) widget->Alpha(alpha);
}

Ref<TweenAlpha> TweenAlpha::Begin(SceneObject& object, float duration, float alpha) {
    auto tween = Restart<TweenAlpha>(object, duration);
    tween->from = tween->Value();
    tween->to = alpha;
    tween->ResetToBeginning();
    tween->PlayForward();
    return tween;
}

void TweenAlpha::OnUpdate(float factor, bool /*finished*/) {
    Value(Lerp(from, to, factor));
}

Ref<TweenPosition> TweenPosition::Begin(SceneObject& object, float duration, const Vector3& position) {
    auto tween = Restart<TweenPosition>(object, duration);
    tween->from = object.GetTransform()->LocalPosition();
    tween->to = position;
    tween->ResetToBeginning();
    tween->PlayForward();
    return tween;
}

void TweenPosition::OnUpdate(float factor, bool /*finished*/) {
    if (const Ref<engine::Transform>& transform = GetTransform()) transform->LocalPosition(Lerp(from, to, factor));
}

Ref<TweenScale> TweenScale::Begin(SceneObject& object, float duration, const Vector3& scale) {
    auto tween = Restart<TweenScale>(object, duration);
    tween->from = object.GetTransform()->LocalScale();
    tween->to = scale;
    tween->ResetToBeginning();
    tween->PlayForward();
    return tween;
}

void TweenScale::OnUpdate(float factor, bool /*finished*/) {
    if (const Ref<engine::Transform>& transform = GetTransform()) transform->LocalScale(Lerp(from, to, factor));
}

Ref<TweenColor> TweenColor::Begin(SceneObject& object, float duration, const engine::Color& colour) {
    auto tween = Restart<TweenColor>(object, duration);
    const auto widget = object.FindComponent<Widget>();
    tween->from = widget ? widget->Color() : engine::Color::White();
    tween->to = colour;
    tween->ResetToBeginning();
    tween->PlayForward();
    return tween;
}

// Without a widget nothing is written, yet the tween runs on to its end and still raises
// onFinished.
void TweenColor::OnUpdate(float factor, bool /*finished*/) {
    const Ref<SceneObject>& owner = Owner();
    const auto widget = owner ? owner->FindComponent<Widget>() : nullptr;
    if (!widget) return;
    widget->Color(engine::Color(Lerp(from.r, to.r, factor), Lerp(from.g, to.g, factor), Lerp(from.b, to.b, factor),
                                Lerp(from.a, to.a, factor)));
}

}  // namespace qv::widgets
