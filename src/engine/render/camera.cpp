/*
 * Keeps one list of the active cameras, and converts points between the world, the viewport and
 * the screen. The conversions rest on the viewport's rectangle in whole pixels, which also sets
 * the aspect, and on the half extents of the view, which scale it to -1 to 1. Conversions between
 * world and screen go by way of viewport points.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/render/screen.h"
#include "engine/world/scene_object.h"

namespace qv::engine {
namespace {

std::vector<Camera*>& ActiveCameras() {
    // Never deleted, so that it outlives every static that holds a camera.
    static auto& cameras = *new std::vector<Camera*>;
    return cameras;
}

// Edges are rounded, not sizes, so viewports that meet at 0.5 of 1001 pixels both get the edge
// 501, with no gap or overlap.
float ToPixels(float share, int whole) {
    return std::round(Clamp01(share) * static_cast<float>(whole));
}

}  // namespace

Camera::~Camera() {
    std::erase(ActiveCameras(), this);
}

Ref<Camera> Camera::Main() {
    for (Camera* camera : ActiveCameras()) {
        if (camera->Owner()->Tag() == kMainTag) return camera;
    }
    return nullptr;
}

std::vector<Ref<Camera>> Camera::All() {
    return {ActiveCameras().begin(), ActiveCameras().end()};
}

std::span<Camera* const> Camera::Active() {
    return ActiveCameras();
}

Rect Camera::PixelRect() const {
    const glm::ivec2 screen = Screen::Size();
    return Rect::FromEdges(ToPixels(viewport.x, screen.x), ToPixels(viewport.y, screen.y),
                           ToPixels(viewport.XMax(), screen.x), ToPixels(viewport.YMax(), screen.y));
}

float Camera::Aspect() const {
    const Rect area = PixelRect();
    // Without height the quotient would be infinite or not a number, and would spread through
    // HalfView into the matrix.
    return area.height > 0 ? area.width / area.height : 1;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& point) const {
    const Vector3 seen = MultiplyPoint(WorldToView(), point);
    return {Vector2(seen) * 0.5f + 0.5f, seen.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& point) const {
    const Vector3 seen(Vector2(point) * 2.0f - 1.0f, point.z);
    // With a size of 5 and an aspect of 1, the point (1, 0.5) becomes (1, 0), then (5, 0) along
    // the camera's own axes.
    return GetTransform()->Position() + GetTransform()->DirectionToWorld(seen * HalfView());
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& point) const {
    const Rect area = PixelRect();
    // At least one pixel, so that an empty viewport does not divide by zero.
    return {(Vector2(point) - area.Position()) / glm::max(area.Size(), 1.0f), point.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& point) const {
    const Rect area = PixelRect();
    return {area.Position() + Vector2(point) * area.Size(), point.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& point) const {
    return ViewportToScreenPoint(WorldToViewportPoint(point));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& point) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(point));
}

Matrix Camera::WorldToView() const {
    return ComposeInverse(GetTransform()->Position(), GetTransform()->Rotation(), HalfView());
}

void Camera::OnActivated() {
    ActiveCameras().push_back(this);
}

void Camera::OnDeactivated() {
    std::erase(ActiveCameras(), this);
}

void Camera::DropReferences() {
    stack = New<List<Ref<Camera>>>();
}

Vector3 Camera::HalfView() const {
    return {orthographicSize * Aspect(), orthographicSize, 1};
}

}  // namespace qv::engine
