#pragma once

#include <vector>

#include "engine/world/component.h"

namespace qv::engine {
class Material;
class Renderer;
class Transform;
}  // namespace qv::engine

namespace qv::widgets {
class Panel;
class Widget;
}  // namespace qv::widgets

namespace qv {

enum class QV_SCRIPT RenderType { FRONT, BACK };

/// Keeps the effects under its object just in front of, or just behind, a widget's batch.
class QV_SCRIPT RenderQueueModifier : public engine::Component {
public:
    RenderQueueModifier() = default;

    Ref<widgets::Widget> m_target;
    RenderType m_type = RenderType::FRONT;
    int _lastQueue = 0;

    /// The effect has finished loading: its renderers are collected again.
    void OnEffectLoaded();
    /// An effect has finished loading under the object: the modifiers on it and above it hear of it.
    static void OnEffectLoadedUnder(const engine::Transform& at);

protected:
    void OnCreated() override { Collect(); }
    void DropReferences() override;

private:
    void OnFixedStep() override;
    void Collect();

    std::vector<Ref<engine::Renderer>> _renderers;
};

/// Keeps the effects under its object just in front of, or just behind, all of a panel's batches.
class QV_SCRIPT RenderQueueModifier2 : public engine::Component {
public:
    RenderQueueModifier2() = default;

    Ref<widgets::Panel> m_target;
    RenderType m_type = RenderType::FRONT;
    int _lastQueue = 0;

protected:
    void DropReferences() override;

private:
    void OnLateFrame() override;

    std::vector<Ref<engine::Renderer>> _renderers;
};

/// Keeps a material at a render queue.
class QV_SCRIPT CSMatRenderQueueSet : public engine::Component {
public:
    CSMatRenderQueueSet() = default;

    int renderQueue = 3000;
    int lastQueue = 0;
    Ref<engine::Material> mat;

protected:
    void DropReferences() override { mat = nullptr; }

private:
    void OnFrame() override;
};

/// Applies a queue to the shared materials of the renderers, writing only when it changed.
void ApplyRenderQueue(const std::vector<Ref<engine::Renderer>>& renderers, int queue, int& last);

}  // namespace qv
