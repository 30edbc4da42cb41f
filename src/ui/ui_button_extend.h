#pragma once

#include <string>

#include "base/event.h"
#include "engine/world/routine.h"
#include "widgets/button.h"

namespace qv::widgets {
class Label;
class Sprite;
}  // namespace qv::widgets

namespace qv {

/// The button-colour behaviour of the widget library that records its states and never tints: an extended button
/// shows its states by its sprites.
class QV_SCRIPT UIButtonColorExtend : public widgets::ButtonColor {
public:
    UIButtonColorExtend() = default;

    QV_PROPERTY widgets::ButtonState state() const { return State(); }
    QV_PROPERTY void state(widgets::ButtonState value) { State(value); }
    QV_PROPERTY engine::Color defaultColor() const { return DefaultColor(); }
    QV_PROPERTY void defaultColor(const engine::Color& colour) { DefaultColor(colour); }
    QV_PROPERTY bool isEnabled() const { return IsEnabled(); }
    // NOLINTNEXTLINE(bugprone-virtual-near-miss): the name that scripts use
    QV_PROPERTY void isEnabled(bool enabled) { IsEnabled(enabled); }

    /// Colours stay as they are.
    void UpdateColor(bool instant) override { (void)instant; }
};

/// A button with state sprites, a click cooldown counted down on its caption, an explicit disabled state with a
/// caption of its own, and a switch for the press-scale effect.
class QV_SCRIPT UIButtonExtend : public UIButtonColorExtend {
public:
    UIButtonExtend() = default;

    /// The button whose click handlers are running.
    static inline Ref<UIButtonExtend> current;

    bool dragHighlight = false;
    std::string hoverSprite;
    std::string pressedSprite;
    std::string disabledSprite;
    bool pixelSnap = false;
    Event<> onClick{this};
    /// The cooldown after each click, in seconds; 0 or less for none.
    int DisabledTime = 0;
    /// The seconds left of the running cooldown.
    int mDisabledTime = 0;
    /// The caption, taken from the first label among its children when it is created.
    std::string ButtonName;

    QV_PROPERTY const std::string& normalSprite() const { return mNormalSprite; }
    QV_PROPERTY void normalSprite(std::string_view name);
    void SetSprite(std::string_view name);
    void SetState(widgets::ButtonState state, bool instant) override;

    /// Starts the cooldown, or starts it over. On an inactive button it changes nothing.
    void SetDisabled();
    /// Shows the disabled sprite and `text`, or the normal sprite and the caption, and switches the collider.
    void SetDisabled(bool disabled, std::string_view text);
    /// Ends the cooldown: the caption, the collider and the normal sprite come back.
    void SetNormalState();
    Ref<widgets::Label> GetButtonName() const;
    /// Switches the press-scale effect, adding it if needed.
    void SetScale(bool on);

    QV_NATIVE bool ReceiveMessage(std::string_view name, const Value& argument) override;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDeactivated() override;
    void DropReferences() override;
    /// A button whose collider is off (cooling down, or disabled with a caption) keeps its disabled look.
    void OnHover(bool over) override;
    void OnPress(bool down) override;
    /// A drag across shows the pressed state only with `dragHighlight`, or on the button that the drag began on.
    void OnDragOver() override;
    void OnDragOut() override;

private:
    void OnClick();
    engine::Routine UpdateDisabledTime();
    void SetCaption(std::string_view text) const;
    void SetColliderEnabled(bool enabled) const;
    bool PressedHere() const;
    /// Enabled, with its collider on when it has one.
    bool Reacts() const;

    Ref<widgets::Sprite> mSprite;
    std::string mNormalSprite;
    Ref<engine::RunningRoutine> mCountdown;
};

}  // namespace qv
