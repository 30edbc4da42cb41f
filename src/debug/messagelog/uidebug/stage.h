#pragma once

#include <vector>

#include "debug/messagelog/uidebug/containers.h"

namespace qv::UIDebug {

/// The screen-sized root. There is one at a time: `instance`, which its owner clears after destroying it.
class Stage final : public DisplayObjectContainer {
public:
    /// Becomes `instance`; its style is set up on the first GUI event.
    static Ref<Stage> Create();
    Stage();

    static Ref<Stage> instance() { return mInstance.Lock(); }
    static void ClearInstance() { mInstance = nullptr; }

    /// Outlines every object.
    bool debugMode = false;
    Ref<engine::Texture> defaultBackgroudTexture;
    bool initialized = false;
    /// Runs once, on the first GUI event.
    Action OnStageInit;
    engine::Color defaultTextColor{1, 1, 1, 1};
    float defaultTextSize = 14;
    engine::Vector2 clickPos{};
    int clickedInstanceId = 0;
    Style debugTextStyle;

    /// Once a frame: the pointer's presses and releases, the screen's size, then the layout pass.
    void newFrame();
    /// On each GUI event; the first only sets the stage up.
    void RenderStage();
    void Layout();
    void RecordLayoutDirty(const Ref<LayoutDisplayObject>& object);
    /// Positions with y up.
    void MouseDown(int px, int py);
    void MouseHold() {}
    void MouseUp(int px, int py);
    /// The stage's click handler: a target without one of its own, unless it is a text field, takes the keyboard away.
    void CancleFocus(DisplayObject& owner, DisplayObject& target);
    engine::Vector2 BottomUpToUpBottom(int px, int py) const;
    /// What lies under a point with y up, from the stage to the deepest visible object that holds it.
    std::vector<Ref<DisplayObject>> HitPath(int px, int py);

    void OnInitStyle() override;
    /// Forgets the objects waiting for a layout pass, which would otherwise keep the stage and its children alive.
    void OnDestroy() override;

private:
    static inline Weak<Stage> mInstance;
    /// Another surface or window of the immediate-mode GUI lay over the stage under the pointer when it was drawn.
    bool mCovered = false;
    std::vector<Ref<LayoutDisplayObject>> needLayoutDic;
};

}  // namespace qv::UIDebug
