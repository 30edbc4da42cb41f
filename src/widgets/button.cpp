/*
 * Turns pointer messages into a button state, and the state into a tint or a scale. In ButtonColor
 * the handlers go through SetState, which finds the widget on first need and either paints it at
 * once or starts an easing that OnFrame carries on. State colours are factors on the default
 * colour, so that colour has to be read from the widget before the first tint. Button adds the
 * click on top; ButtonScale stands apart and sets its scale without easing.
 */
#include "widgets/button.h"

#include "engine/input/widget_message.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "widgets/widget.h"

namespace qv::widgets {

using namespace engine;

void ButtonColor::DefaultColor(const engine::Color& colour) {
    mDefault = colour;
    SetState(mState, true);
}

void ButtonColor::IsEnabled(bool enabled) {
    if (enabled == mIsEnabled) return;
    mIsEnabled = enabled;
    // OnHover keeps mOver up to date even while disabled, so enabling can go straight to the hover
    // look if the pointer is still there.
    SetState(enabled ? (mOver ? ButtonState::Hover : ButtonState::Normal) : ButtonState::Disabled, true);
}

void ButtonColor::SetState(ButtonState state, bool instant) {
    TakeWidget();
    mState = state;
    UpdateColor(instant);
}

void ButtonColor::CacheDefaultColor() {
    TakeWidget();
    if (mWidget) mDefault = mWidget->Color();
}

void ButtonColor::ResetDefaultColor() {
    // Ends the easing first, or the next OnFrame would paint over the default again. The state
    // itself stays as it was.
    mEasing = false;
    if (mWidget) mWidget->Color(mDefault);
}

void ButtonColor::UpdateColor(bool instant) {
    if (!mWidget) return;
    if (instant || duration <= 0) {
        mWidget->Color(Target());
        mEasing = false;
        return;
    }
    // Starts from the colour on show, so a state change in the middle of an easing makes no jump.
    mFrom = mWidget->Color();
    mElapsed = 0;
    mEasing = true;
}

bool ButtonColor::ReceiveMessage(std::string_view name, const Value& argument) {
    switch (engine::WidgetMessageOf(name)) {
        case engine::WidgetMessage::Hover: OnHover(argument.As<bool>()); break;
        case engine::WidgetMessage::Press: OnPress(argument.As<bool>()); break;
        case engine::WidgetMessage::DragOver: OnDragOver(); break;
        case engine::WidgetMessage::DragOut: OnDragOut(); break;
        default: return Component::ReceiveMessage(name, argument);
    }
    return true;
}

void ButtonColor::OnStarted() {
    TakeWidget();
}

void ButtonColor::OnDeactivated() {
    ResetDefaultColor();
}

void ButtonColor::DropReferences() {
    tweenTarget = nullptr;
    mWidget = nullptr;
}

void ButtonColor::OnHover(bool over) {
    // Recorded before the check, since IsEnabled and OnPress read it later.
    mOver = over;
    if (mIsEnabled && IsActiveAndEnabled()) SetState(over ? ButtonState::Hover : ButtonState::Normal, false);
}

void ButtonColor::OnPress(bool down) {
    if (!mIsEnabled || !IsActiveAndEnabled()) return;
    SetState(down ? ButtonState::Pressed : (mOver ? ButtonState::Hover : ButtonState::Normal), false);
}

void ButtonColor::OnDragOver() {
    if (mIsEnabled && IsActiveAndEnabled()) SetState(ButtonState::Pressed, false);
}

void ButtonColor::OnDragOut() {
    if (mIsEnabled && IsActiveAndEnabled()) SetState(ButtonState::Normal, false);
}

void ButtonColor::OnFrame() {
    if (!mEasing || !mWidget) return;
    mElapsed += Time::UnscaledDelta();
    const float t = duration > 0 ? mElapsed / duration : 1;
    // The target is worked out again each frame, so a changed factor takes effect during the
    // easing. With a duration of 0.2, t is 0.25 after 0.05 seconds.
    mWidget->Color(Lerp(mFrom, Target(), t));
    mEasing = t < 1;
}

void ButtonColor::TakeWidget() {
    // A widget already held is not read again: it may be tinted by now, and its tint would become
    // the default.
    if (mWidget) return;
    const Ref<SceneObject> target = tweenTarget ? tweenTarget : Owner();
    if (!target) return;
    mWidget = target->FindComponentInChildren<Widget>();
    if (mWidget) mDefault = mWidget->Color();
}

engine::Color ButtonColor::Target() const {
    switch (mState) {
        case ButtonState::Hover: return mDefault * hover;
        case ButtonState::Pressed: return mDefault * pressed;
        case ButtonState::Disabled: return mDefault * disabledColor;
        case ButtonState::Normal: break;
    }
    return mDefault;
}

bool Button::ReceiveMessage(std::string_view name, const Value& argument) {
    if (engine::WidgetMessageOf(name) == engine::WidgetMessage::Click) {
        // A click on a disabled button raises nothing but still counts as handled.
        if (mIsEnabled && IsActiveAndEnabled()) onClick();
        return true;
    }
    return ButtonColor::ReceiveMessage(name, argument);
}

void Button::DropReferences() {
    onClick = {};
    ButtonColor::DropReferences();
}

bool ButtonScale::ReceiveMessage(std::string_view name, const Value& argument) {
    switch (engine::WidgetMessageOf(name)) {
        case engine::WidgetMessage::Hover: mOver = argument.As<bool>(); break;
        case engine::WidgetMessage::Press: mDown = argument.As<bool>(); break;
        default: return Component::ReceiveMessage(name, argument);
    }
    if (IsActiveAndEnabled()) Apply();
    return true;
}

void ButtonScale::OnStarted() {
    const Ref<SceneObject> target = tweenTarget ? tweenTarget : Owner();
    // Apply multiplies this starting scale, not the current one, so repeated hovers do not build
    // up.
    mNormal = target->GetTransform()->LocalScale();
}

void ButtonScale::Apply() {
    const Ref<SceneObject> target = tweenTarget ? tweenTarget : Owner();
    if (!target) return;
    // A press outranks a hover: from a normal scale of 1, hovering gives 1.1 and pressing 1.05.
    target->GetTransform()->LocalScale(mDown ? mNormal * pressed : (mOver ? mNormal * hover : mNormal));
}

}  // namespace qv::widgets
