#pragma once

#include <string_view>

#include "base/value.h"
#include "engine/input/box_collider.h"
#include "engine/world/component.h"
#include "engine/world/scene_object.h"
#include "engine/world/transform.h"

namespace qv::test {

/// Counts the taps that reach its object: a button of the game behind a panel, to show whether the panel takes them.
///
///     const Ref<Tapped> button = Tapped::Button(MakeObject("GameButton"), {1000, 100}, 80);
class Tapped final : public engine::Component {
public:
    /// Makes `button` a square of that side, centred on that point of the world, that counts its taps.
    static Ref<Tapped> Button(const Ref<engine::SceneObject>& button, engine::Vector2 centre, float side) {
        button->GetTransform()->LocalPosition({centre.x, centre.y, 0});
        button->AttachComponent<engine::BoxCollider>()->size = {side, side, 1};
        return button->AttachComponent<Tapped>();
    }

    bool ReceiveMessage(std::string_view name, const Value&) override {
        if (name == "OnClick") ++taps;
        return true;
    }

    int taps = 0;
};

}  // namespace qv::test
