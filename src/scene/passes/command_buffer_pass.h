#pragma once

#include <string>

#include "engine/render/command_buffer.h"
#include "engine/render/render_pass.h"

namespace qv {

namespace engine {
class FrameRenderer;
}

struct QV_SCRIPT Commandsetting {
    engine::PassEvent passEvent = engine::PassEvent::BeforeOpaque;
    std::string passTag = "CommandBuffer Pass";
};

/// Runs the drawing that the scripts record, for each camera that does not draw the interface, before its own.
class QV_SCRIPT CommandBufferPass final : public engine::RenderPass {
public:
    /// The scripts' commands; null for none. The pass never clears them: they stay with whoever set them.
    static inline Ref<engine::CommandBuffer> CmdBuffer;

    QV_NATIVE explicit CommandBufferPass(const Commandsetting& settings) : Setting(settings) {
        passEvent = settings.passEvent;
    }

    QV_NATIVE void Execute(engine::RenderContext& context) override;

    Commandsetting Setting;
};

class QV_SCRIPT CommandBufferRenderPass final : public Object {
public:
    Commandsetting setting;
    Ref<CommandBufferPass> _commandBufferPass;
    int dest = engine::CommandBuffer::kCameraTarget;

    void Create() { _commandBufferPass = New<CommandBufferPass>(setting); }
    QV_NATIVE void AddRenderPasses(engine::FrameRenderer& renderer);
};

}  // namespace qv
