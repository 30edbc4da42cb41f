#include "scene/passes/scene_render_features.h"

#include "engine/render/frame_renderer.h"
#include "scene/passes/blur_render_pass.h"
#include "scene/passes/command_buffer_pass.h"
#include "scene/passes/gray_render_pass.h"

namespace qv {
namespace {

/// Never deleted: the passes hold materials, which must not outlive the engine's teardown in a destructor.
template <class Feature>
Feature& Made() {
    static const Ref<Feature>& feature = *new Ref<Feature>([] {
        auto made = New<Feature>();
        made->Create();
        return made;
    }());
    return *feature;
}

}  // namespace

BlurRenderPassFeature& SceneRenderFeatures::Blur() {
    return Made<BlurRenderPassFeature>();
}

GrayRenderPassFeature& SceneRenderFeatures::Gray() {
    return Made<GrayRenderPassFeature>();
}

CommandBufferRenderPass& SceneRenderFeatures::Commands() {
    return Made<CommandBufferRenderPass>();
}

void SceneRenderFeatures::Install() {
    engine::FrameRenderer* renderer = engine::FrameRenderer::Current();
    if (!renderer) return;
    Commands().AddRenderPasses(*renderer);
    Blur().AddRenderPasses(*renderer);
    Gray().AddRenderPasses(*renderer);
}

}  // namespace qv
