/*
 * Blurs the picture in two smaller temporary images and copies the result back over it. The
 * feature makes the pass in `Create`, which must run before `AddRenderPasses`, since that uses the
 * pass without a test.
 */
#include "scene/passes/blur_render_pass.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/material.h"
#include "engine/world/scene_object.h"
#include "scene/passes/pass_support.h"

namespace qv {

BlurRenderPass::BlurRenderPass(const Blursetting& settings)
    : FullScreenPass(settings.passEvent, settings.passMat, kShader),
      setting(settings),
      buffer1(engine::PropertyId("blur1")),
      buffer2(engine::PropertyId("blur2")) {}

void BlurRenderPass::Execute(engine::RenderContext& context) {
    const engine::Camera& camera = context.GetCamera();
    if (!isBluertting || camera.Owner()->Tag() != engine::Camera::kMainTag || !CanShade()) return;

    // A factor below 1 would divide by zero or grow the picture.
    const int factor = std::max(setting.downsample, 1);
    // With a factor of 2, a target of 1920 by 1080 is blurred at 960 by 540.
    const engine::RenderTexture& target = context.Target();
    const int width = target.Width() / factor;
    const int height = target.Height() / factor;

    engine::CommandBuffer& cmd = Commands();
    cmd.GetTemporary(buffer1, width, height, mFilterMode);
    cmd.GetTemporary(buffer2, width, height, mFilterMode);
    cmd.Blit(mSource, buffer1);
    // Each round goes to `buffer2` and back, so the result is in `buffer1` after any number of
    // rounds, even none. By default the two rounds use sizes 0 and 0.5.
    for (int i = 0; i < setting.loop; ++i) {
        cmd.SetGlobalFloat("_BlurSize", setting.blur * static_cast<float>(i));
        cmd.Blit(buffer1, buffer2, passMat, 0);
        cmd.Blit(buffer2, buffer1, passMat, 1);
    }
    cmd.Blit(buffer1, mSource);
    // Recorded after the last copy, which still reads `buffer1`.
    FrameCleanup(cmd);
    context.Execute(cmd);
}

void BlurRenderPass::FrameCleanup(engine::CommandBuffer& cmd) const {
    cmd.ReleaseTemporary(buffer1);
    cmd.ReleaseTemporary(buffer2);
}

void BlurRenderPassFeature::Create() {
    m_BlurRenderPass = New<BlurRenderPass>(setting);
}

void BlurRenderPassFeature::AddRenderPasses(engine::FrameRenderer& renderer) {
    m_BlurRenderPass->Setup(engine::CommandBuffer::kCameraTarget, dest);
    QueuePass(renderer, m_BlurRenderPass);
}

}  // namespace qv
