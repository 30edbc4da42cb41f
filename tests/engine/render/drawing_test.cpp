/*
 * Draws small scenes into a 64 by 64 frame and checks single pixels, and the renderer's statistics
 * where the number of draw calls or meshes matters. Most tests change one thing between two
 * renders, so the second frame shows whether the change reached the renderer. Row 0 of a frame is
 * the bottom one, and where quads overlap, a smaller z is nearer to the camera. The last test does
 * without the fixture, to control when the world, the window and the renderers come and go.
 */
#include <limits>

#include "engine/render/graphics.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/screen.h"
#include "support/allocations.h"
#include "support/render_fixture.h"

namespace qv::engine {
namespace {

using test::IsColor;
using test::MakeQuad;

constexpr Rect kWhole(0, 0, 64, 64);
constexpr Color kRed = Color::Red();
constexpr Color kGreen = Color::Green();
constexpr Color kBlue = Color::Blue();
constexpr Color kBlack = Color::Black();
constexpr Color kWhite = Color::White();

class Drawing : public test::RenderFixture {
protected:
    // Renders a whole new frame on each call, so it sees changes made since the last one and also
    // runs the callbacks again.
    Color32 Centre() { return Render().At(32, 32); }

    /// Overlapping, translucent and tinted, each with the next of `textureCount` textures.
    static void MakeCrowd(int count, int textureCount) {
        std::vector<Ref<Texture2D>> textures;
        for (int i = 0; i < textureCount; ++i) {
            Image image(4, 4, Color32(i * 90, 255 - i * 20, i * 50, 150));
            // One white pixel at a place of its own tells the textures apart: texture 5 has it in
            // column 1, row 1.
            image.At(i % 4, i / 4 % 4) = kWhite;
            textures.push_back(New<Texture2D>(image));
        }
        const auto material = Plain(kWhite);
        const auto block = New<PropertyBlock>();
        for (int i = 0; i < count; ++i) {
            // One block serves all quads, which works because SetPropertyBlock copies it.
            block->SetTexture("_MainTex", textures[i % textureCount]);
            block->SetColor("_Color", {1, 1 - i % 3 * 0.3f, 1, 1 - i % 2 * 0.4f});
            // Positions stay below 44, so a quad of 20 ends inside the 64 pixels. Quad 7 lies at
            // (5, 3), and the depth of -i puts later quads in front of earlier ones.
            MakeQuad(Rect(i * 7 % 44, i * 13 % 44, 20, 20), material, -i)->SetPropertyBlock(block);
        }
    }

    Ref<Camera> camera = test::MakePixelCamera();
};

TEST_F(Drawing, TexturesStandUprightAndAreFilteredAsAsked) {
    const auto texture = New<Texture2D>(1, 2);
    // The first pixel is the bottom row, so red lies below green.
    texture->SetPixels(0, 0, 1, 2, std::array<Color32, 2>{kRed, kGreen});
    MakeQuad(kWhole, Plain(kWhite, texture));

    // The centre of row 32 is at 32.5 / 64 * 2 = 1.016 texels, between the texel centres 0.5 and
    // 1.5. Green weighs 0.516 and red 0.484, which gives 131 and 124.
    EXPECT_THAT(Centre(), IsColor({124, 131, 0}));
    texture->Filter(FilterMode::Point);
    const Image frame = Render();
    EXPECT_THAT(frame.At(32, 31), IsColor(kRed));
    EXPECT_THAT(frame.At(32, 32), IsColor(kGreen));
}

TEST_F(Drawing, ATextureChangesAndGrowsAfterItHasBeenDrawn) {
    const auto texture = New<Texture2D>(Image(1, 1, kRed));
    MakeQuad(kWhole, Plain(kWhite, texture));
    EXPECT_THAT(Centre(), IsColor(kRed));
    texture->SetPixels(0, 0, Image(1, 1, kGreen));
    EXPECT_THAT(Centre(), IsColor(kGreen));
    texture->Assign(Image(8, 8, kBlue));
    EXPECT_THAT(Centre(), IsColor(kBlue));
    // Two pixels starting at column 7 would reach column 8, past the last one.
    EXPECT_THROW(texture->SetPixels(7, 0, Image(2, 1)), ArgumentOutOfRangeError);
    // Whether anything drawn before it shows through follows its pixels.
    EXPECT_TRUE(texture->IsOpaque());
    // An alpha of 254 is enough to make the texture count as not opaque. Only replacing all pixels
    // through Assign brings that back below.
    texture->SetPixels(0, 0, Image(1, 1, Color32(0, 0, 255, 254)));
    EXPECT_FALSE(texture->IsOpaque());
    texture->SetPixels(0, 0, Image(1, 1, kBlue));
    EXPECT_FALSE(texture->IsOpaque()) << "one pixel does not tell that the others are opaque";
    texture->Assign(Image(2, 2, kBlue));
    EXPECT_TRUE(texture->IsOpaque());
    EXPECT_FALSE(New<Texture2D>(2, 2)->IsOpaque());
    // The quad still refers to the texture when it is destroyed, and rendering has to cope with
    // that.
    DestroyImmediately(texture);
    EXPECT_THAT(Centre(), IsColor(kBlack));
}

TEST_F(Drawing, BatchedQuadsComeOutAsTheyDoOneAtATime) {
    MakeCrowd(48, 12);
    const Image batched = Render();
    // Twelve calls for 48 quads means that at least four quads share a call on average, although
    // neighbours have different textures.
    EXPECT_LE(renderer.Statistics().drawCalls, 48 / 4);

    // With one texture per call no two neighbours can be joined, which gives 48 calls and a
    // reference frame drawn one quad at a time.
    renderer.Limits().textures = 1;
    const Image single = Render();
    EXPECT_EQ(renderer.Statistics().drawCalls, 48);
    // Guards against two black frames passing as equal.
    EXPECT_NE(single, Image(64, 64, kBlack));
    for (int i = 0; i < 64 * 64; ++i) ASSERT_THAT(batched.Pixels()[i], IsColor(single.Pixels()[i])) << i;
    test::SavePng(batched, "batched_quads");
}

// Each step makes the losing quad win by a stronger criterion than the one that decided before.
TEST_F(Drawing, OrderIsSortingOrderThenQueueThenDistanceThenAge) {
    const auto red = MakeQuad(kWhole, Plain(kRed));
    const auto green = MakeQuad(kWhole, Plain(kGreen));
    // Age counts from creation: switching red off and on does not make it the younger, so green
    // stays on top.
    red->Enabled(false);
    red->Enabled(true);
    EXPECT_THAT(Centre(), IsColor(kGreen));
    red->GetTransform()->LocalPosition({0, 0, -1});
    EXPECT_THAT(Centre(), IsColor(kRed));
    // Green now has the later queue and wins although red is nearer.
    green->SharedMaterial()->RenderQueue(3001);
    EXPECT_THAT(Centre(), IsColor(kGreen));
    red->SortingOrder(1);
    EXPECT_THAT(Centre(), IsColor(kRed));
}

TEST_F(Drawing, SmallDepthStepsStayDistinctFarFromTheOrigin) {
    const auto root = MakeObject("Root")->GetTransform();
    // A local step of 0.1 shrinks to about 0.0003 in the world, at a depth of about -94.
    root->LocalScale({1, 1, 1.0f / 320});
    const auto near = MakeQuad(kWhole, Plain(kRed))->GetTransform();
    const auto far = MakeQuad(kWhole, Plain(kGreen))->GetTransform();
    near->SetParent(root);
    far->SetParent(root);
    for (float z = -30000; z > -30001; z -= 0.1f) {
        far->LocalPosition({0, 0, z});
        // Nearer by one step. Should the two depths collapse into one, the younger green quad
        // would win and the check would fail.
        near->LocalPosition({0, 0, z - 0.1f});
        EXPECT_THAT(Centre(), IsColor(kRed)) << z;
    }
}

// All quads but the last have a reason not to be drawn, so the count of meshes must be 1.
TEST_F(Drawing, OnlyWhatIsInViewIsDrawnAndMirroredQuadsAre) {
    const auto material = Plain(kRed);
    // Starts one pixel past the right edge; the next one ends one pixel below the bottom.
    MakeQuad({65, 0, 10, 10}, material);
    MakeQuad({0, -11, 10, 10}, material);
    // This depth and the next lie outside the camera's range on either side.
    MakeQuad(kWhole, material, 1001);
    MakeQuad(kWhole, material, -1001);
    // Comparisons with NaN are false, so a range test that asks only whether a value is too small
    // or too large would let it through.
    MakeQuad(kWhole, material, std::numeric_limits<float>::quiet_NaN());
    MakeQuad(kWhole, material)->Owner()->SetActive(false);
    MakeQuad(kWhole, material)->Owner()->Layer(31);
    MakeQuad(kWhole, nullptr);
    MakeQuad(kWhole, New<Material>(Shader::Find("No/Such Shader")));
    // Index 4 points past the quad's vertices 0 to 3.
    MakeQuad(kWhole, material)->Owner()->FindComponent<MeshHolder>()->OwnMesh()->Indices(std::array{0, 1, 4});
    // Mirrored about x = 70, the quad covers 50 to 70 instead of 70 to 90, so it comes into view
    // at column 50. Mirroring also turns its winding round, which must not hide it.
    MakeQuad({70, 0, 20, 64}, Plain(kGreen))->GetTransform()->LocalScale({-1, 1, 1});
    camera->cullingMask = 1;

    const Image frame = Render();
    EXPECT_EQ(renderer.Statistics().meshes, 1);
    EXPECT_THAT(frame.At(49, 32), IsColor(kBlack));
    EXPECT_THAT(frame.At(50, 32), IsColor(kGreen));
}

TEST_F(Drawing, BlocksAreCopiedAndOwnMaterialsLeaveTheSharedOneAlone) {
    const auto shared = Plain(kRed);
    MakeQuad({0, 0, 8, 8}, shared);
    const auto blocked = MakeQuad({8, 0, 8, 8}, shared);
    const auto owner = MakeQuad({16, 0, 8, 8}, shared);
    const auto block = New<PropertyBlock>();
    block->SetColor("_Color", kGreen);
    blocked->SetPropertyBlock(block);
    // Changed after it was handed over: the quad must stay green.
    block->SetColor("_Color", kWhite);
    owner->OwnMaterial()->MainColor(kBlue);
    // Asking again gives the same own material, not a fresh copy of the red one.
    EXPECT_EQ(owner->OwnMaterial()->MainColor(), kBlue);

    const Image frame = Render();
    // Colours from a block, an own material and the shared one still fit into one draw call.
    EXPECT_EQ(renderer.Statistics().drawCalls, 1);
    EXPECT_THAT(frame.At(4, 4), IsColor(kRed));
    EXPECT_THAT(frame.At(12, 4), IsColor(kGreen));
    EXPECT_THAT(frame.At(20, 4), IsColor(kBlue));
}

TEST_F(Drawing, OneFrameDrawsAreSortedAmongRenderersAndLastOneFrame) {
    MakeQuad(kWhole, Plain(kRed));
    const auto mesh = New<Mesh>();
    mesh->Quad({0, 0, 8, 8});
    const auto at = [](float x, float z) { return Compose({x, 0, z}, kNoRotation, Vector3(1)); };
    // The instances at depth -1 lie in front of the red quad at 0, and the middle one at depth 1
    // lies behind it. One call thus has to be sorted instance by instance.
    Graphics::DrawMeshInstanced(*mesh, std::array{at(0, -1), at(8, 1), at(16, -1)}, *Plain(kGreen));

    const Image frame = Render();
    EXPECT_THAT(frame.At(4, 4), IsColor(kGreen));
    EXPECT_THAT(frame.At(12, 4), IsColor(kRed));
    EXPECT_THAT(frame.At(20, 4), IsColor(kGreen));
    // Nothing was queued for this frame, so the green is gone.
    EXPECT_THAT(Render().At(4, 4), IsColor(kRed));
}

TEST_F(Drawing, ABeforeRenderCallbackMayFailOrChangeAnything) {
    const auto first = MakeQuad(kWhole, nullptr);
    const auto doomed = MakeQuad(kWhole, Plain(kRed), -1);
    // The callback of `first` destroys this quad before its turn, so this one must never run.
    doomed->onWillRender += [] { FAIL(); };
    first->onWillRender += [&] {
        first->SharedMaterial(Plain(kGreen));
        DestroyImmediately(doomed->Owner());
        // Thrown after the changes, which must still take effect; the error is logged once and the
        // frame goes on.
        throw Error("late");
    };
    EXPECT_THAT(Centre(), IsColor(kGreen));
    EXPECT_EQ(log.TakeExceptions().size(), 1u);

    first->onWillRender.Clear();
    first->onWillRender += [&] { DestroyImmediately(camera->Owner()); };
    // Blue can remain only if neither the frame in which the camera is destroyed nor the one after
    // it draws over the screen.
    Screen::Clear(kBlue);
    Render();
    EXPECT_THAT(Centre(), IsColor(kBlue));
}

TEST_F(Drawing, OverlayCamerasDrawOverTheirBaseAndOnlyThere) {
    const auto overlay = test::MakePixelCamera();
    overlay->isOverlay = true;
    overlay->cullingMask = 1 << 5;
    camera->cullingMask = 1;
    MakeQuad(kWhole, Plain(kRed), -10);
    // Lies farther away than the red quad and still covers it, because the overlay camera draws
    // after its base.
    MakeQuad({32, 0, 32, 64}, Plain(kGreen.WithAlpha(0.5f)), 10)->Owner()->Layer(5);
    // While it is in no stack, the overlay camera draws nothing.
    EXPECT_THAT(Centre(), IsColor(kRed));

    camera->stack->Add(overlay);
    const Image frame = Render();
    EXPECT_THAT(frame.At(31, 32), IsColor(kRed));
    EXPECT_THAT(frame.At(32, 32), IsColor({127, 128, 0}));
    test::SavePng(frame, "overlay_camera");

    // The destroyed camera is not taken out of the stack here, so drawing has to pass over it.
    DestroyImmediately(overlay);
    EXPECT_THAT(Centre(), IsColor(kRed));
}

TEST_F(Drawing, ConversionsAgreeWithWhereACameraDraws) {
    // The main picture shows no layer but still clears to black, and its lower depth lets the
    // inset draw after it.
    camera->cullingMask = 0;
    camera->depth = -1;
    const auto inset = MakeComponent<Camera>();
    inset->Owner()->Tag("MainCamera");
    // The right half and the lowest quarter: columns 32 to 63 and rows 0 to 15.
    inset->viewport = {0.5f, 0, 0.5f, 0.25f};
    inset->orthographicSize = 2;
    inset->background = kBlue;
    inset->GetTransform()->LocalPosition({100, 100, -5});
    // A camera's scale must not change what it shows.
    inset->GetTransform()->LocalScale(Vector3(7));
    MakeQuad({102, 101, 9, 9}, Plain(kRed));

    EXPECT_EQ(Camera::Main(), inset);
    // The view is 4 units high on 16 pixels, so 4 pixels per unit around the centre (48, 8). The
    // point lies 2 right and 1 up, which gives (56, 12), and 5 units in front of the camera.
    EXPECT_TRUE(Approximately(inset->WorldToScreenPoint({102, 101, 0}), Vector3(56, 12, 5)));
    EXPECT_TRUE(Approximately(inset->ScreenToWorldPoint({56, 12, 5}), Vector3(102, 101, 0)));
    const Image frame = Render();
    EXPECT_THAT(frame.At(56, 12), IsColor(kRed));
    EXPECT_THAT(frame.At(55, 12), IsColor(kBlue));
    EXPECT_THAT(frame.At(56, 16), IsColor(kBlack));
}

TEST_F(Drawing, ASetResolutionIsFittedIntoTheWindow) {
    camera->background = kRed;
    Screen::SetResolution(32, 16, false);
    EXPECT_EQ(Render(), Image(32, 16, kRed));

    const Image shown = renderer.ReadWindow();
    // A frame of 32 by 16 is doubled to 64 by 32, which leaves black bars of 16 rows below and
    // above.
    EXPECT_THAT(shown.At(63, 15), IsColor(kBlack));
    EXPECT_THAT(shown.At(63, 16), IsColor(kRed));
    // 10 / 2 = 5, and (20 - 16) / 2 = 2 once the lower bar is taken off.
    EXPECT_EQ(Screen::FromWindow({10, 20}), Vector2(5, 2));
    EXPECT_THROW(Screen::SetResolution(0, 16, false), ArgumentOutOfRangeError);
}

TEST_F(Drawing, TheOverlayIsScissoredAndCountsFromTheTop) {
    MakeQuad(kWhole, Plain(kRed));
    // The first vertex is left out by the indices, so a draw that ignored them would show a
    // different triangle.
    const OverlayVertex vertices[] = {{}, {{0, 0}, {}, kGreen}, {{40, 0}, {}, kGreen}, {{0, 40}, {}, kGreen}};
    world.onGui += [&] {
        renderer.DrawOverlay(vertices, std::array<std::uint16_t, 3>{1, 2, 3}, nullptr, {0, 0, 64, 8});
    };

    const Image frame = Render();
    // Row 7 from the top is the last inside the scissor's 8 rows, and row 8 is the first one cut
    // off.
    EXPECT_THAT(frame.At(4, 63 - 7), IsColor(kGreen));
    EXPECT_THAT(frame.At(4, 63 - 8), IsColor(kRed));
    EXPECT_THAT(frame.At(50, 63), IsColor(kRed));
    // Four vertices allow indices 0 to 3.
    EXPECT_THROW(renderer.DrawOverlay(vertices, std::array<std::uint16_t, 3>{1, 2, 4}, nullptr, kWhole), ArgumentError);
}

TEST_F(Drawing, ParticlesShowOutliveTheEmittingAndRestartOnActivation) {
    const auto emitter = MakeComponent<ParticleEmitter>();
    emitter->GetTransform()->LocalPosition({32, 32, 0});
    emitter->SharedMaterial(Plain(kRed));
    emitter->size = 10;
    emitter->duration = 1;
    emitter->looping = false;
    // Emitting ended after 1 second, but particles are still alive at 1.5, so the emitter counts
    // as playing. It is stopped once they have died, which is by 2.1 seconds.
    RunFor(1.5);
    EXPECT_GT(Centre().r, 100);
    EXPECT_TRUE(emitter->IsPlaying());
    RunFor(0.6);
    EXPECT_TRUE(emitter->IsStopped());
    EXPECT_THAT(Centre(), IsColor(kBlack));

    emitter->looping = true;
    // Activation alone starts it again, without a call to play.
    emitter->Owner()->SetActive(false);
    emitter->Owner()->SetActive(true);
    RunFor(3);
    EXPECT_NEAR(emitter->ParticleCount(), 10, 1);
    emitter->Stop();
    RunFor(1.1);
    EXPECT_TRUE(emitter->IsStopped());
}

TEST_F(Drawing, ASteadyFrameAllocatesNothing) {
    renderer.Rasterise(false);  // Under the sanitizers the count would take in the driver's own.
    MakeCrowd(100, 20);
    const auto quad = MakeQuad(kWhole, Plain(kRed));
    const auto mesh = quad->Owner()->FindComponent<MeshHolder>()->OwnMesh();
    const auto block = New<PropertyBlock>();
    block->SetColor("_Color", kGreen);
    // Rebuilds a mesh, sets a block and queues one more draw in each frame, so the usual per-frame
    // work is part of the count.
    quad->onWillRender += [&] {
        mesh->Clear();
        mesh->Quad({0, 0, 8, 8});
        quad->SetPropertyBlock(block);
        Graphics::DrawMesh(*mesh, Matrix(1), *quad->SharedMaterial(), 0, block);
    };
    // Lets buffers grow to the size that this scene needs before counting starts.
    RunFrames(3);

    const test::AllocationCounter allocations;
    RunFrames(3);
    EXPECT_EQ(allocations.Count(), 0);
    // 100 quads of the crowd, the quad itself and the mesh that its callback queues.
    EXPECT_EQ(renderer.Statistics().meshes, 102);
}

TEST(DrawingWithoutADevice, ObjectsComeBeforeAndOutliveTheRenderer) {
    World world;
    const auto texture = New<Texture2D>(Image(2, 2, kGreen));
    const auto material = New<Material>(Shader::Find(Shader::kPlain));
    material->MainTexture(texture);
    MakeQuad(kWhole, material);
    test::MakePixelCamera();
    {
        // Without a window the renderer still sorts and counts its draws.
        FrameRenderer blind(nullptr);
        blind.Draw();
        EXPECT_EQ(blind.Statistics().drawCalls, 1);
    }
    Window window({.headless = true});
    {
        // The block ends this renderer before the next one is made. The texture was drawn by it,
        // and must then be shown by another with new pixels.
        FrameRenderer first(&window);
        first.Draw();
        EXPECT_THAT(first.ReadFrame().At(1, 1), IsColor(kGreen));
    }
    FrameRenderer second(&window);
    texture->Assign(Image(2, 2, kBlue));
    second.Draw();
    EXPECT_THAT(second.ReadFrame().At(1, 1), IsColor(kBlue));
}

}  // namespace
}  // namespace qv::engine
