#pragma once

#include <optional>
#include <vector>

#include "engine/maths/bounds.h"
#include "engine/world/component.h"

namespace qv::engine {

class BoxCollider;

/// Where a ray enters a collider.
class QV_SCRIPT RayHit final : public Object {
public:
    Ref<BoxCollider> collider;
    Vector3 point{};
    float distance = 0;
};

/// A box in its object's space that rays can hit while it is active and enabled. It may be flat.
class QV_SCRIPT BoxCollider final : public Component {
public:
    Vector3 center{};
    Vector3 size{1};

    /// Every collider that the ray meets within `maxDistance` on the layers whose bits are set, the nearest first.
    static std::vector<Ref<RayHit>> CastRay(Vector3 origin, Vector3 direction, float maxDistance, int layerMask = -1);

    QV_PROPERTY Bounds WorldBounds() const;

private:
    void OnActivated() override;
    void OnDeactivated() override;

    std::optional<float> DistanceAlong(const Vector3& origin, const Vector3& direction, float maxDistance) const;

    int mActiveIndex = -1;
};

}  // namespace qv::engine
