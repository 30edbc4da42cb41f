#pragma once

#include <string>

#include "engine/world/component.h"

namespace qv::engine {
class SceneObject;
class Transform;
}  // namespace qv::engine

namespace qv::widgets {
class Label;
class Sprite;
class TextInput;
}  // namespace qv::widgets

namespace qv {

/// An item row of a list: its icon, name, id and the number to take.
class QV_SCRIPT Item : public engine::Component {
public:
    Item() = default;

    Ref<widgets::Sprite> icon;
    Ref<widgets::Label> itemName;
    Ref<widgets::Label> itemId;
    Ref<widgets::TextInput> number;

    /// Shows the icon at its own size, the name and the id, and sets the number to 1.
    void RefreshUI(std::string_view iconName, std::string_view name, int id);

protected:
    void DropReferences() override;
};

/// The parts of a role row, for the scripts.
class QV_SCRIPT RoleInfoCtrl : public engine::Component {
public:
    RoleInfoCtrl() = default;

    Ref<widgets::Label> roleName;
    Ref<widgets::Sprite> roleNameBg;
    Ref<engine::SceneObject> chosen;
    Ref<widgets::Label> level;
    Ref<widgets::Sprite> career;
    Ref<widgets::Sprite> background;
    Ref<widgets::Label> careerName;

protected:
    void DropReferences() override;
};

/// A tag number on an object, for the scripts.
class QV_SCRIPT CSTag : public engine::Component {
public:
    CSTag() = default;

    int nTagID = 0;
};

/// The root that a hand pointer hangs from, for the scripts.
class QV_SCRIPT CSHandRoot : public engine::Component {
public:
    CSHandRoot() = default;

    Ref<engine::Transform> root;

protected:
    void DropReferences() override { root = nullptr; }
};

}  // namespace qv
