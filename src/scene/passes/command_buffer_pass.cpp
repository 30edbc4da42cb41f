#include "scene/passes/command_buffer_pass.h"

#include "engine/render/camera.h"
#include "engine/render/frame_renderer.h"
#include "scene/passes/pass_support.h"

namespace qv {

void CommandBufferPass::Execute(engine::RenderContext& context) {
    // Held, so that a script that swaps the buffer meanwhile cannot pull it away.
    const Ref<engine::CommandBuffer> commands = CmdBuffer;
    if (!commands || ShowsInterface(context.GetCamera())) return;
    context.Execute(*commands);
}

void CommandBufferRenderPass::AddRenderPasses(engine::FrameRenderer& renderer) {
    QueuePass(renderer, _commandBufferPass);
}

}  // namespace qv
