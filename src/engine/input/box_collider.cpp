#include "engine/input/box_collider.h"

#include <algorithm>

#include "engine/world/scene_object.h"

namespace qv::engine {
namespace {

// A collider is deactivated before it is destroyed, so these need hold nothing.
std::vector<BoxCollider*> activeColliders;

}  // namespace

std::vector<Ref<RayHit>> BoxCollider::CastRay(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    std::vector<Ref<RayHit>> hits;
    direction = Normalized(direction);
    for (BoxCollider* collider : activeColliders) {
        if (((static_cast<unsigned>(layerMask) >> collider->Owner()->Layer()) & 1) == 0) continue;
        const std::optional<float> distance = collider->DistanceAlong(origin, direction, maxDistance);
        if (!distance) continue;

        const auto& hit = hits.emplace_back(New<RayHit>());
        hit->collider = collider;
        hit->point = origin + direction * *distance;
        hit->distance = *distance;
    }
    // Among equals the newer object comes first, whatever order they were activated in.
    std::sort(hits.begin(), hits.end(), [](const Ref<RayHit>& a, const Ref<RayHit>& b) {
        return std::pair(a->distance, b->collider->InstanceId()) < std::pair(b->distance, a->collider->InstanceId());
    });
    return hits;
}

Bounds BoxCollider::WorldBounds() const {
    return Bounds(center, glm::abs(size)).Transformed(GetTransform()->LocalToWorld());
}

void BoxCollider::OnActivated() {
    mActiveIndex = static_cast<int>(activeColliders.size());
    activeColliders.push_back(this);
}

void BoxCollider::OnDeactivated() {
    activeColliders.back()->mActiveIndex = mActiveIndex;
    activeColliders[mActiveIndex] = activeColliders.back();
    activeColliders.pop_back();
}

std::optional<float> BoxCollider::DistanceAlong(const Vector3& origin, const Vector3& direction,
                                                float maxDistance) const {
    // The box is where three slabs meet, each between two opposite faces. Working in the world and not in the object's
    // space keeps a box whose depth is scaled to zero hittable, and one scaled to nothing not.
    const Matrix& toWorld = GetTransform()->LocalToWorld();
    const Vector3 x(toWorld[0]);
    const Vector3 y(toWorld[1]);
    const Vector3 facing = glm::cross(x, y);
    const Vector3 z = Vector3(toWorld[2]) == Vector3(0) ? facing : Vector3(toWorld[2]);
    const Vector3 normals[] = {glm::cross(y, z), glm::cross(z, x), facing};
    if (facing == Vector3(0)) return std::nullopt;

    const Vector3 offset = origin - MultiplyPoint(toWorld, center);
    float enter = 0;
    float leave = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float half = std::abs(glm::dot(Vector3(toWorld[axis]), normals[axis]) * size[axis]) / 2;
        const float start = glm::dot(offset, normals[axis]);
        const float speed = glm::dot(direction, normals[axis]);
        if (speed == 0) {
            if (!(std::abs(start) <= half)) return std::nullopt;
            continue;
        }
        const auto [near, far] = std::minmax({(-half - start) / speed, (half - start) / speed});
        if (!(near <= leave && far >= enter)) return std::nullopt;
        enter = std::max(enter, near);
        leave = std::min(leave, far);
    }
    return enter;
}

}  // namespace qv::engine
