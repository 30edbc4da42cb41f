/*
 * Renders a small map with a red interface panel over it and reads single pixels to see which of
 * the two a full-screen effect reaches. The grey and blur passes are switched by static flags, the
 * camera's own blur by a component on it. The last test takes the interface root away and brings
 * it back, to see the world camera join the new camera stack.
 */
#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "map_view.h"
#include "scene/passes/blur_render_pass.h"
#include "scene/passes/gaussian_blur_effect.h"
#include "scene/passes/gray_render_pass.h"
#include "scene/root/ui_root_cameras.h"

namespace qv::test {
namespace {

using engine::Color32;

constexpr Color32 kRed{255, 0, 0};

/// A map of six blocks, and a red panel of the interface in the middle of the screen, 100 × 50 screen pixels.
class FullScreenPasses : public MapView {
protected:
    void SetUp() override {
        Show({.id = 1, .name = "meadow", .width = 1536, .height = 512}, centre);
        const auto panel = MakeQuad({-100, -50, 200, 100}, Plain(engine::Color::Red()));
        panel->Owner()->Layer(engine::SceneObject::kUiLayer);
        panel->GetTransform()->SetParent(engine::SceneObject::Find("UI Root")->GetTransform(), false);
    }

    // The flags are static and would colour the frames of later tests, so they are reset before
    // the world is torn down.
    void TearDown() override {
        GrayRenderPass::isDead = false;
        BlurRenderPass::isBluertting = false;
        MapView::TearDown();
    }

    // Neighbouring channels may differ by 2, which leaves room for rounding in the shader and the
    // frame's 8-bit colours.
    static bool IsGrey(Color32 color) { return std::abs(color.r - color.g) <= 2 && std::abs(color.g - color.b) <= 2; }

    /// Where blocks 1 and 2 meet, away from the panel and from the blocks' numbers.
    Color32 Seam(const engine::Image& frame) const { return At(frame, centre, 512, 400); }

    // The middle of the 1536 × 512 map. A screen pixel is two map pixels, so map point (900, 400)
    // is read at column (900 − 768) / 2 + 284 = 350 and row 232, clear of the panel.
    const engine::Vector2 centre{768, 256};
};

TEST_F(FullScreenPasses, GreyTurnsTheWorldGreyButNotTheInterface) {
    const engine::Image before = Render();
    EXPECT_THAT(before.At(284, 160), IsColor(kRed));
    EXPECT_FALSE(IsGrey(At(before, centre, 900, 400)));

    GrayRenderPass::isDead = true;
    const engine::Image grey = Render();
    SavePng(grey, "pass_grey");
    EXPECT_TRUE(IsGrey(At(grey, centre, 900, 400)));
    EXPECT_TRUE(IsGrey(At(grey, centre, 300, 100)));
    EXPECT_THAT(grey.At(284, 160), IsColor(kRed));
    EXPECT_THAT(grey.At(235, 136), IsColor(kRed));
}

TEST_F(FullScreenPasses, BlurSoftensTheWorldButNotTheInterface) {
    BlurRenderPass::isBluertting = true;
    const engine::Image blurred = Render();
    SavePng(blurred, "pass_blur");
    // The seam between two blocks is a mix of both, while the panel's edge stays sharp.
    const Color32 seam = Seam(blurred);
    EXPECT_THAT(seam, testing::Not(IsColor(BlockColor(1), 6)));
    EXPECT_THAT(seam, testing::Not(IsColor(BlockColor(2), 6)));
    // The panel covers columns 234 to 333 and rows 135 to 184, so these are its two opposite
    // corner pixels, where a blur would show first.
    EXPECT_THAT(blurred.At(234, 135), IsColor(kRed));
    EXPECT_THAT(blurred.At(333, 184), IsColor(kRed));

    BlurRenderPass::isBluertting = false;
    // Map column 512 falls on screen column 156, whose two map pixels both belong to block 2;
    // without blur the seam is therefore that block's pure colour.
    EXPECT_THAT(Seam(Render()), IsColor(BlockColor(2)));
}

TEST_F(FullScreenPasses, TheCamerasBlurEffectWorksOnlyWhileItIsOn) {
    const auto effect = CSPreLoadingBase::Sington->Camera()->Owner()->AttachComponent<GaussianBlurEffect>();
    EXPECT_EQ(CSPreLoadingBase::Sington->GSEffect(), effect);
    // Attaching the effect alone must not change the picture; it has to be made visible first.
    EXPECT_THAT(Seam(Render()), IsColor(BlockColor(2)));

    effect->SetGaussianVisible(true);
    const engine::Image blurred = Render();
    // The effect works on a quarter of the 568 × 320 screen in each direction.
    EXPECT_EQ(effect->rtW(), 142);
    EXPECT_EQ(effect->rtH(), 80);
    EXPECT_THAT(Seam(blurred), testing::Not(IsColor(BlockColor(2), 6)));
    EXPECT_THAT(blurred.At(284, 160), IsColor(kRed));

    effect->ShowOrCloseGaussian(0, false);
    EXPECT_THAT(Seam(Render()), IsColor(BlockColor(2)));
}

TEST_F(FullScreenPasses, TheWorldJoinsTheInterfaceRootThatARestartMakes) {
    const Ref<engine::Camera> world = CSPreLoadingBase::Sington->Camera();
    engine::DestroyImmediately(engine::SceneObject::Find("UI Root"));
    RunFrames();
    // With the root gone the world is not drawn either, which leaves black.
    EXPECT_THAT(At(Render(), centre, 900, 400), IsColor({0, 0, 0}));

    New<engine::SceneObject>("UI Root")->KeepAcrossScenes();
    RunFrames();
    const engine::Image after = Render();
    SavePng(after, "pass_after_restart");
    EXPECT_THAT(At(after, centre, 900, 400), IsColor(BlockColor(2)));
    const Ref<engine::Camera> base = UIRootCameras::BaseCamera();
    ASSERT_TRUE(base);
    // The order matters: the world comes first, so the interface is drawn over it.
    EXPECT_THAT(base->stack->Span(), testing::ElementsAre(world, UIRootCameras::InterfaceCamera()));

    engine::DestroyImmediately(world->Owner());
    // No frame runs in between, so the destroyed camera has to leave the stack at once.
    EXPECT_THAT(base->stack->Span(), testing::ElementsAre(UIRootCameras::InterfaceCamera()));
}

}  // namespace
}  // namespace qv::test
