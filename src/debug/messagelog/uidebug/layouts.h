#pragma once

#include "debug/messagelog/uidebug/display_object.h"

// The element that has a layout, and the layouts that measure it and place its children.
namespace qv::UIDebug {

class LayoutDisplayObject;

/// Lays out its target; it runs only while dirty, and leaves itself clean.
class LayoutBase : public Object {
public:
    Weak<LayoutDisplayObject> target;
    bool dirty = true;

    /// The target's measured size is that of its content in its style.
    virtual void Layout();
};

/// A group's layout: its content, and every child's extent, visible or not.
class ContainerLayout : public LayoutBase {
public:
    bool ignoreUnvisible = true;
    void Layout() override;
};

enum class Align { Min = 0, Mid = 1, Max = 2 };

/// Children in a row. The measured width only grows.
class HorizontalLayout final : public ContainerLayout {
public:
    int padding = 2;
    int hGap = 2;
    Align align = Align::Min;
    void Layout() override;
};

/// Children in rows of `dimension` (0: no limit), wrapped at an explicit width.
class GridLayout final : public ContainerLayout {
public:
    int padding = 2;
    int hGap = 2;
    int vGap = 2;
    int dimension = 0;
    void Layout() override;
};

class LayoutDisplayObject : public DisplayObject {
public:
    LayoutDisplayObject() { name = "LayoutDisplayObject"; }
    const Ref<LayoutBase>& layout() const { return _layout; }
    void layout(const Ref<LayoutBase>& value);
    /// Records it for the next layout pass.
    void MarkLayoutDirty();
    /// Marks the layouts of this object and of every ancestor.
    void SetLayoutDirty();
    void OnSizeChange() override { MarkLayoutDirty(); }
    virtual void OnInitLayout() {}
    virtual void DoLayout();

private:
    Ref<LayoutBase> _layout;
};

}  // namespace qv::UIDebug
