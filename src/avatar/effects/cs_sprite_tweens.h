#pragma once

#include "base/delegate_marks.h"
#include "base/event.h"
#include "engine/maths/vector.h"
#include "widgets/tween.h"

namespace qv {

namespace engine {
class Material;
}

class CSSprite;

/// A tween of the sprite quad on its object, which it finds, with the sprite's material, when it first looks.
class QV_SCRIPT CSSpriteTweenBase : public widgets::Tween {
protected:
    void Cache();
    void DropReferences() override;

    bool mCached = false;
    Ref<engine::Material> mMat;
    Ref<CSSprite> sprite;
};

/// Fades the sprite quad on its object through the sprite's colour.
class QV_SCRIPT CSSpriteAlphaTween : public CSSpriteTweenBase {
public:
    float from = 1;
    float to = 1;

    /// The alpha of the sprite's material's own colour, as it was when the tween first looked; 1 without one. What
    /// the tween has written goes to the sprite, not to the material, and so is not read back.
    QV_PROPERTY float value();
    QV_PROPERTY void value(float alpha);
    QV_PROPERTY float alpha() { return value(); }
    QV_PROPERTY void alpha(float a) { value(a); }

    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }

    /// Starts this kind of tween on the object from `from` to `to`; a duration of 0 or less applies `to` at once.
    static Ref<CSSpriteAlphaTween> Begin(engine::SceneObject& go, float duration, float from, float to);
    /// The same, starting at this tween's present factor.
    Ref<CSSpriteAlphaTween> BeginContine(engine::SceneObject& go, float duration, float from, float to);

protected:
    void OnUpdate(float factor, bool finished) override;
};

/// Tints the sprite quad on its object. Its start operations take alpha ends and start a `CSSpriteAlphaTween`.
class QV_SCRIPT CSSpriteColorTween : public CSSpriteTweenBase {
public:
    engine::Vector4 from{0, 0, 0, 0};
    engine::Vector4 to{0, 0, 0, 0};

    /// The main colour of the sprite's material as it was when the tween first looked; white without one.
    QV_PROPERTY engine::Color value();
    QV_PROPERTY void value(const engine::Color& color);

    void SetStartToCurrentValue();
    void SetEndToCurrentValue();

    static Ref<CSSpriteAlphaTween> Begin(engine::SceneObject& go, float duration, float from, float to) {
        return CSSpriteAlphaTween::Begin(go, duration, from, to);
    }
    Ref<CSSpriteAlphaTween> BeginContine(engine::SceneObject& go, float duration, float from, float to);

protected:
    /// Not clamped: a factor beyond 0 to 1 overshoots.
    void OnUpdate(float factor, bool finished) override;
};

/// Tweens a bare number and reports each value, which is how scripts tween anything.
class QV_SCRIPT CSValueTween : public widgets::Tween {
public:
    using OnUpdateCallBack QV_DELEGATE = Callback<void(const Ref<CSValueTween>& it, float value)>;

    float from = 1;
    float to = 1;
    /// Told of each value.
    QV_HANDLER(OnUpdateCallBack) Event<const Ref<CSValueTween>&, float> onUpateCallback{this};

    QV_PROPERTY float value() const { return mValue; }
    QV_PROPERTY void value(float v) { mValue = v; }

    void SetStartToCurrentValue() { from = mValue; }
    void SetEndToCurrentValue() { to = mValue; }

    /// Starts this kind of tween on the object, with `callBack` in place of the callbacks it had. A duration of 0 or
    /// less reports `to` at once.
    static Ref<CSValueTween> Begin(engine::SceneObject& go, float duration, float from, float to,
                                   const OnUpdateCallBack& callBack);
    /// The same, starting at this tween's present factor.
    Ref<CSValueTween> BeginContine(engine::SceneObject& go, float duration, float from, float to,
                                   const OnUpdateCallBack& callBack);

protected:
    void OnUpdate(float factor, bool finished) override;
    void DropReferences() override { onUpateCallback.Clear(); }

private:
    static Ref<CSValueTween> Start(engine::SceneObject& go, float duration, float factor, float from, float to,
                                   const OnUpdateCallBack& callBack);

    float mValue = 0;
};

}  // namespace qv
