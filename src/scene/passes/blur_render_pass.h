#pragma once

#include <string>

#include "scene/passes/full_screen_pass.h"

namespace qv {

namespace engine {
class FrameRenderer;
}

struct QV_SCRIPT Blursetting {
    engine::PassEvent passEvent = engine::PassEvent::AfterRendering;
    /// Null: a material of "Effect/GaussianBlur3".
    Ref<engine::Material> passMat;
    /// How much smaller the blurred picture is.
    int downsample = 2;
    int loop = 2;
    /// How much further apart each repetition spreads the taps.
    float blur = 0.5f;
    std::string passTag = "Blur Pass";
};

/// Blurs the world camera's picture while a panel asks for it. It runs before the interface is drawn over the world.
class QV_SCRIPT BlurRenderPass final : public FullScreenPass {
public:
    static constexpr std::string_view kShader = "Effect/GaussianBlur3";

    /// The switch, which the scripts set.
    static inline bool isBluertting = false;

    QV_NATIVE explicit BlurRenderPass(const Blursetting& settings);

    QV_NATIVE void Execute(engine::RenderContext& context) override;
    /// Records the release of the two temporary images.
    QV_NATIVE void FrameCleanup(engine::CommandBuffer& cmd) const;

    Blursetting setting;

private:
    int buffer1;
    int buffer2;
};

/// Adds the blur pass to the renderer.
class QV_SCRIPT BlurRenderPassFeature final : public Object {
public:
    Blursetting setting;
    Ref<BlurRenderPass> m_BlurRenderPass;
    int dest = engine::CommandBuffer::kCameraTarget;

    void Create();
    QV_NATIVE void AddRenderPasses(engine::FrameRenderer& renderer);
};

}  // namespace qv
