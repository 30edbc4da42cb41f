#pragma once

#include <string_view>

#include "base/object.h"

namespace qv::engine {
class Camera;
class FrameRenderer;
class Material;
class RenderPass;
}  // namespace qv::engine

// What the full-screen passes share.
namespace qv {

/// The given material, or else a new one of the shader; null when there is no such shader.
Ref<engine::Material> PassMaterial(const Ref<engine::Material>& given, std::string_view shader);
/// Whether the material can draw: a pass without one is skipped rather than copying through nothing.
bool CanShade(const Ref<engine::Material>& material);
/// Whether the camera draws the interface's layer, "UI".
bool ShowsInterface(const engine::Camera& camera);
/// Has the renderer run the pass for every camera, once however often this is called.
void QueuePass(engine::FrameRenderer& renderer, const Ref<engine::RenderPass>& pass);

}  // namespace qv
