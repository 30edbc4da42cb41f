#pragma once

#include "base/callback.h"
#include "base/event.h"
#include "engine/world/component.h"

namespace qv::widgets {

class Widget;

/// A switch that a click turns on and off. Toggles of one group other than 0 act as radio buttons: turning one on
/// turns the others off, and unless `optionCanBeNone` the one that is on cannot be turned off by a click.
class QV_EXTENSIBLE Toggle : public engine::Component {
public:
    using Validator = Callback<bool(bool value)>;

    Toggle() = default;

    /// 0 for none.
    int group = 0;
    /// Shown while it is on, hidden while it is off.
    Ref<Widget> activeSprite;
    /// Its value when it starts, unless it was set before.
    bool startsActive = false;
    bool optionCanBeNone = false;
    /// Asked before a change to that value: false keeps the present one.
    Validator validator;
    /// Raised after each change; `Current` is the toggle that changed meanwhile.
    Event<> onChange{this};

    QV_PROPERTY bool Value() const { return mValue; }
    QV_PROPERTY void Value(bool value) { Set(value); }
    /// The toggle whose `onChange` is being raised.
    QV_PROPERTY static Ref<Toggle> Current();
    /// The active toggle of the group that is on, or null.
    static Ref<Toggle> GetActiveToggle(int group);

    QV_NATIVE bool ReceiveMessage(std::string_view name, const qv::Value& argument) override;

protected:
    /// Changes the value unless the validator refuses; in a group, turning on turns the others off.
    virtual void Set(bool value);
    void OnStarted() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void DropReferences() override;

private:
    void Show();

    bool mValue = false;
    bool mTouched = false;  // Set before the start.
};

}  // namespace qv::widgets
