/*
 * Fills the widgets of an item row and drops the references these components hold. Each widget is
 * optional: a row without an id label still gets its other parts.
 */
#include "ui/ui_reference_holders.h"

#include "engine/world/scene_object.h"
#include "widgets/label.h"
#include "widgets/sprite.h"
#include "widgets/text_input.h"

namespace qv {

void Item::RefreshUI(std::string_view iconName, std::string_view name, int id) {
    if (icon) {
        icon->SpriteName(iconName);
        // This follows the name change, because the size is taken from the sprite now shown.
        icon->MakePixelPerfect();
    }
    if (itemName) itemName->Text(name);
    if (itemId) itemId->Text(std::to_string(id));
    if (number) number->Value("1");
}

void Item::DropReferences() {
    icon = nullptr;
    itemName = nullptr;
    itemId = nullptr;
    number = nullptr;
}

void RoleInfoCtrl::DropReferences() {
    roleName = nullptr;
    roleNameBg = nullptr;
    chosen = nullptr;
    level = nullptr;
    career = nullptr;
    background = nullptr;
    careerName = nullptr;
}

}  // namespace qv
