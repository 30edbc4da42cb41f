#include "scene/passes/scene_render_features.h"

#include "engine/render/frame_renderer.h"
#include "engine/world/application.h"
#include "scene/passes/blur_render_pass.h"
#include "scene/passes/command_buffer_pass.h"
#include "scene/passes/gray_render_pass.h"

namespace qv {
namespace {

/// The features of the frame renderer that draws, made again for each new renderer and for each world, whose end
/// destroys their materials. Never deleted: the passes hold materials, which must not outlive the engine's teardown in
/// a destructor.
struct Features {
    const engine::FrameRenderer* renderer = nullptr;
    Ref<BlurRenderPassFeature> blur;
    Ref<GrayRenderPassFeature> gray;
    Ref<CommandBufferRenderPass> commands;
};

template <class Feature>
Ref<Feature> Make() {
    auto made = New<Feature>();
    made->Create();
    return made;
}

Features& TheFeatures() {
    static Features& features = *new Features;
    return features;
}

void ForgetFeatures() {
    TheFeatures() = {};
}

Features& Made() {
    Features& features = TheFeatures();
    const engine::FrameRenderer* renderer = engine::FrameRenderer::Current();
    const bool stale =
        !features.blur || !features.gray || !features.commands || (renderer && renderer != features.renderer);
    if (stale) {
        features = {renderer, Make<BlurRenderPassFeature>(), Make<GrayRenderPassFeature>(),
                    Make<CommandBufferRenderPass>()};
        if (!engine::Application::onQuitting.Contains(&ForgetFeatures)) {
            engine::Application::onQuitting += &ForgetFeatures;
        }
    }
    return features;
}

}  // namespace

BlurRenderPassFeature& SceneRenderFeatures::Blur() {
    return *Made().blur;
}

GrayRenderPassFeature& SceneRenderFeatures::Gray() {
    return *Made().gray;
}

CommandBufferRenderPass& SceneRenderFeatures::Commands() {
    return *Made().commands;
}

void SceneRenderFeatures::Install() {
    engine::FrameRenderer* renderer = engine::FrameRenderer::Current();
    if (!renderer) return;
    Commands().AddRenderPasses(*renderer);
    Blur().AddRenderPasses(*renderer);
    Gray().AddRenderPasses(*renderer);
}

}  // namespace qv
