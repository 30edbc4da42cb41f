/*
 * Draws the camera's picture through the grey material into a temporary image and copies it back.
 * The feature makes one pass from its settings, then points it at the camera's target and queues
 * it. The switch is read when the pass executes, so it takes effect without queuing anew.
 */
#include "scene/passes/gray_render_pass.h"

#include "engine/render/camera.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/material.h"
#include "scene/passes/pass_support.h"

namespace qv {

GrayRenderPass::GrayRenderPass(const Graysetting& settings)
    : FullScreenPass(settings.passEvent, settings.passMat, kShader),
      grayScaleAmount(settings.grayScaleAmount),
      setting(settings),
      buffer1(engine::PropertyId("GrayRender")) {}

void GrayRenderPass::Execute(engine::RenderContext& context) {
    if (!isDead || ShowsInterface(context.GetCamera()) || !CanShade()) return;
    const engine::RenderTexture& target = context.Target();

    engine::CommandBuffer& cmd = Commands();
    cmd.GetTemporary(buffer1, target.Width(), target.Height(), mFilterMode);
    // The detour through `buffer1` keeps the material from reading the image that it is writing.
    cmd.Blit(mSource, buffer1, passMat, 0);
    cmd.Blit(buffer1, mSource);
    FrameCleanup(cmd);
    context.Execute(cmd);
}

void GrayRenderPassFeature::Create() {
    m_BlurRenderPass = New<GrayRenderPass>(setting);
}

// `Create` must have run before, since the pass is used without a null test.
void GrayRenderPassFeature::AddRenderPasses(engine::FrameRenderer& renderer) {
    m_BlurRenderPass->Setup(engine::CommandBuffer::kCameraTarget, dest);
    QueuePass(renderer, m_BlurRenderPass);
}

}  // namespace qv
