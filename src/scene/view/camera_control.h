#pragma once

#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv {

/// On the main camera: after each frame's movement, shifts the camera within "CameraParent" so that the view does not
/// leave the map. The scripts add it.
class QV_SCRIPT CameraControl final : public engine::Component {
public:
    /// The camera's rest place inside its parent.
    static inline engine::Vector3 mCameraCenterPos{0};
    /// Whether the bounds have been computed for the current map. The cell grid clears it with every parse.
    static inline bool mIsInitCamera = false;
    /// Whether the clamp works: the scene root switches it on for new-style maps.
    static inline bool isOpnen = false;

    void InitCameraPosition();
    /// Computes the bounds once the map's cells are parsed, then keeps the view inside them.
    void ResetCameraPosition();

    // In world units.
    QV_PROPERTY float HalfScreenHor() const { return halfScreenHor; }
    QV_PROPERTY float HalfScreenVer() const { return halfScreenVer; }
    QV_PROPERTY engine::Vector2 XRange() const { return xRange; }
    QV_PROPERTY engine::Vector2 YRange() const { return yRange; }

private:
    void OnCreated() override;
    void OnLateFrame() override;
    void DropReferences() override;

    void InitBounds();

    Ref<engine::Transform> cameraTrans;
    Ref<engine::Transform> cameraParent;
    float halfScreenHor = 1;
    float halfScreenVer = 1;
    /// Added when the view is held at the top or bottom.
    float mCameraYDelta = 1;
    // Where the view's centre may go: (min, max).
    engine::Vector2 xRange{1, 1};
    engine::Vector2 yRange{1, 1};
};

}  // namespace qv
