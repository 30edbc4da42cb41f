/*
 * Finds or builds the persistent interface root and its two cameras, by object name, in whatever
 * scene is loaded. Nothing is cached: each call looks the root up again, so a root that was
 * replaced is picked up without any reset. Ensure is the one entry that creates the root;
 * BaseCamera fills in missing cameras on a root that exists, and InterfaceCamera only looks.
 */
#include "scene/root/ui_root_cameras.h"

#include "engine/render/camera.h"
#include "engine/world/scene_object.h"
#include "widgets/event_camera.h"
#include "widgets/root.h"

namespace qv {
namespace {

constexpr std::string_view kRoot = "UI Root";

Ref<engine::SceneObject> FindRoot() {
    return engine::SceneObject::Find(kRoot);
}

Ref<engine::SceneObject> ChildOf(const engine::SceneObject& root, std::string_view name) {
    // A child of that name is reused as it is, which lets Furnish run repeatedly without adding
    // duplicates.
    if (const Ref<engine::Transform> child = root.GetTransform()->Find(name)) return child->Owner();
    auto made = New<engine::SceneObject>(name);
    made->Layer(engine::SceneObject::kUiLayer);
    made->GetTransform()->SetParent(root.GetTransform(), false);
    return made;
}

void Furnish(engine::SceneObject& root) {
    root.FindOrAttachComponent<widgets::Root>();

    const Ref<engine::SceneObject> baseObject = ChildOf(root, "MainCamera");
    Ref<engine::Camera> base = baseObject->FindComponent<engine::Camera>();
    // Only a camera added here gets these settings; one that is already on the object keeps its
    // own.
    if (!base) {
        base = baseObject->AttachComponent<engine::Camera>();
        // A mask of 0 selects no layer, so this camera contributes just the black clear.
        base->cullingMask = 0;
        base->clears = true;
        base->background = engine::Color::Black();
    }
    const Ref<engine::SceneObject> interfaceObject = ChildOf(root, "Camera");
    if (!interfaceObject->FindComponent<engine::Camera>()) {
        const auto camera = interfaceObject->AttachComponent<engine::Camera>();
        camera->cullingMask = 1 << engine::SceneObject::kUiLayer;
        camera->isOverlay = true;
        // An overlay draws only in a stack: until the world camera rebuilds it, the interface is all the base shows,
        // so the start panel and the loading screens can be seen.
        base->stack->Add(camera);
    }
    // The interface's buttons, lists and drags take the pointer through it.
    interfaceObject->FindOrAttachComponent<widgets::EventCamera>();
}

}  // namespace

void UIRootCameras::Ensure() {
    Ref<engine::SceneObject> root = FindRoot();
    if (!root) {
        root = New<engine::SceneObject>(kRoot);
        root->Layer(engine::SceneObject::kUiLayer);
        root->KeepAcrossScenes();
    }
    Furnish(*root);
}

Ref<engine::Camera> UIRootCameras::BaseCamera() {
    const Ref<engine::SceneObject> root = FindRoot();
    if (!root) return nullptr;
    Furnish(*root);
    // Neither lookup needs a null check, because Furnish has just ensured both the child and its
    // camera.
    return root->GetTransform()->Find("MainCamera")->Owner()->FindComponent<engine::Camera>();
}

Ref<engine::Camera> UIRootCameras::InterfaceCamera() {
    const Ref<engine::SceneObject> root = FindRoot();
    const Ref<engine::Transform> camera = root ? root->GetTransform()->Find("Camera") : nullptr;
    return camera ? camera->Owner()->FindComponent<engine::Camera>() : nullptr;
}

}  // namespace qv
