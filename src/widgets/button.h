#pragma once

#include "base/event.h"
#include "engine/maths/color.h"
#include "engine/maths/vector.h"
#include "widgets/widget_container.h"

namespace qv::engine {
class SceneObject;
}  // namespace qv::engine

namespace qv::widgets {

class Widget;

enum class QV_SCRIPT ButtonState { Normal, Hover, Pressed, Disabled };

/// Tints the widget of its target as the pointer hovers over, presses and drags across its object, easing over
/// `duration`. Disabling the component puts the default colour back.
class QV_SCRIPT ButtonColor : public WidgetContainer {
public:
    ButtonColor() = default;

    /// Null means its own object.
    Ref<engine::SceneObject> tweenTarget;
    engine::Color hover{0.88f, 0.88f, 0.88f, 1};
    engine::Color pressed{0.72f, 0.72f, 0.72f, 1};
    engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    /// In seconds of real time.
    float duration = 0.2f;

    /// The colour that the widget had when this took it over.
    QV_PROPERTY const engine::Color& DefaultColor() const { return mDefault; }
    QV_PROPERTY void DefaultColor(const engine::Color& colour);
    QV_PROPERTY ButtonState State() const { return mState; }
    QV_PROPERTY void State(ButtonState state) { SetState(state, false); }
    /// A disabled one shows the disabled colour, and the pointer changes nothing on it.
    QV_PROPERTY bool IsEnabled() const { return mIsEnabled; }
    QV_PROPERTY virtual void IsEnabled(bool enabled);
    /// Moves to the state; `instant` skips the easing.
    virtual void SetState(ButtonState state, bool instant);
    /// Shows the colour of the current state.
    virtual void UpdateColor(bool instant);
    /// Takes the widget's colour now as the default.
    void CacheDefaultColor();
    /// Puts the default colour back on the widget at once.
    void ResetDefaultColor();

    QV_NATIVE bool ReceiveMessage(std::string_view name, const Value& argument) override;

protected:
    void OnStarted() override;
    void OnDeactivated() override;
    void DropReferences() override;
    virtual void OnHover(bool over);
    virtual void OnPress(bool down);
    virtual void OnDragOver();
    virtual void OnDragOut();

    bool mOver = false;
    bool mIsEnabled = true;

private:
    void OnFrame() override;
    void TakeWidget();
    engine::Color Target() const;

    Ref<Widget> mWidget;
    engine::Color mDefault = engine::Color::White();
    engine::Color mFrom = engine::Color::White();
    float mElapsed = 0;
    ButtonState mState = ButtonState::Normal;
    bool mEasing = false;
};

/// A button: it shows its states, and a click while it is enabled raises `onClick`.
class QV_SCRIPT Button : public ButtonColor {
public:
    Button() = default;

    Event<> onClick{this};

    QV_NATIVE bool ReceiveMessage(std::string_view name, const Value& argument) override;

protected:
    void DropReferences() override;
};

/// Scales its target up on hover and down on press.
class QV_SCRIPT ButtonScale : public engine::Component {
public:
    ButtonScale() = default;

    Ref<engine::SceneObject> tweenTarget;
    engine::Vector3 hover{1.1f, 1.1f, 1.1f};
    engine::Vector3 pressed{1.05f, 1.05f, 1.05f};

    QV_NATIVE bool ReceiveMessage(std::string_view name, const Value& argument) override;

protected:
    void OnStarted() override;
    void DropReferences() override { tweenTarget = nullptr; }

private:
    void Apply();

    engine::Vector3 mNormal{1, 1, 1};
    bool mOver = false;
    bool mDown = false;
};

}  // namespace qv::widgets
