/*
 * Holds the view inside the map by moving the camera within its parent. Each late frame, while the
 * clamp is on, the parent's world position plus and minus half the view is tested against the
 * bounds; a breach puts the camera at the limit, and otherwise it returns to its rest place. The
 * bounds are computed when the cell grid is complete and stand until the static flag is cleared.
 */
#include "scene/view/camera_control.h"

#include "base/numbers.h"
#include "engine/render/screen.h"
#include "engine/world/transform.h"
#include "platform/cs_constant_main.h"
#include "scene/grid/cs_mesh.h"

namespace qv {
namespace {

// The aspect at which the range stays as the cells give it, and the camera's lift at the top and bottom, in pixels.
constexpr float kPlainAspect = 1.775f;
constexpr float kLiftPixels = 62;

// Drops the fraction on both sides of zero: 3.7 becomes 3 and -3.7 becomes -3.
float TruncateTowardZero(float value) {
    return static_cast<float>(Truncate<int>(value));
}

}  // namespace

void CameraControl::OnCreated() {
    cameraTrans = GetTransform();
    cameraParent = cameraTrans->Parent();
    cameraTrans->LocalPosition(mCameraCenterPos);
}

void CameraControl::DropReferences() {
    cameraTrans = nullptr;
    cameraParent = nullptr;
}

void CameraControl::InitCameraPosition() {
    // The transform is null before creation and after the references are dropped.
    if (cameraTrans) cameraTrans->LocalPosition(mCameraCenterPos);
}

void CameraControl::OnLateFrame() {
    if (isOpnen) ResetCameraPosition();
}

void CameraControl::InitBounds() {
    const Ref<CSMesh> grid = CSMesh::Instance();
    mIsInitCamera = true;
    const float r = CSConstantMain::PixelRatio;
    const auto vision = static_cast<float>(grid->VisionCount);
    const float a = r * 48;
    // With a pixel ratio of 1, a vision count of 10 and no pad counts, half the view is 480 wide
    // and 320 high.
    halfScreenHor =
        a * (CSConstantMain::PadVisionCountX != 0 ? static_cast<float>(CSConstantMain::PadVisionCountX) : vision);
    const float b = r * 32;
    halfScreenVer =
        b * (CSConstantMain::PadVisionCountY != 0 ? static_cast<float>(CSConstantMain::PadVisionCountY) : vision);
    const auto aspect = static_cast<float>(static_cast<double>(engine::Screen::Width()) / engine::Screen::Height());
    // At a ratio of 1 and an aspect of 2, this is 48 * 0.225 = 10.8, taken off both sides of the
    // range; a narrower aspect than the plain one makes it negative and widens the range.
    const float c = a * (aspect - kPlainAspect);
    const engine::Vector2 cellsX = grid->XRange();
    const engine::Vector2 cellsY = grid->YRange();
    xRange = {cellsX.x + c, cellsX.y - c - a};
    yRange = {cellsY.x, cellsY.y - b};
    mCameraYDelta = r * kLiftPixels;
}

void CameraControl::ResetCameraPosition() {
    if (!isOpnen || !cameraTrans || !cameraParent) return;
    if (!mIsInitCamera && CSMesh::Instance()->isComplete) InitBounds();

    const engine::Vector3 parent = cameraParent->Position();
    const engine::Vector3 camera = cameraTrans->Position();
    float x = camera.x;
    float y = camera.y;
    bool clamped = false;
    // The tests read the parent, which this method does not move. If the view is wider than the
    // range, both tests hold and the right limit wins, being applied last.
    if (parent.x - halfScreenHor < xRange.x) {
        x = xRange.x + halfScreenHor;
        clamped = true;
    }
    if (parent.x + halfScreenHor > xRange.y) {
        x = xRange.y - halfScreenHor;
        clamped = true;
    }
    if (parent.y - halfScreenVer < yRange.x) {
        y = yRange.x + halfScreenVer + mCameraYDelta;
        clamped = true;
    }
    if (parent.y + halfScreenVer > yRange.y) {
        y = yRange.y - halfScreenVer + mCameraYDelta;
        clamped = true;
    }
    if (!clamped) return cameraTrans->LocalPosition(mCameraCenterPos);

    // The limits are in world space but the camera is placed in its parent's, so the point is
    // converted before its fractions are dropped.
    const engine::Vector3 local = cameraParent->PointToLocal({x, y, camera.z});
    cameraTrans->LocalPosition({TruncateTowardZero(local.x), TruncateTowardZero(local.y), TruncateTowardZero(local.z)});
}

}  // namespace qv
