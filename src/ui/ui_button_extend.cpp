/*
 * Shows a button's state by swapping its sprite and caption, and locks the button for some seconds
 * after a click. A click arrives through ReceiveMessage, runs the handlers in OnClick and then
 * starts a routine that counts down in the caption while the collider is off. Hover, press and
 * drag go through Reacts, which reads that collider, so the countdown's look is not overwritten by
 * them. The sprite is found in OnStarted; until then sprite changes have no visible effect.
 */
#include "ui/ui_button_extend.h"

#include "engine/input/box_collider.h"
#include "engine/input/widget_message.h"
#include "engine/world/scene_object.h"
#include "engine/world/wait.h"
#include "widgets/event_camera.h"
#include "widgets/label.h"
#include "widgets/sprite.h"

namespace qv {

using widgets::ButtonState;

void UIButtonExtend::OnCreated() {
    const Ref<widgets::Label> caption = GetButtonName();
    ButtonName = caption ? caption->Text() : "";
}

void UIButtonExtend::OnStarted() {
    UIButtonColorExtend::OnStarted();
    const Ref<engine::SceneObject> target = tweenTarget ? tweenTarget : Owner();
    mSprite = target->FindComponentInChildren<widgets::Sprite>();
    // A normal sprite named before the start is kept; otherwise the name the sprite carries now
    // becomes the one to return to.
    if (mSprite && mNormalSprite.empty()) mNormalSprite = mSprite->SpriteName();
}

void UIButtonExtend::OnDeactivated() {
    UIButtonColorExtend::OnDeactivated();
    // The countdown ends with the activation; the button must not stay dead.
    if (mCountdown) {
        mCountdown = nullptr;
        mDisabledTime = 0;
        SetNormalState();
    }
}

void UIButtonExtend::DropReferences() {
    onClick = {};
    mSprite = nullptr;
    mCountdown = nullptr;
    // The reference is shared by all buttons, so it is cleared only when it points to this one.
    if (current.Get() == this) current = nullptr;
    UIButtonColorExtend::DropReferences();
}

void UIButtonExtend::normalSprite(std::string_view name) {
    mNormalSprite = name;
    // In another state the name is only stored, and it shows when the button next returns to
    // normal.
    if (State() == ButtonState::Normal) SetSprite(name);
}

void UIButtonExtend::SetSprite(std::string_view name) {
    // An empty name keeps the picture that is showing, so a state without a sprite of its own does
    // not blank the button.
    if (!mSprite || name.empty()) return;
    mSprite->SpriteName(name);
    if (pixelSnap) mSprite->MakePixelPerfect();
}

void UIButtonExtend::SetState(ButtonState state, bool instant) {
    UIButtonColorExtend::SetState(state, instant);
    switch (state) {
        case ButtonState::Normal: SetSprite(mNormalSprite); break;
        // Hover falls back to the normal sprite, since going from pressed to hover with an empty
        // name would leave the pressed picture up.
        case ButtonState::Hover: SetSprite(hoverSprite.empty() ? mNormalSprite : hoverSprite); break;
        case ButtonState::Pressed: SetSprite(pressedSprite); break;
        case ButtonState::Disabled: SetSprite(disabledSprite); break;
    }
}

bool UIButtonExtend::ReceiveMessage(std::string_view name, const Value& argument) {
    if (engine::WidgetMessageOf(name) == engine::WidgetMessage::Click) {
        OnClick();
        return true;
    }
    return UIButtonColorExtend::ReceiveMessage(name, argument);
}

void UIButtonExtend::OnHover(bool over) {
    if (Reacts()) {
        UIButtonColorExtend::OnHover(over);
    } else {
        // The pointer is still tracked while the button does not react, but its look stays.
        mOver = over;
    }
}

void UIButtonExtend::OnPress(bool down) {
    if (Reacts()) UIButtonColorExtend::OnPress(down);
}

void UIButtonExtend::OnDragOver() {
    if (Reacts() && (dragHighlight || PressedHere())) UIButtonColorExtend::OnDragOver();
}

void UIButtonExtend::OnDragOut() {
    if (Reacts() && (dragHighlight || PressedHere())) UIButtonColorExtend::OnDragOut();
}

bool UIButtonExtend::Reacts() const {
    const auto collider = Owner() ? Owner()->FindComponent<engine::BoxCollider>() : nullptr;
    return IsEnabled() && (!collider || collider->Enabled());
}

bool UIButtonExtend::PressedHere() const {
    const Ref<widgets::EventTouch>& touch = widgets::EventCamera::currentTouch;
    return touch && touch->pressed == Owner();
}

void UIButtonExtend::OnClick() {
    if (!Reacts() || !IsActiveAndEnabled()) return;
    // The handlers run before the cooldown starts: they can read the button from current, and a
    // DisabledTime they set already counts for this click.
    current = this;
    onClick();
    current = nullptr;
    SetDisabled();
}

void UIButtonExtend::SetDisabled() {
    if (DisabledTime < 1) return;
    // A deactivation ends the cooldown, and a countdown does not run on an inactive object: a click whose handler
    // hid the button (closing its panel) leaves it usable, where it came back dead with its collider off.
    if (!Owner() || !Owner()->ActiveInHierarchy()) return;
    // Started again, the count starts over, where two countdowns took a second each from it.
    StopRoutine(mCountdown);
    mDisabledTime = DisabledTime;
    SetSprite(disabledSprite);
    SetColliderEnabled(false);
    mCountdown = StartRoutine(UpdateDisabledTime());
}

// With DisabledTime 3 the caption shows 3, 2 and 1 for a second each, then the button comes back.
// The field is lowered before the wait, so during it mDisabledTime is one less than the number
// shown.
engine::Routine UIButtonExtend::UpdateDisabledTime() {
    const Ref<UIButtonExtend> self = this;
    while (true) {
        SetCaption(std::to_string(mDisabledTime));
        --mDisabledTime;
        co_await engine::Seconds{1};
        if (mDisabledTime < 1) break;
    }
    // Cleared first, because OnDeactivated takes a set mCountdown for a count that is still
    // running.
    mCountdown = nullptr;
    SetNormalState();
}

void UIButtonExtend::SetNormalState() {
    // Without a cooldown this does nothing, so it does not lift a state set by the overload that
    // takes a text; that needs a call with false.
    if (DisabledTime < 1) return;
    SetCaption(ButtonName);
    SetColliderEnabled(true);
    SetSprite(mNormalSprite);
}

void UIButtonExtend::SetDisabled(bool disabled, std::string_view text) {
    SetSprite(disabled ? disabledSprite : mNormalSprite);
    SetColliderEnabled(!disabled);
    SetCaption(disabled ? text : std::string_view(ButtonName));
}

Ref<widgets::Label> UIButtonExtend::GetButtonName() const {
    return Owner() ? Owner()->FindComponentInChildren<widgets::Label>(true) : nullptr;
}

void UIButtonExtend::SetScale(bool on) {
    Owner()->FindOrAttachComponent<widgets::ButtonScale>()->Enabled(on);
}

void UIButtonExtend::SetCaption(std::string_view text) const {
    if (const Ref<widgets::Label> caption = GetButtonName()) caption->Text(text);
}

void UIButtonExtend::SetColliderEnabled(bool enabled) const {
    if (const auto collider = Owner()->FindComponent<engine::BoxCollider>()) collider->Enabled(enabled);
}

}  // namespace qv
