#pragma once

#include <string>

#include "scene/passes/full_screen_pass.h"

namespace qv {

namespace engine {
class FrameRenderer;
}

struct QV_SCRIPT Graysetting {
    engine::PassEvent passEvent = engine::PassEvent::AfterRendering;
    /// Null: a material of "Custom/ScreenGray".
    Ref<engine::Material> passMat;
    float grayScaleAmount = 0;
    std::string passTag = "Gray Pass";
};

/// Turns the world grey while the player is dead. Cameras that draw the interface are left as they are.
class QV_SCRIPT GrayRenderPass final : public FullScreenPass {
public:
    static constexpr std::string_view kShader = "Custom/ScreenGray";

    /// The switch, which the scripts set.
    static inline bool isDead = false;

    QV_NATIVE explicit GrayRenderPass(const Graysetting& settings);

    QV_NATIVE void Execute(engine::RenderContext& context) override;
    QV_NATIVE void FrameCleanup(engine::CommandBuffer& cmd) const { cmd.ReleaseTemporary(buffer1); }

    /// Not read by the pass.
    float grayScaleAmount = 0;
    Graysetting setting;

private:
    int buffer1;
};

class QV_SCRIPT GrayRenderPassFeature final : public Object {
public:
    Graysetting setting;
    Ref<GrayRenderPass> m_BlurRenderPass;
    int dest = engine::CommandBuffer::kCameraTarget;

    void Create();
    QV_NATIVE void AddRenderPasses(engine::FrameRenderer& renderer);
};

}  // namespace qv
