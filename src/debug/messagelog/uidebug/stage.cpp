/*
 * Drives the object tree from a frame tick and from GUI events. newFrame turns the pointer's state
 * into presses and clicks, follows the screen's size and runs the pending layouts, while
 * RenderStage draws the tree. Drawing also records in mCovered whether something lies over the
 * pointer, and newFrame goes by that for the next press or release. Objects that need a layout
 * wait in needLayoutDic for the pass of the frame.
 */
#include "debug/messagelog/uidebug/stage.h"

#include <algorithm>

#include "base/numbers.h"
#include "debug/messagelog/uidebug/controls.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

namespace qv::UIDebug {

using engine::Gui;

namespace {

// The stage's surface of the immediate-mode GUI.
constexpr int kStageArea = 1420;

}  // namespace

// The instance is held weakly, so the caller has to keep the returned reference or the stage goes
// away. The click handler is bound weakly as well, so that the stage does not hold itself.
Ref<Stage> Stage::Create() {
    Ref<Stage> stage = New<Stage>();
    mInstance = stage;
    stage->EventClick = BindWeak(stage, &Stage::CancleFocus);
    return stage;
}

Stage::Stage() {
    name = "Stage";
    childList.reserve(100);
    needLayoutDic.reserve(100);
    measuredWidth = engine::Screen::Width();
    measuredHeight = engine::Screen::Height();
}

void Stage::OnInitStyle() {
    debugTextStyle = SkinStyle(Style::Kind::Label);
    debugTextStyle.normalText = engine::Color::Red();
    // A texture that the owner set before the first GUI event is kept.
    if (!defaultBackgroudTexture) defaultBackgroudTexture = engine::Texture2D::White();
}

void Stage::newFrame() {
    const engine::Vector2 pointer = engine::Input::PointerPosition();
    // A press or a release on another window of the immediate-mode GUI, above the stage, is that window's: the stage
    // takes it as one on nothing. Else a tap on a text field of that window would click the row below it, and the
    // stage's click handler would take the keyboard from the field.
    if (engine::Input::WasPointerPressed(0)) {
        if (mCovered) {
            clickedInstanceId = 0;
        } else {
            MouseDown(Truncate(pointer.x), Truncate(pointer.y));
        }
    } else if (engine::Input::IsPointerHeld(0)) {
        MouseHold();
    } else if (engine::Input::WasPointerReleased(0)) {
        if (mCovered) {
            clickedInstanceId = 0;
        } else {
            MouseUp(Truncate(pointer.x), Truncate(pointer.y));
        }
    }
    measuredWidth = engine::Screen::Width();
    measuredHeight = engine::Screen::Height();
    // Comes after the pointer handlers and the new screen size, so layouts that a click has marked
    // are done in the same frame.
    Layout();
}

void Stage::RenderStage() {
    if (!initialized) {
        // Nothing is drawn on the first event.
        initialized = true;
        OnInitStyle();
        if (OnStageInit) OnStageInit();
        return;
    }
    // Reset before the visibility test, so a stage that is hidden does not stay covered from its
    // last drawing.
    mCovered = false;
    if (!visible()) return;
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height())};
    Gui::Area(kStageArea, screen, [this] {
        mCovered = !Gui::IsPointerOver();
        DrawBorder(0, 0);
        OnRender(0, 0);
    });
}

// All flags are set before the single walk from the root, so a container with several changed
// children is laid out once. The list is emptied before DoLayout, so what a layout records while
// it runs is kept for the next frame.
void Stage::Layout() {
    if (needLayoutDic.empty()) return;
    for (const Ref<LayoutDisplayObject>& object : needLayoutDic) object->SetLayoutDirty();
    needLayoutDic.clear();
    DoLayout();
}

void Stage::OnDestroy() {
    needLayoutDic.clear();
    DisplayObjectContainer::OnDestroy();
}

void Stage::RecordLayoutDirty(const Ref<LayoutDisplayObject>& object) {
    if (std::find(needLayoutDic.begin(), needLayoutDic.end(), object) == needLayoutDic.end()) {
        needLayoutDic.push_back(object);
    }
}

std::vector<Ref<DisplayObject>> Stage::HitPath(int px, int py) {
    const engine::Vector2 point = BottomUpToUpBottom(px, py);
    std::vector<Ref<DisplayObject>> path;
    // HitTest expects the parent's coordinates, hence the stage's own x and y are added.
    HitTest(Truncate(point.x) + x, Truncate(point.y) + y, path);
    return path;
}

void Stage::MouseDown(int px, int py) {
    clickPos = {static_cast<float>(px), static_cast<float>(py)};
    const std::vector<Ref<DisplayObject>> path = HitPath(px, py);
    if (path.empty()) {
        clickedInstanceId = 0;
        return;
    }
    DisplayObject& hit = *path.back();
    // Handlers run from the object hit up to the stage. Each is copied before the call, so it
    // stays alive if it clears the object's handler, as OnDestroy does.
    for (auto object = path.rbegin(); object != path.rend(); ++object) {
        if (const PointerHandler handler = (*object)->EventMouseDown) handler(**object, hit);
    }
    clickedInstanceId = hit.instanceId;
}

// A click needs the same deepest object at press and release. Pressed and released on object 12,
// it reaches 12 and everything above it in the path, at each object before the mouse-up; released
// on 13, only the mouse-up handlers run.
void Stage::MouseUp(int px, int py) {
    const std::vector<Ref<DisplayObject>> path = HitPath(px, py);
    if (!path.empty()) {
        DisplayObject& hit = *path.back();
        const bool click = hit.instanceId == clickedInstanceId;
        for (auto object = path.rbegin(); object != path.rend(); ++object) {
            if (click) {
                if (const PointerHandler handler = (*object)->EventClick) handler(**object, hit);
            }
            if (const PointerHandler handler = (*object)->EventMouseUp) handler(**object, hit);
        }
    }
    // No object has id 0, so a release without a new press cannot count as a click.
    clickedInstanceId = 0;
}

void Stage::CancleFocus(DisplayObject& /*owner*/, DisplayObject& target) {
    // A text field keeps the keyboard that the click on it gave it.
    if (target.EventClick || dynamic_cast<TextInput*>(&target) || !Gui::IsStarted()) return;
    Gui::ClearFocus();
}

engine::Vector2 Stage::BottomUpToUpBottom(int px, int py) const {
    // On a screen 1000 high, a pointer at y 900 is 100 from the top.
    return {static_cast<float>(px), static_cast<float>(engine::Screen::Height() - py)};
}

}  // namespace qv::UIDebug
