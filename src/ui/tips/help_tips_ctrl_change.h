#pragma once

#include "base/callback.h"
#include "engine/world/component.h"

namespace qv {

/// A help button: a click hands its help id to the help hook, which the script host sets.
class QV_SCRIPT HelpTipsCtrlChange : public engine::Component {
public:
    HelpTipsCtrlChange() = default;

    /// Shows the help of that id; it changes nothing while it is not set.
    static inline Callback<void(int helpId)> helpHook;

    int HelpId = -1;
    /// Keeps the collider's authored size.
    bool IsModification = false;
    /// Gives the collider the standard 40 by 40.
    bool hh = false;

    QV_NATIVE bool ReceiveMessage(std::string_view name, const Value& argument) override;

protected:
    void OnCreated() override;
};

}  // namespace qv
