/*
 * Exercises the way a panel groups its widgets into draw calls, checking both the pixels of a
 * rendered frame and the panel's own lists and counters. The tests place coloured sprites or
 * textures, let frames run through Render or RunFrames, change one thing, then run frames again,
 * because batches are brought up to date as frames run. Render also hands back an image to sample;
 * RunFrames is used where bookkeeping alone matters. The last test uses a separate fixture, so
 * that drawing does not disturb its allocation count.
 */
#include <limits>

#include "engine/assets/template.h"
#include "support/allocations.h"
#include "toolkit_fixture.h"

namespace qv {
namespace {

using namespace engine;
using test::IsColor;

constexpr Color32 kRed(255, 0, 0);
constexpr Color32 kBlue(0, 0, 255);
// The colour a sampled pixel has when no widget covers it, so it stands for "nothing drawn here".
constexpr Color32 kBlack(0, 0, 0);

class QVPanelTest : public test::ToolkitFixture {
protected:
    // Keeps the order of the panel's list, so comparing the result checks the order of the batches
    // as well as their positions.
    std::vector<float> DrawCallZ() const {
        std::vector<float> z;
        for (const Ref<QVDrawCall>& dc : panel->drawCalls) z.push_back(dc->GetTransform()->LocalPosition().z);
        return z;
    }

    // One solid colour per atlas lets a single pixel tell which atlas drew it, and two atlases
    // give two materials that cannot share a batch.
    Ref<widgets::UIAtlas> a = test::MakeAtlas(kRed);
    Ref<widgets::UIAtlas> b = test::MakeAtlas(kBlue);
};

// The squares overlap along the diagonal, so drawing order shows in the pixels: (15, 15) lies
// under the first two and must be blue, (25, 25) lies under all three and must be red again.
// Merging both red sprites into one batch would put one of them on the wrong side of the blue.
TEST_F(QVPanelTest, MaterialsABAAtDepthsOneToThreeMakeThreeBatchesStepping5InZ) {
    MakeSprite(a, {0, 0, 40, 40}, 1);
    MakeSprite(b, {10, 10, 40, 40}, 2);
    MakeSprite(a, {20, 20, 40, 40}, 3);
    const Image frame = Render();
    ASSERT_EQ(panel->drawCalls.size(), 3u);
    EXPECT_EQ(DrawCallZ(), (std::vector<float>{-5, -10, -15}));
    EXPECT_EQ(panel->drawCalls[1]->depthStart, 2);
    EXPECT_THAT(frame.At(5, 5), IsColor(kRed));
    EXPECT_THAT(frame.At(15, 15), IsColor(kBlue));
    EXPECT_THAT(frame.At(25, 25), IsColor(kRed));
}

TEST_F(QVPanelTest, OneMaterialAtDepthsOneToThreeIsOneBatchAtItsHighestDepth) {
    MakeSprite(a, {0, 0, 10, 10}, 1);
    MakeSprite(a, {10, 0, 10, 10}, 2);
    MakeSprite(a, {20, 0, 10, 10}, 3);
    Render();
    ASSERT_EQ(panel->drawCalls.size(), 1u);
    EXPECT_EQ(panel->drawCalls[0]->depthStart, 1);
    EXPECT_EQ(panel->drawCalls[0]->depthEnd, 3);
    // Z is -5 times the highest depth in the batch, here 3, and not a step per batch: a lone first
    // batch would otherwise sit at -5.
    EXPECT_EQ(DrawCallZ(), (std::vector<float>{-15}));
    EXPECT_EQ(panel->drawCalls[0]->widgetCount, 3);
}

TEST_F(QVPanelTest, AnAtlasSwapMovesTheSpriteIntoABatchOfTheNewTexture) {
    const auto sprite = MakeSprite(a, {0, 0, 32, 64}, 1);
    MakeSprite(a, {32, 0, 32, 64}, 1);
    EXPECT_THAT(Render().At(10, 10), IsColor(kRed));
    ASSERT_EQ(panel->drawCalls.size(), 1u);

    sprite->atlas(b);
    sprite->spriteName("all");
    const Image frame = Render();
    EXPECT_THAT(frame.At(10, 10), IsColor(kBlue));
    // The neighbour kept the old atlas, so it must stay behind in the first batch.
    EXPECT_THAT(frame.At(50, 10), IsColor(kRed));
    EXPECT_EQ(panel->drawCalls.size(), 2u);
}

TEST_F(QVPanelTest, ATransparentWidgetLeavesItsBatchAndReturns) {
    const auto sprite = MakeSprite(a, {0, 0, 64, 64});
    EXPECT_THAT(Render().At(32, 32), IsColor(kRed));
    sprite->alpha(0);
    EXPECT_THAT(Render().At(32, 32), IsColor(kBlack));
    EXPECT_TRUE(panel->drawCalls.empty());
    // The emptied draw call is kept in the inactive list for reuse instead of being dropped.
    EXPECT_EQ(panel->mInactivedrawCalls.size(), 1u);
    sprite->alpha(1);
    EXPECT_THAT(Render().At(32, 32), IsColor(kRed));
}

TEST_F(QVPanelTest, WidgetsJoinABatchWhoseDepthSlotTheyFallIn) {
    MakeSprite(a, {0, 0, 10, 10}, 5);
    MakeSprite(a, {10, 0, 10, 10}, 10);
    Render();
    ASSERT_EQ(panel->drawCalls.size(), 1u);
    // The flag is clear once a frame has run, so a later true can come only from the removal
    // below.
    EXPECT_FALSE(panel->mRebuild());

    // Added at depth 7 with the same atlas, a sprite joins without a rebuild; with another texture, it asks for one.
    const auto joining = MakeSprite(a, {20, 0, 10, 10}, 7);
    RunFrames();
    EXPECT_EQ(joining->drawCall, panel->drawCalls[0]);
    // The widget list is sorted by depth: 5, 7, 10. The removal through back() below relies on
    // this to hit the widget at depth 10.
    EXPECT_EQ(panel->widgets[1], joining);

    // Removing the highest depth of a batch rebuilds; from the middle it only refills.
    panel->RemoveWidget(*joining);
    // Depth 7 lies inside the batch's span of 5 to 10, so the span stands and marking the batch
    // dirty is enough.
    EXPECT_FALSE(panel->mRebuild());
    EXPECT_TRUE(panel->drawCalls[0]->isDirty);
    panel->RemoveWidget(*panel->widgets.back());
    EXPECT_TRUE(panel->mRebuild());
    RunFrames();

    // Depth 3 lies below what is left of the red batch, and the texture differs, so a batch of its
    // own is needed.
    MakeSprite(b, {30, 0, 10, 10}, 3);
    RunFrames();
    EXPECT_EQ(panel->drawCalls.size(), 2u);
}

// A script may give a widget any depth: batches at the ends of the range still take the widgets that fall in them.
TEST_F(QVPanelTest, BatchesAtTheEndsOfTheDepthRangeTakeTheirWidgets) {
    // At these two values, stepping one past a batch's depth would overflow an int, so a depth
    // slot cannot be worked out by simply adding or subtracting one.
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    for (const int end : {kMost, kLeast}) {
        SCOPED_TRACE(end);
        const auto first = MakeSprite(a, {0, 0, 10, 10}, end);
        const auto second = MakeSprite(b, {10, 0, 10, 10}, end);
        Render();
        ASSERT_EQ(panel->drawCalls.size(), 2u);
        const auto joining = MakeSprite(a, {20, 0, 10, 10}, end);
        RunFrames();
        ASSERT_TRUE(joining->drawCall);
        // Compares textures and not draw calls, so the check holds whether the sprite joined the
        // existing batch or a rebuild made a new one.
        EXPECT_EQ(joining->drawCall->mainTexture(), first->drawCall->mainTexture());
        // The second pass expects exactly two batches; sprites left from the first pass would
        // raise that count.
        for (const auto& sprite : {first, second, joining}) engine::DestroyImmediately(sprite->Owner());
        RunFrames();
    }
}

TEST_F(QVPanelTest, ATextureAloneInItsBatchHandsANewTextureStraightToIt) {
    const auto picture = MakeObject("Picture", panel->Owner())->AttachComponent<QVTexture>();
    picture->mainTexture(New<Texture2D>(Image(2, 2, kRed)));
    picture->MakePixelPerfect();
    picture->SetDimensions(64, 64);
    picture->GetTransform()->LocalPosition({32, 32, 0});
    EXPECT_THAT(Render().At(32, 32), IsColor(kRed));
    ASSERT_EQ(panel->drawCalls.size(), 1u);
    // Taken after the first frame has filled the batch, so an equal count later proves that the
    // new texture needed no refill.
    const std::int64_t fills = panel->fillCount;

    picture->mainTexture(New<Texture2D>(Image(2, 2, kBlue)));
    EXPECT_THAT(Render().At(32, 32), IsColor(kBlue));
    EXPECT_EQ(panel->fillCount, fills);

    // With a second widget in the batch, a new texture takes the widget out of it.
    const auto other = MakeObject("Other", panel->Owner())->AttachComponent<QVTexture>();
    // Sharing the very same texture object is what puts both widgets into one batch.
    other->mainTexture(picture->mainTexture());
    other->SetDimensions(4, 4);
    Render();
    ASSERT_EQ(panel->drawCalls.size(), 1u);
    picture->mainTexture(New<Texture2D>(Image(2, 2, kRed)));
    EXPECT_THAT(Render().At(32, 32), IsColor(kRed));
    EXPECT_EQ(panel->drawCalls.size(), 2u);
}

TEST_F(QVPanelTest, AMaterialOrShaderChangeTakesATextureOutOfTheBatchItShared) {
    // The bottom-left pivot makes x the left edge, so the four pictures form columns 16 wide
    // starting at 0, 16, 32 and 48. The samples at x = 8, 24, 40 and 56 fall in their middles.
    const auto picture = [&](std::string_view name, float x) {
        auto texture = MakeObject(name, panel->Owner())->AttachComponent<QVTexture>();
        texture->pivot(QVWidget::Pivot::BottomLeft);
        texture->SetDimensions(16, 64);
        texture->GetTransform()->LocalPosition({x, 0, 0});
        return texture;
    };
    const auto red = Plain(Color::White(), New<Texture2D>(Image(2, 2, kRed)));
    const auto first = picture("First", 0);
    const auto second = picture("Second", 16);
    first->material(red);
    second->material(red);
    const Ref<Texture> shared = New<Texture2D>(Image(2, 2, kRed));
    const auto third = picture("Third", 32);
    const auto fourth = picture("Fourth", 48);
    third->mainTexture(shared);
    fourth->mainTexture(shared);
    Render();
    // One batch for the pair sharing a material, one for the pair sharing a texture, although all
    // four look the same red.
    ASSERT_EQ(panel->drawCalls.size(), 2u);

    first->material(Plain(Color::White(), New<Texture2D>(Image(2, 2, kBlue))));
    third->shader(Shader::Find("Unlit/Transparent Colored Gray"));
    const Image frame = Render();
    EXPECT_THAT(frame.At(8, 32), IsColor(kBlue));
    EXPECT_THAT(frame.At(24, 32), IsColor(kRed));
    const Color32 grey = frame.At(40, 32);
    // Plain red would give 255 against 0, so equal channels show that the shader changed.
    EXPECT_EQ(grey.r, grey.g) << "the new shader draws it";
    EXPECT_THAT(frame.At(56, 32), IsColor(kRed));
    // Each pair has split: the changed member moved to a new batch and its partner stayed, turning
    // two batches into four.
    EXPECT_EQ(panel->drawCalls.size(), 4u);
}

TEST_F(QVPanelTest, AWidgetThatMovesIsDrawnByThePanelAboveItsNewPlaceOnly) {
    const auto sprite = MakeSprite(a, {0, 0, 16, 16});
    EXPECT_THAT(Render().At(8, 8), IsColor(kRed));

    // Into another panel, keeping its place on the screen: that panel draws it, and is the rectangle above it.
    const auto other = MakeObject("Other")->AttachComponent<QVPanel>();
    sprite->GetTransform()->SetParent(other->GetTransform());
    Image frame = Render();
    EXPECT_EQ(sprite->panel, other);
    EXPECT_EQ(sprite->parent(), other);
    // Both sides must agree: the old panel has to let go of the widget, or it would be drawn
    // twice.
    EXPECT_TRUE(panel->widgets.empty());
    EXPECT_THAT(frame.At(8, 8), IsColor(kRed));

    // Out of every panel it is drawn no more.
    sprite->GetTransform()->SetParent(nullptr);
    frame = Render();
    EXPECT_FALSE(sprite->panel);
    EXPECT_FALSE(sprite->parent());
    EXPECT_TRUE(other->widgets.empty());
    EXPECT_THAT(frame.At(8, 8), IsColor(kBlack));
}

TEST_F(QVPanelTest, ACopyOfAPanelThatHasDrawnBringsNoneOfItsBatches) {
    MakeSprite(a, {0, 0, 16, 16});
    EXPECT_THAT(Render().At(8, 8), IsColor(kRed));
    ASSERT_EQ(panel->drawCalls.size(), 1u);

    // The copy's own sprite is hidden, so whatever it draws at its place would be the original's batch.
    const Ref<SceneObject> copy = Template::Clone(*panel->Owner());
    copy->GetTransform()->LocalPosition({32, 0, 0});
    copy->FindComponentInChildren<QVSprite>()->Owner()->SetActive(false);
    const Image frame = Render();
    EXPECT_THAT(frame.At(8, 8), IsColor(kRed));
    // The copy is shifted by 32, so its sprite would cover x from 32 to 48; a red pixel here would
    // reveal a copied batch.
    EXPECT_THAT(frame.At(40, 8), IsColor(kBlack));
}

TEST_F(QVPanelTest, PanelAlphaIsClampedAndDeactivationPoolsEveryBatch) {
    panel->alpha(1.5f);
    EXPECT_EQ(panel->alpha(), 1);
    panel->alpha(-1);
    EXPECT_EQ(panel->alpha(), 0);
    // Back to opaque, since the sprites drawn below would be invisible under a panel alpha of 0.
    panel->alpha(1);

    MakeSprite(a, {0, 0, 10, 10}, 1);
    MakeSprite(b, {0, 0, 10, 10}, 2);
    Render();
    ASSERT_EQ(panel->drawCalls.size(), 2u);
    panel->Owner()->SetActive(false);
    // No frame runs in between, so deactivation itself must move the batches to the inactive list.
    EXPECT_TRUE(panel->drawCalls.empty());
    EXPECT_EQ(panel->mInactivedrawCalls.size(), 2u);
    panel->Owner()->SetActive(true);
    EXPECT_THAT(Render().At(5, 5), IsColor(kBlue));
    EXPECT_EQ(panel->drawCalls.size(), 2u);
}

TEST_F(QVPanelTest, ABatchEmptiedWhileItsPanelIsDisabledIsPooledOnce) {
    const auto sprite = MakeSprite(a, {0, 0, 10, 10}, 1);
    Render();
    // Disabling comes first, so the batch is already pooled when its sprite turns transparent and
    // the batch is emptied a second way.
    panel->Enabled(false);
    sprite->alpha(0);
    RunFrames(2);
    EXPECT_EQ(panel->mInactivedrawCalls.size(), 1u);

    // Pooled twice, one draw call would serve both batches, and the first would vanish.
    sprite->alpha(1);
    MakeSprite(b, {20, 0, 10, 10}, 2);
    panel->Enabled(true);
    const Image frame = Render();
    EXPECT_THAT(frame.At(5, 5), IsColor(kRed));
    EXPECT_THAT(frame.At(25, 5), IsColor(kBlue));
    ASSERT_EQ(panel->drawCalls.size(), 2u);
    EXPECT_NE(panel->drawCalls[0], panel->drawCalls[1]);
}

/// Frames that are not drawn, so that what they allocate is the widgets' alone.
class QVPanelFrameTest : public test::WorldFixture {
protected:
    // This fixture does not build on the toolkit one, so it needs a panel of its own.
    Ref<QVPanel> panel = MakeObject("Panel")->AttachComponent<QVPanel>();
};

TEST_F(QVPanelFrameTest, AFrameWithoutChangesRefillsAndAllocatesNothingAndOneChangeRefillsOneBatch) {
    const auto a = test::MakeAtlas({255, 0, 0});
    const auto b = test::MakeAtlas({0, 0, 255});
    std::vector<Ref<QVSprite>> sprites;
    sprites.reserve(20);
    for (int i = 0; i < 20; ++i)
        sprites.push_back(test::MakeToolkitSprite(*panel, i % 2 ? a : b, {i * 2.0f, 0, 10, 10}, i / 4));
    // Lets first-time fills, rebuilds and buffer growth finish before anything is counted.
    RunFrames(3);
    const std::int64_t fills = panel->fillCount;
    const std::int64_t rebuilds = panel->rebuildCount;
    // Counting starts here, after the setup and the saved totals, so just the three idle frames
    // are measured.
    const test::AllocationCounter counter;
    RunFrames(3);
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_EQ(panel->fillCount, fills);
    EXPECT_EQ(panel->rebuildCount, rebuilds);

    // Half transparent is still visible, so the sprite keeps its place: its batch is refilled once
    // and no rebuild follows, unlike a change to alpha 0, which would take it out. Sprite 7 uses
    // atlas a at depth 7 / 4 = 1.
    sprites[7]->alpha(0.5f);
    RunFrames();
    EXPECT_EQ(panel->fillCount, fills + 1);
    EXPECT_EQ(panel->rebuildCount, rebuilds);
}

}  // namespace
}  // namespace qv
