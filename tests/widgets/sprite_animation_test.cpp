#include "widgets/sprite_animation.h"

#include <limits>

#include "widget_fixture.h"

namespace qv::widgets {
namespace {

class SpriteAnimationTest : public test::WidgetFixture {
protected:
    /// A started flip-book over the three frames "all", "b" and "c" of one atlas.
    Ref<SpriteAnimation> MakeFlipBook(int framesPerSecond) {
        const auto atlas = MakeAtlas(kRed);
        for (const char* name : {"b", "c"}) atlas->Records()->Add(New<SpriteRecord>(name, 0, 0, 8, 8));
        const auto sprite = MakeSprite(atlas, {0, 0, 8, 8});
        auto animation = sprite->Owner()->AttachComponent<SpriteAnimation>();
        animation->FramesPerSecond(framesPerSecond);
        RunFrames(1);
        EXPECT_EQ(animation->FrameCount(), 3);
        return animation;
    }
};

TEST_F(SpriteAnimationTest, ALongFrameCatchesUpFrameByFrameAndALoopWraps) {
    const auto animation = MakeFlipBook(4);
    const int first = animation->CurrentFrame();
    world.Step(0.5);
    RunFrames(1);
    EXPECT_EQ(animation->CurrentFrame(), (first + 2) % 3);
    EXPECT_TRUE(animation->IsPlaying());
}

// The time that builds up in a frame cannot be worn down by a period below its precision.
TEST_F(SpriteAnimationTest, AFrameRateBeyondWhatTheFramesTimeResolvesStillEndsTheFrame) {
    for (const double step : {1.0 / 60, 1.0}) {
        world.Step(step);
        const auto animation = MakeFlipBook(std::numeric_limits<int>::max());
        RunFrames(1);
        // The frame has ended, on one of the three pictures.
        EXPECT_GE(animation->CurrentFrame(), 0) << step;
        EXPECT_LT(animation->CurrentFrame(), 3) << step;
        EXPECT_TRUE(animation->IsPlaying()) << step;
    }
}

// A frame of a quarter of a second at a hundred million pictures a second holds 25,000,000 of them, counted at once:
// stepped through one by one, a float time lost some of them to rounding and cost the frame tens of milliseconds.
TEST_F(SpriteAnimationTest, AFrameAtAVeryHighRateAdvancesAsManyPicturesAsItsTimeHolds) {
    world.Step(1.0 / 60);
    const auto animation = MakeFlipBook(100'000'000);
    const int first = animation->CurrentFrame();
    world.Step(0.25);
    RunFrames(1);
    EXPECT_EQ(animation->CurrentFrame(), (first + 25'000'000 % 3) % 3);
    EXPECT_TRUE(animation->IsPlaying());
}

// A play that does not loop stops on its last picture however many periods the frame held.
TEST_F(SpriteAnimationTest, APlayThatDoesNotLoopStopsOnItsLastPictureAtAnyRate) {
    for (const int framesPerSecond : {4, 100'000'000}) {
        world.Step(1.0 / 60);
        const auto animation = MakeFlipBook(framesPerSecond);
        animation->loop = false;
        world.Step(0.75);
        RunFrames(1);
        EXPECT_EQ(animation->CurrentFrame(), 2) << framesPerSecond;
        EXPECT_FALSE(animation->IsPlaying()) << framesPerSecond;
    }
}

}  // namespace
}  // namespace qv::widgets
