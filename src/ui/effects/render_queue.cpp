/*
 * Two components that set render queues on the renderers below their object. The first collects
 * them on activation, inactive ones included, and writes to shared materials. The second collects
 * once at start and checks its own material copies each frame.
 */
#include "ui/effects/render_queue.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/world/scene_object.h"

namespace qv {

void RenderQueue::OnActivated() {
    Collect();
}

void RenderQueue::Reset() {
    Collect();
    Apply();
}

void RenderQueue::Collect() {
    mRenderers = Owner()->FindComponentsInChildren<engine::Renderer>(true);
}

void RenderQueue::Apply() {
    for (std::size_t index = 0; index < mRenderers.size(); ++index) {
        const Ref<engine::Renderer>& renderer = mRenderers[index];
        if (!renderer || !renderer->SharedMaterial()) continue;
        // With 2703 and `relyOnRenderQ` set, the third renderer gets 2705. A skipped renderer
        // still uses up its number.
        renderer->SharedMaterial()->RenderQueue(relyOnRenderQ ? renderQueue + static_cast<int>(index) : renderQueue);
        renderer->SortingOrder(sortingStage);
    }
}

void UISetRenderQueue::OnStarted() {
    mRenderers = Owner()->FindComponentsInChildren<engine::Renderer>();
    OnFrame();
}

void UISetRenderQueue::OnFrame() {
    for (const Ref<engine::Renderer>& renderer : mRenderers) {
        if (!renderer) continue;
        const Ref<engine::Material>& material = renderer->OwnMaterial();
        // Written only when it differs, which also restores a queue changed elsewhere.
        if (material && material->RenderQueue() != renderQueue) material->RenderQueue(renderQueue);
    }
}

}  // namespace qv
