#pragma once

#include "engine/world/component.h"

namespace qv {

namespace engine {
class Camera;
}

/// Puts the world camera into the stack of the interface's base camera, "UI Root/MainCamera", so that the world is
/// drawn first and the interface over it. The world camera outlives a restart, which makes a new "UI Root": it joins
/// that one's stack as soon as there is one.
class QV_SCRIPT OverlayStackCamera final : public engine::Component {
public:
    QV_PROPERTY const Ref<engine::Camera>& BaseCamera() const { return mBaseCamera; }

private:
    void OnCreated() override;
    void OnLateFrame() override;
    void OnDestroyed() override;
    void DropReferences() override;

    void Join();

    Ref<engine::Camera> mCamera;
    Ref<engine::Camera> mBaseCamera;
};

}  // namespace qv
