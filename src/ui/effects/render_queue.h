#pragma once

#include <vector>

#include "engine/world/component.h"

namespace qv::engine {
class Renderer;
}  // namespace qv::engine

namespace qv {

/// Puts the effects under its object into the interface's drawing order, on their shared materials, once at start and
/// on `Reset`.
class QV_SCRIPT RenderQueue final : public engine::Component {
public:
    RenderQueue() = default;

    int renderQueue = 2703;
    int sortingStage = 300;
    /// Gives each renderer one queue more than the one before.
    bool relyOnRenderQ = false;

    /// Collects the renderers again and applies.
    void Reset();

protected:
    void OnActivated() override;
    void OnStarted() override { Apply(); }
    void DropReferences() override { mRenderers.clear(); }

private:
    void Collect();
    void Apply();

    std::vector<Ref<engine::Renderer>> mRenderers;
};

/// Keeps the render queue of the materials of the renderers under its object, each its own copy, every frame.
class QV_SCRIPT UISetRenderQueue final : public engine::Component {
public:
    UISetRenderQueue() = default;

    int renderQueue = 3300;

protected:
    void OnStarted() override;
    void DropReferences() override { mRenderers.clear(); }

private:
    void OnFrame() override;

    std::vector<Ref<engine::Renderer>> mRenderers;  // The active ones at start.
};

}  // namespace qv
