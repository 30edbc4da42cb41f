#pragma once

#include <vector>

#include "engine/input/widget_message.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv::engine {
class Camera;
class SceneObject;
}  // namespace qv::engine

namespace qv::widgets {

/// The pointer as the interface sees it.
class QV_SCRIPT EventTouch final : public Object {
public:
    /// In screen pixels.
    engine::Vector2 position{};
    /// Since the last frame, and since the press.
    engine::Vector2 delta{};
    engine::Vector2 totalDelta{};
    /// What was pressed, and what the pointer is over now.
    Ref<engine::SceneObject> pressed;
    Ref<engine::SceneObject> current;
    /// What is being dragged, and what was under the pointer when it last pressed or released.
    Ref<engine::SceneObject> dragged;
    Ref<engine::SceneObject> last;
    bool dragStarted = false;
};

/// Turns the pointer into messages to the objects whose box colliders it hits, on the layers of its camera and
/// its mask. The hit that draws on top wins: the higher panel, then the higher widget, then the nearer.
///
/// The messages, sent to every component of the object: "OnHover" (true or false), "OnPress" (true or false),
/// "OnClick", "OnDragStart", "OnDrag" (the movement as a `Vector2`), "OnDragEnd", and to what a drag passes
/// "OnDragOver" and "OnDragOut" with the dragged object. Disabling the component stops all of them.
class QV_SCRIPT EventCamera final : public engine::Component {
public:
    /// Of the scene object "UI Root/Camera".
    static constexpr std::string_view kPath = "UI Root/Camera";

    EventCamera() = default;

    /// The layers that it reacts to, within those that its camera shows.
    int eventMask = -1;
    /// How far, in screen pixels, a press must move to become a drag.
    float dragThreshold = 4;

    /// The pointer, as of the message being handled; a handler may change it.
    static inline Ref<EventTouch> currentTouch = New<EventTouch>();

    /// The active one on "UI Root/Camera", else the first active one, else null.
    QV_PROPERTY static Ref<EventCamera> Current();
    /// The one whose camera shows the layer, or null.
    static Ref<EventCamera> FindFor(int layer);
    /// The object whose collider is on top at that screen point, or null.
    Ref<engine::SceneObject> Raycast(const engine::Vector2& screenPoint) const;

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnFrame() override;
    void DropReferences() override;

    void Process();
    static void Notify(const Ref<engine::SceneObject>& target, engine::WidgetMessage message,
                       const Value& argument = {});

    Ref<engine::Camera> mCamera;
};

}  // namespace qv::widgets
