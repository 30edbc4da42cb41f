/*
 * Takes a snapshot of the scene's transform trees and draws it as folding rows. FindAllGame
 * collects the active objects, GetTopData reduces them to their distinct topmost transforms, and
 * GetChild then fills in everything below each. DrawData walks these nodes on each drawing but
 * reads names and active flags from the live objects, so only the tree's structure is as old as
 * the snapshot.
 */
#include "debug/tool/hierarchy_gui.h"

#include <string>

#include "engine/gui/gui.h"
#include "engine/render/screen.h"
#include "engine/world/scene_object.h"
#include "engine/world/scenes.h"
#include "engine/world/transform.h"
#include "widgets/event_camera.h"
#include "widgets/panel.h"

namespace qv {

using engine::Gui;

namespace {

constexpr float kUnit = 20;
// "Disable" + the camera class + "collision".
constexpr std::string_view kCameraToggle = "禁用EventCamera碰撞";

/// The event camera on "UI Root/Camera"; null when any of the three is missing.
Ref<widgets::EventCamera> UiCamera() {
    const Ref<engine::SceneObject> camera = engine::SceneObject::Find(widgets::EventCamera::kPath);
    return camera ? camera->FindComponent<widgets::EventCamera>() : nullptr;
}

void SetUiCameraMask(int mask) {
    if (const Ref<widgets::EventCamera> camera = UiCamera()) camera->eventMask = mask;
}

// Adds `go` without testing it, so the caller must pass an active object. An inactive child ends
// its branch, as nothing below it can be active in the hierarchy.
void CollectActive(const Ref<engine::SceneObject>& go, std::vector<Ref<engine::SceneObject>>& found) {
    found.push_back(go);
    for (const Ref<engine::Transform>& child : go->GetTransform()->Children()) {
        if (child->Owner()->ActiveInHierarchy()) CollectActive(child->Owner(), found);
    }
}

}  // namespace

void HierarchyGUI::OnCreated() {
    Gui::Start();
    // Taken once and kept, so that each OnGui call draws into the same area.
    mAreaId = Gui::NewAreaId();
}

void HierarchyGUI::FindAllGame() {
    SetUiCameraMask(0);
    std::vector<Ref<engine::SceneObject>> found;
    for (const Ref<engine::SceneObject>& root : engine::Scenes::ActiveRoots()) CollectActive(root, found);
    mList.clear();
    GetTopData(found);
    // Runs after the tops are complete, since GetTopData adds nodes without children.
    for (const std::shared_ptr<Data>& data : mList) GetChild(*data);
}

void HierarchyGUI::SetUiCameraInput(bool on) {
    // Draw passes the toggle's state in each time, so this test limits writes to the camera to
    // real changes.
    if (on == mUiCameraInput) return;
    mUiCameraInput = on;
    // -1 has all bits of the mask set, 0 has none.
    SetUiCameraMask(on ? -1 : 0);
}

Ref<engine::Transform> HierarchyGUI::GetTopTrans(const Ref<engine::Transform>& trans) {
    if (!trans) return nullptr;
    Ref<engine::Transform> top = trans;
    while (top->Parent()) top = top->Parent();
    return top;
}

void HierarchyGUI::GetTopData(const std::vector<Ref<engine::SceneObject>>& gos) {
    for (const Ref<engine::SceneObject>& go : gos) {
        // Only "GameState" itself: an active object below it still brings its top, which may be that very object.
        if (!go || go->Name() == "GameState") continue;
        const Ref<engine::Transform> top = GetTopTrans(go->GetTransform());
        // Many collected objects share a top: a root with five active descendants comes by six
        // times but gets one entry.
        if (GetData(top, mList)) continue;
        auto data = std::make_shared<Data>();
        data->self = top;
        mList.push_back(std::move(data));
    }
}

HierarchyGUI::Data* HierarchyGUI::GetData(const Ref<engine::Transform>& trans,
                                          const std::vector<std::shared_ptr<Data>>& list) {
    for (const std::shared_ptr<Data>& data : list) {
        // The pointer is borrowed from the list and is good only while the list holds that node.
        if (data->self == trans) return data.get();
    }
    return nullptr;
}

// Depth first, inactive children included.
void HierarchyGUI::GetChild(Data& data) {
    for (int i = 0; i < data.self->ChildCount(); ++i) {
        auto child = std::make_shared<Data>();
        child->self = data.self->GetChild(i);
        // A plain pointer suffices: nodes live on the heap behind shared pointers, so a growing
        // `childList` moves the pointers and not the nodes.
        child->parent = &data;
        child->layerIndex = data.layerIndex + 1;
        // The reference is taken before the move, which leaves `child` empty.
        Data& added = *child;
        data.childList.push_back(std::move(child));
        GetChild(added);
    }
}

void HierarchyGUI::ResetAllDataHeight(const std::vector<std::shared_ptr<Data>>& list) {
    for (const std::shared_ptr<Data>& data : list) {
        // DrawData sets the layer again from the parent on its way down, giving 0 for a top, 1 for
        // its children and 2 for theirs.
        data->layerIndex = 0;
        ResetAllDataHeight(data->childList);
    }
}

void HierarchyGUI::OnGui() {
    Gui::Area(mAreaId, {}, [this] { Draw(); });
}

void HierarchyGUI::Draw() {
    Gui::BeginHorizontal();
    if (Gui::Button("Find All Game", 200)) FindAllGame();
    SetUiCameraInput(Gui::Toggle(mUiCameraInput, kCameraToggle, 100));
    Gui::EndHorizontal();
    // Leaves before the scroll view is begun, so begin and end stay paired.
    if (mList.empty()) return;
    mScrollPos = Gui::BeginScrollView(mScrollPos, static_cast<float>(engine::Screen::Height()) - 20, false,
                                      static_cast<float>(engine::Screen::Width()));
    // The rows of this snapshot, even when a handler that an "Active:" button runs takes a new one.
    const std::vector<std::shared_ptr<Data>> drawn = mList;
    ResetAllDataHeight(drawn);
    for (const std::shared_ptr<Data>& data : drawn) DrawData(*data);
    Gui::EndScrollView();
}

void HierarchyGUI::DrawData(Data& data) {
    // Its object went after the snapshot.
    if (!data.self) return;
    data.layerIndex = data.parent ? data.parent->layerIndex + 1 : 0;
    const Ref<engine::SceneObject> go = data.self->Owner();
    Gui::BeginHorizontal();
    // Indents by 20 for each layer, so layer 3 gets 60; a top row still gets a width of 1.
    Gui::Label(" ", std::max(static_cast<float>(data.layerIndex) * kUnit, 1.0f));
    if (!data.childList.empty()) {
        data.isFolder = Gui::Toggle(data.isFolder, "", kUnit);
    } else {
        // A row without children gets a blank as wide as the toggle, which keeps the names
        // aligned.
        Gui::Label(" ", kUnit);
    }
    Gui::Label(go->Name(), 200, false, true);
    if (Gui::Button(std::string("Active:") + (go->ActiveSelf() ? "True" : "False"), 100)) {
        // Flips the object's own flag, so a row can read "True" while an inactive ancestor keeps
        // the object inactive.
        go->SetActive(!go->ActiveSelf());
    }
    const Ref<widgets::Panel> panel = go->FindComponent<widgets::Panel>();
    if (panel && panel->Depth() != 0) Gui::Label("depth:" + std::to_string(panel->Depth()), 200);
    Gui::EndHorizontal();
    // The row is already closed here, so the children start rows of their own.
    if (data.isFolder) return;
    for (const std::shared_ptr<Data>& child : data.childList) DrawData(*child);
}

}  // namespace qv
