#pragma once

#include <cstdint>
#include <string_view>

namespace qv::engine {

/// The messages that the pointer sends to the components of the object that it is over, pressed on or dragging.
///
/// A message travels by its name (`SceneObject::SendMessage`), because that is how scripts send it and how their
/// components receive it, as a method of that name; native code names the kind, and a receiver turns the name back
/// into its kind with `WidgetMessageOf`. What the argument is: `Hover` and `Press` a flag, `Drag` the movement as a
/// `Vector2`, `DragOver` and `DragOut` the dragged object, `Scroll` the wheel's movement, `ToggleClick` the scene
/// object; the others have none.
enum class WidgetMessage : std::uint8_t {
    Hover,
    Press,
    Click,
    DragStart,
    Drag,
    DragEnd,
    DragOver,
    DragOut,
    Scroll,
    ToggleClick,
    Other,  ///< A name that is no widget message.
};

/// The name that scripts see: "OnHover", "OnPress", ... `Other` has none.
std::string_view NameOf(WidgetMessage message);
/// The kind of a message name, `Other` for any other name. Case counts.
WidgetMessage WidgetMessageOf(std::string_view name);

}  // namespace qv::engine
