/*
 * Keeps the world camera in the base camera's stack: it joins at creation, tries again in each
 * late frame while it has no base camera, and leaves when destroyed.
 */
#include "scene/passes/overlay_stack_camera.h"

#include "engine/render/camera.h"
#include "engine/world/scene_object.h"
#include "scene/root/ui_root_cameras.h"

namespace qv {

void OverlayStackCamera::OnCreated() {
    mCamera = Owner()->FindComponent<engine::Camera>();
    if (mCamera) mCamera->isOverlay = true;
    Join();
}

void OverlayStackCamera::OnLateFrame() {
    if (!mBaseCamera) Join();
}

void OverlayStackCamera::Join() {
    mBaseCamera = UIRootCameras::BaseCamera();
    if (!mBaseCamera || !mCamera) return;
    // Clearing first keeps a repeated join from listing a camera twice. The interface's camera
    // goes in last, so that it is drawn over the world.
    mBaseCamera->stack->Clear();
    mBaseCamera->stack->Add(mCamera);
    if (Ref<engine::Camera> interface = UIRootCameras::InterfaceCamera()) mBaseCamera->stack->Add(std::move(interface));
}

void OverlayStackCamera::OnDestroyed() {
    if (mBaseCamera) mBaseCamera->stack->Remove(mCamera);
}

void OverlayStackCamera::DropReferences() {
    mCamera = nullptr;
    mBaseCamera = nullptr;
}

}  // namespace qv
