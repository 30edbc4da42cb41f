/*
 * Checks a cooldown that shows its remaining time by the width of a quad, a sprite sequence played
 * on the same kind of quad, and a text countdown. The quad tests give the cooldown a remaining and
 * a total time, then read corners and uvs from the quad's mesh or sample pixels of a rendered
 * frame. Their atlas holds two sprites of different solid colours, so a pixel tells which quad
 * covers it. The countdown tests make a frame last one second, so each frame run is one tick, and
 * they follow the label's text and which objects are active.
 */
#include "ui/toolkit/cs_fill_atlas.h"

#include <gmock/gmock.h>

#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "toolkit_fixture.h"
#include "ui/toolkit/cs_fill_sprite_frame.h"
#include "ui/toolkit/cs_label.h"
#include "ui/toolkit/cs_time_cd.h"

namespace qv {
namespace {

using namespace engine;
using test::IsColor;

constexpr Color32 kBack(40, 40, 200);
constexpr Color32 kFront(220, 200, 40);
constexpr Color32 kNothing(0, 0, 0);

/// An atlas of two 8 × 8 sprites side by side: "cd1" blue and "cd2" yellow.
Ref<widgets::UIAtlas> MakeCooldownAtlas() {
    Image picture(16, 8, kBack);
    for (int y = 0; y < 8; ++y) {
        for (int x = 8; x < 16; ++x) picture.At(x, y) = kFront;
    }
    const auto texture = New<Texture2D>(picture);
    // Point filtering takes a single texel per sample, so blue and yellow do not blend at the seam
    // between the sprites.
    texture->Filter(FilterMode::Point);
    auto atlas = test::MakeAtlas(kBack, 16);
    atlas->SpriteMaterial()->MainTexture(texture);
    atlas->Records()->Add(New<widgets::SpriteRecord>("cd1", 0, 0, 8, 8));
    // The picture is 16 wide, so this sprite's u runs from 8 / 16 = 0.5 to 1; the uvs expected
    // below follow from that.
    atlas->Records()->Add(New<widgets::SpriteRecord>("cd2", 8, 0, 8, 8));
    return atlas;
}

class FillQuadTest : public test::ToolkitFixture {
protected:
    // The scale of 4 turns an 8-unit quad into 32 pixels and lifts "Schedule" by 10 × 4 = 40
    // pixels, clear of "Background", which ends at 32. The cooldown finds both children by these
    // names.
    FillQuadTest() : ToolkitFixture({64, 64}) {
        root->GetTransform()->LocalScale({4, 4, 1});
        MakeObject("Background", root);
        MakeObject("Schedule", root)->GetTransform()->LocalPosition({0, 10, 0});
        cooldown = root->AttachComponent<CSFillCD>();
    }

    /// The x of the quad's right corners and of their uvs.
    static std::vector<float> RightEdges(const CSFillAtlas& quad) {
        const auto positions = quad.QuadMesh()->Positions();
        const auto uvs = quad.QuadMesh()->Uvs();
        return {positions[2].x, positions[3].x, uvs[2].x, uvs[3].x};
    }

    Ref<widgets::UIAtlas> atlas = MakeCooldownAtlas();
    // Member initialisers run before the constructor's body, which needs this object to exist
    // already.
    Ref<SceneObject> root = MakeObject("Cooldown");
    Ref<CSFillCD> cooldown;
};

TEST_F(FillQuadTest, ACooldownEmptiesItsScheduleFromTheRightAsTimeRunsDown) {
    // 5 of 10 is a fill of a half: the right edge stands at 8 × 0.5 = 4, and its u at 0.5 + 0.5 ×
    // 0.5 = 0.75. The prefix "cd" leads to "cd1" on the background and "cd2" on the schedule.
    cooldown->Show(5, 10, atlas, "cd", true);
    using testing::ElementsAre;
    using testing::FloatNear;
    EXPECT_THAT(RightEdges(*cooldown->Schedule()), ElementsAre(FloatNear(4, 1e-4f), FloatNear(4, 1e-4f),
                                                               FloatNear(0.75f, 1e-4f), FloatNear(0.75f, 1e-4f)));
    EXPECT_THAT(RightEdges(*cooldown->Background()), ElementsAre(8, 8, 0.5f, 0.5f));

    const Image half = Render();
    test::SavePng(half, "fill_cooldown");
    EXPECT_THAT(half.At(2, 2), IsColor(kBack));
    EXPECT_THAT(half.At(30, 2), IsColor(kBack));
    // The half-filled schedule covers x from 0 to 16 on the screen, so 14 is still yellow and 18
    // lies just past its edge.
    EXPECT_THAT(half.At(2, 42), IsColor(kFront));
    EXPECT_THAT(half.At(14, 42), IsColor(kFront));
    EXPECT_THAT(half.At(18, 42), IsColor(kNothing));

    // The next frame lasts 0.1 s. Together with the 1/60 s frame of the render, about 4.883 s
    // remain, which makes the quad about 3.907 wide.
    world.Step(0.1);
    RunFrames();
    EXPECT_NEAR(cooldown->RemainTime(), 4.9f - 1.0f / 60, 1e-4f);
    // The frame that Render ran counted too.
    EXPECT_NEAR(cooldown->Schedule()->QuadMesh()->Positions()[2].x, 8 * cooldown->RemainTime() / 10, 1e-4f);
}

TEST_F(FillQuadTest, AFillOfZeroCollapsesTheQuadOntoItsLeftEdge) {
    cooldown->Show(5, 10, atlas, "cd", true);
    cooldown->Schedule()->SetAmount(0);
    EXPECT_THAT(RightEdges(*cooldown->Schedule()), testing::ElementsAre(0, 0, 0.5f, 0.5f));
    // An amount above 1 counts as 1, so the quad is 8 wide again and its u reaches 1.
    cooldown->Schedule()->SetAmount(7);
    EXPECT_THAT(RightEdges(*cooldown->Schedule()), testing::ElementsAre(8, 8, 1, 1));
}

TEST_F(FillQuadTest, ACooldownWithoutTimeOrChildrenIsLeftAlone) {
    struct Case {
        float remain;
        int total;
    };
    cooldown->Show(0, 10, atlas, "cd", true);
    // The component is looked up on the child itself, because Schedule() yields a quad even for a
    // cooldown without time, as the loop below relies on. This check therefore has to come before
    // the loop.
    EXPECT_FALSE(root->GetTransform()->Find("Schedule")->Owner()->FindComponent<CSFillAtlas>())
        << "no quad is added to a child of a cooldown without time";
    // One case has no time left; the other has a total of zero, for which no fraction can be
    // formed.
    for (const Case c : {Case{0, 10}, Case{5, 0}}) {
        cooldown->Show(c.remain, c.total, atlas, "cd", true);
        EXPECT_FALSE(cooldown->Schedule()->Atlas()) << c.remain << " of " << c.total;
        EXPECT_FALSE(cooldown->Schedule()->QuadMesh());
    }
    const auto lone = MakeComponent<CSFillCD>();
    lone->Show(5, 10, atlas, "cd", true);
    EXPECT_FALSE(lone->Schedule());
    // Without the two children Show returns before it records the total of 10.
    EXPECT_EQ(lone->TotalTime(), 0);
}

TEST_F(FillQuadTest, CleaningStopsTheCooldownAndKeepsItsLastQuads) {
    cooldown->Show(5, 10, atlas, "cd", true);
    cooldown->CleanResources();
    // A frame runs after the cleaning to show that an update without an atlas neither restarts the
    // time nor empties the mesh.
    RunFrames();
    EXPECT_EQ(cooldown->RemainTime(), 0);
    EXPECT_FALSE(cooldown->Schedule()->Atlas());
    EXPECT_EQ(cooldown->Schedule()->QuadMesh()->VertexCount(), 4);
}

TEST_F(FillQuadTest, CleaningDropsTheAtlasesOfQuadsTheCooldownHasNotYetLookedUp) {
    // The test attaches the quads itself and does not call Show, so CleanResources has to search
    // the children rather than rely on quads it already holds.
    const auto schedule = root->GetTransform()->Find("Schedule")->Owner()->AttachComponent<CSFillAtlas>();
    const auto background = root->GetTransform()->Find("Background")->Owner()->AttachComponent<CSFillAtlas>();
    schedule->Atlas(atlas);
    background->Atlas(atlas);
    cooldown->CleanResources();
    EXPECT_FALSE(schedule->Atlas());
    EXPECT_FALSE(background->Atlas());

    // Cleaning a cooldown whose children have no quad adds none.
    const auto bare = MakeObject("Bare");
    MakeObject("Schedule", bare);
    bare->AttachComponent<CSFillCD>()->CleanResources();
    EXPECT_FALSE(bare->GetTransform()->Find("Schedule")->Owner()->FindComponent<CSFillAtlas>());
}

TEST_F(FillQuadTest, AFrameSequenceThatDoesNotLoopEndsOnItsFirstFrame) {
    // A fixed frame duration set on the base changes nothing: the sequence keeps to its frames per second.
    for (const float frameRate : {0.0f, 5.0f}) {
        const auto object = MakeObject("Frames");
        const auto quad = object->AttachComponent<CSFillAtlas>();
        quad->Atlas(atlas);
        const auto frames = object->AttachComponent<CSFillSpriteFrame>();
        RunFrames();
        int finished = 0;
        frames->onFinish = [&] { ++finished; };
        frames->mFPS = 30;
        frames->FrameRate(frameRate);
        frames->setLoop(false);
        frames->RefreshNames();
        // A frame of 0.05 s is longer than the 1/30 s, about 0.033 s, that a sprite lasts at 30
        // frames per second.
        world.Step(0.05);
        std::vector<std::string> shown;
        for (int i = 0; i < 5; ++i) {
            RunFrames();
            shown.push_back(quad->SpriteName());
        }
        // The name "all" comes from the sprite that MakeAtlas puts in the atlas. Its second
        // appearance is the sequence coming back to its start, and the repeat after it shows that
        // the sequence has stopped there.
        EXPECT_THAT(shown, testing::ElementsAre("all", "cd1", "cd2", "all", "all")) << frameRate;
        EXPECT_EQ(finished, 1) << frameRate;
        EXPECT_FALSE(frames->Active()) << frameRate;
    }
}

class TimeCountdownTest : public test::ToolkitFixture {
protected:
    // A frame lasts one second from here on, the same as a tick of the countdown.
    TimeCountdownTest() { world.Step(1); }

    /// The label's texts: now, and after each of `seconds` more seconds while the countdown shows.
    std::vector<std::string> Texts(int seconds) {
        std::vector<std::string> texts{countdown->CDLabel()->text()};
        for (int i = 0; i < seconds; ++i) {
            RunFrames();
            // The loop ends before it reads the text of a hidden countdown, so the list may be
            // shorter than `seconds` + 1 and leaves out the last "00:00".
            if (!countdown->Owner()->ActiveSelf()) break;
            texts.push_back(countdown->CDLabel()->text());
        }
        return texts;
    }

    Ref<CSTimeCD> countdown = MakeComponent<CSTimeCD>();
    Ref<SceneObject> book = MakeObject("book");
};

TEST_F(TimeCountdownTest, MinutesAndSecondsCountDownAndTheCountdownHidesPastZero) {
    using testing::ElementsAre;
    countdown->ShowTimeWithFormat(75, book);
    EXPECT_THAT(Texts(1), ElementsAre("01:15", "01:14"));
    countdown->ShowTimeWithFormat(600, book);
    EXPECT_THAT(Texts(0), ElementsAre("10:00"));
    // Minutes are not carried into hours: 6000 / 60 gives 100, and the field widens to three
    // digits.
    countdown->ShowTimeWithFormat(6000, book);
    EXPECT_THAT(Texts(0), ElementsAre("100:00"));
    countdown->ShowTimeWithFormat(3, book);
    EXPECT_TRUE(book->ActiveSelf());
    EXPECT_THAT(Texts(5), ElementsAre("00:03", "00:02", "00:01")) << "the fourth tick hides it";
    EXPECT_FALSE(countdown->Owner()->ActiveSelf());
    EXPECT_FALSE(book->ActiveSelf());
}

TEST_F(TimeCountdownTest, ACountdownShowsOnAnInactiveObjectAndCanBeShownAgainOnceItHasEnded) {
    using testing::ElementsAre;
    countdown->Owner()->SetActive(false);
    countdown->ShowTimeWithFormat(2, book);
    EXPECT_TRUE(countdown->Owner()->ActiveSelf()) << "the first tick shows it";
    EXPECT_THAT(Texts(5), ElementsAre("00:02", "00:01"));
    EXPECT_FALSE(countdown->Owner()->ActiveSelf());

    countdown->ShowTimeWithFormat(1, book);
    EXPECT_TRUE(countdown->Owner()->ActiveSelf());
    EXPECT_TRUE(book->ActiveSelf());
    EXPECT_THAT(Texts(5), ElementsAre("00:01"));
    EXPECT_FALSE(countdown->Owner()->ActiveSelf());
}

TEST_F(TimeCountdownTest, ACountdownUnderAnInactiveParentStillCountsAndEnds) {
    const auto parent = MakeObject("parent");
    countdown->GetTransform()->SetParent(parent->GetTransform(), false);
    parent->SetActive(false);
    countdown->ShowTimeWithFormat(2, book);
    // The first tick falls within the call and writes "00:02"; the first frame writes "00:01", the
    // second "00:00" and hides the object, and the third has nothing left to do. ActiveSelf reads
    // the object's own flag, so the inactive parent does not account for the result.
    for (int i = 0; i < 3; ++i) RunFrames();
    EXPECT_EQ(countdown->CDLabel()->text(), "00:00");
    EXPECT_FALSE(countdown->Owner()->ActiveSelf());
    // A marker that a further tick would overwrite.
    countdown->CDLabel()->text("kept");
    RunFrames(3);
    EXPECT_EQ(countdown->CDLabel()->text(), "kept") << "the repetition has ended";
}

/// Stops the countdown when its object is shown, as a script's handler on the book may.
class StopOnActivation final : public Component {
public:
    Ref<CSTimeCD> countdown;

private:
    void OnActivated() override {
        // The component is attached before its countdown is assigned, and it may be activated in
        // between, hence the null check.
        if (countdown) countdown->StopCountDown();
    }
};

TEST_F(TimeCountdownTest, ACountdownStoppedAsItsFirstTickShowsTheBookStaysStopped) {
    book->AttachComponent<StopOnActivation>()->countdown = countdown;
    // The book has to be inactive beforehand, since only then does the first tick activate it and
    // so run the handler in the midst of ShowTimeWithFormat.
    book->SetActive(false);
    countdown->ShowTimeWithFormat(5, book);
    EXPECT_TRUE(book->ActiveSelf());
    RunFrames(3);
    EXPECT_EQ(countdown->CDLabel()->text(), "00:05");
    // The interrupted tick still finishes: it writes "00:05" and takes one second off, leaving 4.
    // Three more frames change nothing, so the call must not start the repetition after the stop.
    EXPECT_EQ(countdown->cdTime(), 4);
}

TEST_F(TimeCountdownTest, NoTimeHidesAtOnceAndStoppingHoldsTheText) {
    countdown->ShowTimeWithFormat(10, book);
    countdown->StopCountDown();
    RunFrames(3);
    EXPECT_EQ(countdown->CDLabel()->text(), "00:10");
    countdown->ShowTimeWithFormat(0, book);
    EXPECT_FALSE(countdown->Owner()->ActiveSelf());
    EXPECT_FALSE(book->ActiveSelf());
    EXPECT_EQ(countdown->GetTransform()->LocalPosition(), Vector3(0, 50, 0));

    // Show counts in plain seconds without the minutes format and takes no companion object.
    countdown->Show(2);
    EXPECT_TRUE(countdown->Owner()->ActiveSelf());
    EXPECT_THAT(Texts(3), testing::ElementsAre("2", "1"));
    EXPECT_FALSE(countdown->Owner()->ActiveSelf());
}

}  // namespace
}  // namespace qv
