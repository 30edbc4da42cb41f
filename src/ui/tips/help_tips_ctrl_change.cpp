/*
 * Turns a click message into a call of the shared help hook with this button's id, and can resize
 * its collider on creation.
 */
#include "ui/tips/help_tips_ctrl_change.h"

#include "engine/input/box_collider.h"
#include "engine/input/widget_message.h"
#include "engine/world/scene_object.h"

namespace qv {

void HelpTipsCtrlChange::OnCreated() {
    const auto collider = Owner()->FindComponent<engine::BoxCollider>();
    if (collider && hh && !IsModification) collider->size = {40, 40, 0};
}

bool HelpTipsCtrlChange::ReceiveMessage(std::string_view name, const Value& argument) {
    // Other messages go to the base class; a click counts as handled even without a hook.
    if (engine::WidgetMessageOf(name) != engine::WidgetMessage::Click) return Component::ReceiveMessage(name, argument);
    helpHook.InvokeIfSet(HelpId);
    return true;
}

}  // namespace qv
