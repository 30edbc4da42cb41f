#pragma once

#include "base/event.h"
#include "engine/maths/color.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv::engine {
class SceneObject;
}  // namespace qv::engine

namespace qv::widgets {

class Panel;
class Widget;

enum class QV_SCRIPT TweenStyle { Once, Loop, PingPong };

/// Eases a value from `from` to `to` over `duration` while it is enabled. Playing once, it disables itself at the end
/// and then raises `onFinished`, whose handlers may play it again.
class QV_EXTENSIBLE Tween : public engine::Component {
public:
    Tween() = default;

    TweenStyle style = TweenStyle::Once;
    /// In seconds; 0 jumps to the end.
    float duration = 1;
    /// Before the first step, in seconds.
    float delay = 0;
    bool ignoreTimeScale = false;
    /// Raised once each time a play to the end completes.
    Event<> onFinished{this};

    /// From 0 (from) to 1 (to), as last applied.
    QV_PROPERTY float Factor() const { return mFactor; }
    QV_PROPERTY bool IsForward() const { return mForward; }
    /// Enables it, running towards `to`, or towards `from`.
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    /// Back to the start of the present direction, without applying it.
    void ResetToBeginning();
    /// Applies the value at that factor.
    void Sample(float factor, bool finished);

protected:
    /// Applies the value at the factor.
    virtual void OnUpdate(float factor, bool finished) = 0;
    void OnActivated() override;

private:
    void OnFrame() override;

    float mElapsed = 0;
    float mFactor = 0;
    bool mForward = true;
    bool mStarted = false;
};

/// The alpha of the object's panel, else of its widget.
class QV_SCRIPT TweenAlpha : public Tween {
public:
    TweenAlpha() = default;
    float from = 1;
    float to = 1;

    QV_PROPERTY float Value() const;
    QV_PROPERTY void Value(float alpha);
    /// Starts a tween from the present alpha, adding the component if the object has none.
    static Ref<TweenAlpha> Begin(engine::SceneObject& object, float duration, float alpha);

protected:
    void OnUpdate(float factor, bool finished) override;
};

/// The object's local position.
class QV_SCRIPT TweenPosition : public Tween {
public:
    TweenPosition() = default;
    engine::Vector3 from{};
    engine::Vector3 to{};

    static Ref<TweenPosition> Begin(engine::SceneObject& object, float duration, const engine::Vector3& position);

protected:
    void OnUpdate(float factor, bool finished) override;
};

/// The object's local scale.
class QV_SCRIPT TweenScale : public Tween {
public:
    TweenScale() = default;
    engine::Vector3 from{1, 1, 1};
    engine::Vector3 to{1, 1, 1};

    static Ref<TweenScale> Begin(engine::SceneObject& object, float duration, const engine::Vector3& scale);

protected:
    void OnUpdate(float factor, bool finished) override;
};

/// The colour of the object's widget.
class QV_SCRIPT TweenColor : public Tween {
public:
    TweenColor() = default;
    engine::Color from = engine::Color::White();
    engine::Color to = engine::Color::White();

    static Ref<TweenColor> Begin(engine::SceneObject& object, float duration, const engine::Color& colour);

protected:
    void OnUpdate(float factor, bool finished) override;
};

}  // namespace qv::widgets
