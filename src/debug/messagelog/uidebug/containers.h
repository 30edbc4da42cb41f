#pragma once

#include <vector>

#include "debug/messagelog/uidebug/layouts.h"

// The objects that hold children: the plain container with its background, groups, panels and the scroll view.
namespace qv::UIDebug {

class DisplayObjectContainer : public LayoutDisplayObject {
public:
    DisplayObjectContainer() { name = "DisplayObjectContainer"; }
    Ref<engine::Texture> backgroud;
    engine::ScaleMode backgroudScaleMode = engine::ScaleMode::ScaleAndCrop;
    bool backgroundVisible = false;
    float backgroundAlpha = 1;
    /// Kept for its owners; hit tests do not read it.
    bool mouseChildren = true;
    std::vector<Ref<DisplayObject>> childList;

    /// Moves it from its old parent to the end of this one; null changes nothing.
    Ref<DisplayObject> AddChild(const Ref<DisplayObject>& child);
    Ref<DisplayObject> RemoveChild(const Ref<DisplayObject>& child);
    /// -1 when it is not a child of this one.
    int GetChildIndex(const DisplayObject& child) const;

    void OnInitStyle() override;
    void OnRender(int baseX, int baseY) override;
    void Destroy() override;
    bool HitTest(int px, int py, std::vector<Ref<DisplayObject>>& path) override;
    void DoLayout() override;
    virtual void DrawBackGround(int baseX, int baseY);

protected:
    void RenderChildren(int baseX, int baseY);
};

class Group final : public DisplayObjectContainer {
public:
    Group() { name = "Group"; }
    void OnInitLayout() override;
};

class Panel : public DisplayObjectContainer {
public:
    Panel() { name = "Panel"; }
    bool modal = false;
};

class ScrollView final : public DisplayObjectContainer {
public:
    ScrollView() { name = "ScrollView"; }
    engine::Vector2 scrollPosition{};
    bool alwaysShowHorizontal = false;
    bool alwaysShowVertical = false;

    void OnRender(int baseX, int baseY) override;
    bool HitTest(int px, int py, std::vector<Ref<DisplayObject>>& path) override;
};

}  // namespace qv::UIDebug
