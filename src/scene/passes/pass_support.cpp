/*
 * Holds the choices that several passes share: which material to draw with, whether it can draw,
 * which cameras show the interface, and how to queue a pass without duplicates.
 */
#include "scene/passes/pass_support.h"

#include "engine/render/camera.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/material.h"
#include "engine/world/scene_object.h"

namespace qv {

Ref<engine::Material> PassMaterial(const Ref<engine::Material>& given, std::string_view shader) {
    if (given) return given;
    const Ref<engine::Shader> found = engine::Shader::Find(shader);
    return found ? New<engine::Material>(found) : nullptr;
}

bool CanShade(const Ref<engine::Material>& material) {
    return material && material->GetShader();
}

bool ShowsInterface(const engine::Camera& camera) {
    // As a signed number, as the layer test has always been made.
    return (camera.cullingMask & (1 << engine::SceneObject::kUiLayer)) > 0;
}

void QueuePass(engine::FrameRenderer& renderer, const Ref<engine::RenderPass>& pass) {
    // Taking the pass out first keeps repeated calls from queuing it twice.
    renderer.RemovePass(pass);
    renderer.AddPass(pass);
}

}  // namespace qv
