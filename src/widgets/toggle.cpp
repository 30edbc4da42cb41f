/*
 * Switches a value on and off by click or by code, shows it through a sprite's alpha, and asks the
 * other active toggles of the same nonzero group to go off when one goes on. Changes go through
 * Set, which the validator can refuse; the group is found in a shared list that activation and
 * deactivation keep.
 */
#include "widgets/toggle.h"

#include <algorithm>
#include <vector>

#include "base/scope_exit.h"
#include "engine/input/widget_message.h"
#include "widgets/widget.h"

namespace qv::widgets {

namespace {

std::vector<Toggle*>& ActiveToggles() {
    static std::vector<Toggle*> toggles;
    return toggles;
}

Ref<Toggle>& CurrentToggle() {
    static Ref<Toggle> current;
    return current;
}

}  // namespace

Ref<Toggle> Toggle::Current() {
    return CurrentToggle();
}

Ref<Toggle> Toggle::GetActiveToggle(int group) {
    for (Toggle* toggle : ActiveToggles()) {
        if (toggle->group == group && toggle->mValue) return toggle;
    }
    return nullptr;
}

bool Toggle::ReceiveMessage(std::string_view name, const qv::Value& argument) {
    if (engine::WidgetMessageOf(name) != engine::WidgetMessage::Click) return Component::ReceiveMessage(name, argument);
    if (!IsActiveAndEnabled()) return true;
    // A click does not turn off the only one of a group that is on.
    if (mValue && group != 0 && !optionCanBeNone) return true;
    Set(!mValue);
    return true;
}

void Toggle::Set(bool value) {
    // Marked before the early returns, so even a Set that changes nothing stops OnStarted from
    // applying startsActive.
    mTouched = true;
    if (value == mValue) return;
    if (validator && !validator(value)) return;
    mValue = value;
    Show();
    if (value && group != 0) {
        // Snapshot: a handler may add or remove toggles.
        const std::vector<Ref<Toggle>> others(ActiveToggles().begin(), ActiveToggles().end());
        for (const Ref<Toggle>& other : others) {
            // Set(false) skips this branch, so the calls do not spread further. The others'
            // handlers run before this toggle's own and already see it as on.
            if (other.Get() != this && other->group == group) other->Set(false);
        }
    }
    const Ref<Toggle> self = this;
    const Ref<Toggle> previous = std::exchange(CurrentToggle(), self);
    // A Set nested in a handler thus leaves Current() as the outer handler had it.
    const ScopeExit restore([&] { CurrentToggle() = previous; });
    onChange();
}

void Toggle::OnStarted() {
    if (!mTouched && startsActive) Set(true);
    Show();
}

void Toggle::OnActivated() {
    ActiveToggles().push_back(this);
    Show();
}

void Toggle::OnDeactivated() {
    auto& toggles = ActiveToggles();
    toggles.erase(std::remove(toggles.begin(), toggles.end(), this), toggles.end());
}

void Toggle::DropReferences() {
    activeSprite = nullptr;
    validator = {};
    onChange = {};
}

void Toggle::Show() {
    if (activeSprite) activeSprite->Alpha(mValue ? 1.f : 0.f);
}

}  // namespace qv::widgets
