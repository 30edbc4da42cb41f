/*
 * Runs the grey pass and the script command pass on a bare camera that looks at one red quad, so a
 * single pixel tells whether and when a pass took effect. The passes are added to the fixture's
 * renderer and read their static switches while a frame is drawn. Both are also tried on a camera
 * that draws the interface's layer, which they must skip.
 */
#include <gmock/gmock.h>

#include "engine/render/material.h"
#include "scene/passes/command_buffer_pass.h"
#include "scene/passes/gray_render_pass.h"
#include "support/render_fixture.h"

namespace qv::test {
namespace {

constexpr engine::Color32 kRed{255, 0, 0};

/// A red quad over the whole screen of a pixel camera.
class RenderPasses : public RenderFixture {
protected:
    RenderPasses() {
        camera = MakePixelCamera();
        camera->cullingMask = 1;
        quad = MakeQuad({0, 0, 64, 64}, Plain(engine::Color::Red()));
    }

    void TearDown() override {
        // Flag and command buffer are static, so they are cleared for the tests that follow.
        GrayRenderPass::isDead = false;
        CommandBufferPass::CmdBuffer = nullptr;
        RenderFixture::TearDown();
    }

    Ref<engine::Camera> camera;
    Ref<engine::MeshRenderer> quad;
};

TEST_F(RenderPasses, AGreyPassWithoutAUsableShaderLeavesThePicture) {
    GrayRenderPass::isDead = true;
    // An empty material has no usable shader; the pass must then leave the frame alone instead of
    // blanking it.
    const auto broken = New<GrayRenderPass>(Graysetting{.passMat = New<engine::Material>()});
    renderer.AddPass(broken);
    EXPECT_THAT(Render().At(32, 32), IsColor(kRed));

    const auto working = New<GrayRenderPass>(Graysetting{});
    renderer.AddPass(working);
    const engine::Color32 grey = Render().At(32, 32);
    EXPECT_EQ(grey.r, grey.g);
    // Red weighs 0.299 in the usual luminance formula: 0.299 × 255 ≈ 76.
    EXPECT_NEAR(grey.r, 76, 2);

    // Cameras that draw the interface's layer are left alone.
    camera->cullingMask |= 1 << engine::SceneObject::kUiLayer;
    EXPECT_THAT(Render().At(32, 32), IsColor(kRed));
}

TEST_F(RenderPasses, TheScriptsCommandsRunBeforeTheCameraDrawsAndStayRecorded) {
    const auto pass = New<CommandBufferPass>(Commandsetting{});
    renderer.AddPass(pass);
    // Set after the pass was added, which works because the pass looks the buffer up at drawing
    // time.
    CommandBufferPass::CmdBuffer = New<engine::CommandBuffer>();
    const auto mesh = New<engine::Mesh>();
    mesh->Quad({0, 0, 64, 32});
    CommandBufferPass::CmdBuffer->DrawMesh(*mesh, engine::Matrix(1), *Plain(engine::Color::Blue()));

    // The red quad is drawn over what the commands drew, frame after frame.
    for (int frame = 0; frame < 2; ++frame) EXPECT_THAT(Render().At(32, 16), IsColor(kRed));
    // With the quad gone the blue shows, in a third frame from the same recording: the pass does
    // not empty the buffer.
    quad->Enabled(false);
    EXPECT_THAT(Render().At(32, 16), IsColor({0, 0, 255}));
    camera->cullingMask = 1 << engine::SceneObject::kUiLayer;
    EXPECT_THAT(Render().At(32, 16), IsColor({0, 0, 0}));
}

}  // namespace
}  // namespace qv::test
