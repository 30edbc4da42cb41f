/*
 * Places effects before or behind interface batches by deriving a queue from a target and writing
 * it to shared materials. Both modifiers go through `ApplyRenderQueue`, which compares against the
 * last queue written. That memory must be reset when the renderers are collected anew.
 */
#include "ui/effects/render_queue_modifier.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/world/scene_object.h"
#include "widgets/draw_call.h"
#include "widgets/panel.h"
#include "widgets/widget.h"

namespace qv {

void ApplyRenderQueue(const std::vector<Ref<engine::Renderer>>& renderers, int queue, int& last) {
    // An empty list returns before `last` is updated, so the queue is still applied once renderers
    // exist.
    if (queue == last || renderers.empty()) return;
    last = queue;
    for (const Ref<engine::Renderer>& renderer : renderers) {
        if (renderer && renderer->SharedMaterial()) renderer->SharedMaterial()->RenderQueue(queue);
    }
}

void RenderQueueModifier::Collect() {
    _renderers = Owner()->FindComponentsInChildren<engine::Renderer>(true);
}

void RenderQueueModifier::OnEffectLoaded() {
    Collect();
    // Forgets the last queue; otherwise an unchanged one would be skipped and the new renderers
    // would never receive it.
    _lastQueue = 0;
}

void RenderQueueModifier::OnEffectLoadedUnder(const engine::Transform& at) {
    for (const engine::Transform* level = &at; level; level = level->Parent().Get()) {
        for (const Ref<RenderQueueModifier>& modifier : level->Owner()->FindComponents<RenderQueueModifier>()) {
            modifier->OnEffectLoaded();
        }
    }
}

void RenderQueueModifier::OnFixedStep() {
    const Ref<widgets::DrawCall> drawCall = m_target ? m_target->CurrentDrawCall() : nullptr;
    if (!drawCall) return;
    // For a batch at queue 3005, FRONT gives 3006 and BACK gives 3004.
    ApplyRenderQueue(_renderers, drawCall->RenderQueue() + (m_type == RenderType::FRONT ? 1 : -1), _lastQueue);
}

void RenderQueueModifier::DropReferences() {
    m_target = nullptr;
    _renderers.clear();
}

void RenderQueueModifier2::OnLateFrame() {
    // Searches again each frame until an effect appears, and applies the queue from the following
    // frame.
    if (_renderers.empty()) {
        _renderers = Owner()->FindComponentsInChildren<engine::Renderer>(true);
        return;
    }
    if (!m_target) return;
    const int start = m_target->StartingRenderQueue();
    // A panel starting at 3000 with 4 batches gives 3005 for FRONT and 2999 for BACK.
    ApplyRenderQueue(_renderers, m_type == RenderType::FRONT ? start + m_target->DrawCallCount() + 1 : start - 1,
                     _lastQueue);
}

void RenderQueueModifier2::DropReferences() {
    m_target = nullptr;
    _renderers.clear();
}

void CSMatRenderQueueSet::OnFrame() {
    // Compares with the last value written here, not with the material's own, so a change made
    // elsewhere stays.
    if (!mat || renderQueue == lastQueue) return;
    mat->RenderQueue(renderQueue);
    lastQueue = renderQueue;
}

}  // namespace qv
