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
        const auto animation = sprite->Owner()->AttachComponent<SpriteAnimation>();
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
        const int first = animation->CurrentFrame();
        RunFrames(1);
        EXPECT_EQ(animation->CurrentFrame(), (first + 1) % 3) << step;
        EXPECT_TRUE(animation->IsPlaying()) << step;
    }
}

}  // namespace
}  // namespace qv::widgets
