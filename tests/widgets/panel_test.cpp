/*
 * Renders small scenes of plain coloured sprites and reads single pixels back to check how a panel
 * batches, orders and clips its widgets and how it takes or loses them. A test builds widgets
 * under the fixture's panel, calls Render so that the panel catches up with changes, then compares
 * pixels and the panel's counts. Rebuilds, fills and the vertex limit are checked through Refresh
 * and BatchMesh directly. The ScreenEdges factors are static, so tests that narrow them must set
 * them back to 1.
 */
#include "engine/assets/template.h"
#include "engine/render/mesh.h"
#include "support/allocations.h"
#include "widget_fixture.h"
#include "widgets/draw_call.h"
#include "widgets/root.h"
#include "widgets/texture_widget.h"

namespace qv::widgets {
namespace {

using namespace engine;
using test::IsColor;

class PanelTest : public test::WidgetFixture {
protected:
    // Keeps the order of the panel's draw-call list, so comparing with an expected vector checks
    // the sequence as well as the numbers.
    std::vector<int> Queues() const {
        std::vector<int> queues;
        for (const Ref<DrawCall>& drawCall : panel->DrawCalls()) queues.push_back(drawCall->RenderQueue());
        return queues;
    }

    // MakeAtlas creates a new material on every call, so red and blue sprites cannot share a
    // batch, while two sprites of one atlas can.
    Ref<UIAtlas> red = MakeAtlas(kRed);
    Ref<UIAtlas> blue = MakeAtlas(kBlue);
};

TEST_F(PanelTest, NeighboursOfOneMaterialShareABatchAndDepthDecidesWhatIsInFront) {
    // Depths 1 to 3 alternate materials, so they cannot share: three batches, in depth order.
    MakeSprite(red, {0, 0, 40, 40}, 1);
    MakeSprite(blue, {10, 10, 40, 40}, 2);
    // The squares overlap stepwise: (5, 5) lies in the first alone, (15, 15) in the first two and
    // (25, 25) in the three of them.
    const auto top = MakeSprite(red, {20, 20, 40, 40}, 3);
    Image frame = Render();
    EXPECT_EQ(panel->DrawCallCount(), 3);
    EXPECT_EQ(Queues(), (std::vector<int>{3000, 3001, 3002}));
    EXPECT_THAT(frame.At(5, 5), IsColor(kRed));
    EXPECT_THAT(frame.At(15, 15), IsColor(kBlue));
    EXPECT_THAT(frame.At(25, 25), IsColor(kRed));

    // Moved below the blue one, the top sprite joins the first batch and the blue one now covers it.
    top->Depth(0);
    frame = Render();
    EXPECT_EQ(panel->DrawCallCount(), 2);
    EXPECT_EQ(panel->DrawCalls()[0]->WidgetCount(), 2);
    EXPECT_THAT(frame.At(25, 25), IsColor(kBlue));
    EXPECT_THAT(frame.At(55, 55), IsColor(kRed));
}

TEST_F(PanelTest, ASpriteGivenAnotherAtlasLeavesItsBatchAndShowsTheNewTexture) {
    const auto first = MakeSprite(red, {0, 0, 32, 64}, 1);
    MakeSprite(red, {32, 0, 32, 64}, 1);
    Render();
    ASSERT_EQ(panel->DrawCallCount(), 1);

    first->Atlas(blue);
    const Image frame = Render();
    EXPECT_EQ(panel->DrawCallCount(), 2);
    EXPECT_THAT(frame.At(10, 10), IsColor(kBlue));
    EXPECT_THAT(frame.At(50, 10), IsColor(kRed));

    // A new texture for the atlas itself reaches the batch too.
    red->SpriteMaterial()->MainTexture(New<Texture2D>(Image(8, 8, kGreen)));
    // The texture was replaced while this sprite was on the blue atlas; on its return it must show
    // the material's present texture, not the one its first batch had.
    first->Atlas(red);
    EXPECT_THAT(Render().At(10, 10), IsColor(kGreen));
}

TEST_F(PanelTest, ATextureWidgetWithoutAMaterialDrawsItsTextureAndFollowsAChange) {
    const auto picture = MakeObject("Picture", panel->Owner())->AttachComponent<TextureWidget>();
    picture->MainTexture(New<Texture2D>(Image(4, 2, kGreen)));
    picture->MakePixelPerfect();
    EXPECT_EQ(picture->Width(), 4);
    picture->SetDimensions(64, 64);
    picture->GetTransform()->LocalPosition({32, 32, 0});
    EXPECT_THAT(Render().At(32, 32), IsColor(kGreen));
    picture->MainTexture(New<Texture2D>(Image(4, 2, kBlue)));
    EXPECT_THAT(Render().At(32, 32), IsColor(kBlue));
}

TEST_F(PanelTest, TransparentWidgetsDropOutOfTheirBatchAndComeBack) {
    const auto sprite = MakeSprite(red, {0, 0, 64, 64});
    EXPECT_THAT(Render().At(32, 32), IsColor(kRed));
    sprite->Alpha(0);
    EXPECT_THAT(Render().At(32, 32), IsColor(kBlack));
    EXPECT_FALSE(sprite->IsVisible());
    // It was the panel's one widget, so its batch goes with it; a batch left behind empty would
    // still count as 1.
    EXPECT_EQ(panel->DrawCallCount(), 0);
    sprite->Alpha(1);
    EXPECT_THAT(Render().At(32, 32), IsColor(kRed));

    panel->Alpha(1.5f);
    // Alpha is held to at most 1, so 1.5 reads back as 1.
    EXPECT_EQ(panel->Alpha(), 1);
    panel->Alpha(0.5f);
    // The panel's alpha fades its widgets: half of 255 over black is 127.5, which comes out as
    // 128.
    EXPECT_THAT(Render().At(32, 32), IsColor({128, 0, 0}));
}

TEST_F(PanelTest, PanelsTakeRenderQueuesInDepthOrderSoTheDeeperOneIsInFront) {
    const auto front = MakeObject("Front")->AttachComponent<Panel>();
    front->Depth(5);
    MakeSprite(blue, {0, 0, 64, 64}, 0, front->Owner());
    // Depth 100 counts within this sprite's own panel; it does not lift it over depth 0 in a panel
    // of greater depth.
    MakeSprite(red, {0, 0, 64, 64}, 100);
    EXPECT_THAT(Render().At(32, 32), IsColor(kBlue));
    EXPECT_EQ(panel->RenderQueue(), 3000);
    EXPECT_EQ(front->RenderQueue(), 3001);
    panel->Depth(9);
    EXPECT_THAT(Render().At(32, 32), IsColor(kRed));
}

TEST_F(PanelTest, WidgetsFindTheirPanelAgainWheneverTheirObjectOrOneAboveItMoves) {
    // Made first and parented afterwards: the sprite, and a tree of two, are drawn by the panel they move under.
    const auto loose = MakeSprite(red, {0, 0, 16, 16}, 0, MakeObject("Loose"));
    const auto tree = MakeObject("Tree");
    MakeSprite(red, {16, 0, 16, 16}, 0, tree);
    MakeSprite(red, {16, 16, 16, 16}, 0, MakeObject("Leaf", tree));
    EXPECT_THAT(Render().At(8, 8), IsColor(kBlack));
    loose->GetTransform()->SetParent(panel->GetTransform(), false);
    tree->GetTransform()->SetParent(panel->GetTransform(), false);
    Image frame = Render();
    EXPECT_EQ(loose->OwnerPanel(), panel);
    // The loose sprite, the tree's and the leaf's: moving the tree must also reach the widget one
    // level below it.
    EXPECT_EQ(panel->WidgetCount(), 3);
    EXPECT_THAT(frame.At(8, 8), IsColor(kRed));
    EXPECT_THAT(frame.At(24, 8), IsColor(kRed));
    EXPECT_THAT(frame.At(24, 24), IsColor(kRed));

    // A panel moved under another keeps its own widgets; the outer panel takes none of them.
    const auto inner = MakeObject("Inner")->AttachComponent<Panel>();
    inner->Depth(1);
    const auto covered = MakeSprite(blue, {40, 0, 16, 16}, 0, inner->Owner());
    inner->GetTransform()->SetParent(panel->GetTransform(), false);
    frame = Render();
    EXPECT_EQ(covered->OwnerPanel(), inner);
    EXPECT_EQ(panel->WidgetCount(), 3);
    EXPECT_THAT(frame.At(48, 8), IsColor(kBlue));

    // Out of every panel, the tree is drawn no more; under the inner panel, the inner one draws it.
    tree->GetTransform()->SetParent(nullptr, false);
    frame = Render();
    EXPECT_EQ(panel->WidgetCount(), 1);
    EXPECT_THAT(frame.At(24, 8), IsColor(kBlack));
    EXPECT_THAT(frame.At(24, 24), IsColor(kBlack));
    tree->GetTransform()->SetParent(inner->GetTransform(), false);
    frame = Render();
    EXPECT_EQ(inner->WidgetCount(), 3);
    EXPECT_THAT(frame.At(24, 24), IsColor(kRed));

    // Moved while inactive, a widget finds its new panel when it becomes active.
    loose->Owner()->SetActive(false);
    loose->GetTransform()->SetParent(inner->GetTransform(), false);
    loose->Owner()->SetActive(true);
    // Read before the next Render, so activation itself must look the panel up, not the frame that
    // follows.
    EXPECT_EQ(loose->OwnerPanel(), inner);
    EXPECT_THAT(Render().At(8, 8), IsColor(kRed));
}

TEST_F(PanelTest, APanelThatComesBetweenAWidgetAndItsPanelDrawsIt) {
    MakeSprite(blue, {0, 0, 16, 16}, 0);
    // Below the blue sprite in the same panel; a panel in front, made for its group afterwards, takes it.
    const auto group = MakeObject("Group", panel->Owner());
    const auto covered = MakeSprite(red, {0, 0, 16, 16}, -1, group);
    EXPECT_THAT(Render().At(8, 8), IsColor(kBlue));
    const auto inner = group->AttachComponent<Panel>();
    inner->Depth(1);
    const Image frame = Render();
    EXPECT_EQ(covered->OwnerPanel(), inner);
    EXPECT_EQ(panel->WidgetCount(), 1);
    // The sprite's own depth is still -1, but the inner panel's depth of 1 now decides.
    EXPECT_THAT(frame.At(8, 8), IsColor(kRed));
}

TEST_F(PanelTest, ACopyOfAPanelThatHasDrawnBringsNoneOfItsBatches) {
    MakeSprite(red, {0, 0, 16, 16});
    EXPECT_THAT(Render().At(8, 8), IsColor(kRed));
    // Without a batch to copy, the checks below would prove nothing.
    ASSERT_EQ(panel->DrawCallCount(), 1);

    // The copy's own sprite is hidden, so whatever it draws at its place would be the original's batch.
    const Ref<SceneObject> copy = Template::Clone(*panel->Owner());
    copy->GetTransform()->LocalPosition({32, 0, 0});
    copy->FindComponentInChildren<Sprite>()->Owner()->SetActive(false);
    const Image frame = Render();
    EXPECT_THAT(frame.At(8, 8), IsColor(kRed));
    // The original's batch, shifted by 32, would cover x from 32 to 48 here.
    EXPECT_THAT(frame.At(40, 8), IsColor(kBlack));
    EXPECT_EQ(copy->FindComponent<Panel>()->DrawCallCount(), 0);
    EXPECT_FALSE(copy->FindComponentInChildren<DrawCall>(true));
}

TEST_F(PanelTest, AClippedViewDrawsNothingOutsideItsClipWhileItsContentIsDragged) {
    panel->Clipping(Clipping::SoftClip);
    panel->BaseClipRegion({32, 32, 32, 32});  // From 16 to 48 on both axes.
    panel->ClipSoftness({0, 0});
    int moves = 0;
    panel->onClipMove = [&](const Ref<Panel>&) { ++moves; };
    MakeSprite(red, {0, 0, 64, 64});
    MakeSprite(blue, {64, 0, 64, 64});

    Image frame = Render();
    EXPECT_THAT(frame.At(20, 20), IsColor(kRed));
    EXPECT_THAT(frame.At(10, 32), IsColor(kBlack));
    EXPECT_THAT(frame.At(52, 32), IsColor(kBlack));

    for (int step = 0; step < 4; ++step) {
        // Four steps of -8 move the content by -32, so red ends at x = 32 and blue follows it,
        // while the clip stays at 16 to 48 on the screen.
        panel->MoveBy({-8, 0});
        frame = Render();
    }
    EXPECT_EQ(moves, 4);
    EXPECT_THAT(frame.At(20, 20), IsColor(kRed));
    EXPECT_THAT(frame.At(40, 20), IsColor(kBlue));
    // These rows lie below 16 or above 48, so they must be black across the whole width of the
    // screen.
    for (int x = 0; x < 64; ++x) {
        for (const int y : {5, 10, 55, 60}) ASSERT_THAT(frame.At(x, y), IsColor(kBlack)) << x << ", " << y;
    }
    for (const int x : {2, 10, 50, 60}) EXPECT_THAT(frame.At(x, 32), IsColor(kBlack)) << x;
}

TEST_F(PanelTest, AFrameWithoutChangesRebuildsAndAllocatesNothing) {
    std::vector<Ref<Sprite>> sprites;
    sprites.reserve(20);
    for (int i = 0; i < 20; ++i) sprites.push_back(MakeSprite(i % 2 ? red : blue, {i * 2.0f, 0, 10, 10}, i / 4));
    Render();
    const int calls = panel->DrawCallCount();
    const Ref<Mesh> mesh = panel->DrawCalls()[0]->Owner()->FindComponent<MeshHolder>()->SharedMesh();
    // The address is kept, not a copy: the same pointer later shows that the vertices still lie in
    // the same buffer.
    const auto before = mesh->Positions().data();

    const Panel::Statistics counts = panel->Counts();
    // Made last, after the scene, the mesh reference and the counts are in hand, so that the two
    // refreshes are what it measures.
    const test::AllocationCounter counter;
    panel->Refresh();
    panel->Refresh();
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_EQ(panel->DrawCallCount(), calls);
    EXPECT_EQ(mesh->Positions().data(), before);
    EXPECT_EQ(panel->Counts().rebuilds, counts.rebuilds);
    EXPECT_EQ(panel->Counts().fills, counts.fills);

    // One changed widget refills its own batch and nothing else.
    sprites[7]->Alpha(0.5f);
    panel->Refresh();
    EXPECT_EQ(panel->Counts().rebuilds, counts.rebuilds);
    EXPECT_EQ(panel->Counts().fills, counts.fills + 1);
}

TEST_F(PanelTest, AnchoredEdgesFollowAWidgetOrTheScreenAndItsNarrowedSides) {
    const auto frame = MakeSprite(red, {8, 8, 48, 32});
    const auto inner = MakeSprite(blue, {0, 0, 10, 10}, 1);
    inner->SetAnchor(frame->GetTransform(), 4, 4, -4, -4);
    EXPECT_EQ(inner->Width(), 40);
    EXPECT_EQ(inner->Height(), 24);
    // The frame covers 8 to 56 by 8 to 40; 4 in from each side gives 12 to 52 by 12 to 36, hence
    // 40 by 24 at (12, 12). No Render comes before these checks, so SetAnchor must apply at once.
    EXPECT_EQ(inner->GetTransform()->LocalPosition(), Vector3(12, 12, 0));

    // Tied to the camera, it covers the screen; a narrowed left side moves its left edge toward the centre.
    const auto cover = MakeSprite(blue, {0, 0, 10, 10}, 2);
    cover->SetAnchor(camera->GetTransform(), 0, 0, 0, 0);
    EXPECT_EQ(cover->Width(), 64);
    EXPECT_EQ(cover->Height(), 64);
    ScreenEdges::leftFactor = 0.5f;
    // The left edge goes half of the 32 pixels to the centre, to x = 16, which leaves 64 - 16 =
    // 48. The factor must still be 0.5 when the anchors are evaluated.
    cover->UpdateAnchors();
    ScreenEdges::leftFactor = 1;
    EXPECT_EQ(cover->Width(), 48);
    EXPECT_EQ(cover->GetTransform()->LocalPosition().x, 16);
    const Image frameImage = Render();
    EXPECT_THAT(frameImage.At(10, 60), IsColor(kBlack));
    EXPECT_THAT(frameImage.At(20, 60), IsColor(kBlue));
}

TEST_F(PanelTest, TheRootReevaluatesEveryAnchorBelowIt) {
    camera->orthographicSize = 1;  // As the interface's camera: the screen's height is 2 units.
    const auto root = MakeObject("UI Root")->AttachComponent<Root>();
    panel->GetTransform()->SetParent(root->GetTransform(), false);
    const auto cover = MakeSprite(blue, {0, 0, 10, 10});
    cover->SetAnchor(camera->GetTransform(), 0, 0, 0, 0);
    const int full = cover->Width();
    EXPECT_EQ(cover->Height(), root->ManualHeight());  // The root measures the screen's height as the design's.

    ScreenEdges::rightFactor = 0.5f;
    root->UpdateAnchors();
    ScreenEdges::rightFactor = 1;
    // The right edge gives up half of its half, a quarter of the width. Multiplying first matters:
    // in integers 3 / 4 alone would be 0.
    EXPECT_EQ(cover->Width(), full * 3 / 4);
}

TEST_F(PanelTest, BatchesOfTooManyVerticesAreNotDrawn) {
    BatchMesh batch;
    const auto fill = [&](int quads) {
        batch.verts.assign(quads * 4, Vector3(0));
        batch.uvs.assign(quads * 4, Vector2(0));
        batch.cols.assign(quads * 4, Color32());
    };
    Mesh mesh;
    // 16250 quads are 65000 vertices and are refused; 16249 are 64996, the largest count of whole
    // quads that passes.
    fill(16250);
    EXPECT_FALSE(batch.Upload(mesh));
    EXPECT_EQ(mesh.VertexCount(), 0);
    fill(16249);
    EXPECT_TRUE(batch.Upload(mesh));
    EXPECT_EQ(mesh.VertexCount(), 64996);
    EXPECT_TRUE(batch.verts.empty());
    // Six vertices are no whole number of quads. The refusal must also empty the mesh, which still
    // holds the 64996 of the upload before.
    batch.verts.assign(6, Vector3(0));
    EXPECT_FALSE(batch.Upload(mesh));
    EXPECT_EQ(mesh.VertexCount(), 0);

    // The argument counts vertices, not quads: 8 give two quads of two triangles, the second
    // quad's indices being the first's plus 4.
    const auto indices = BatchMesh::QuadIndices(8);
    EXPECT_EQ(std::vector<int>(indices.begin(), indices.end()), (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
}

}  // namespace
}  // namespace qv::widgets
