/*
 * Checks how the flip-book component renames its sprite from frame to frame: the records a prefix
 * picks, their order, looping, one-shot and reversed runs, pausing and timing. The fixture fixes
 * the time step and puts an animation with the prefix "f" beside a sprite; Shown then runs one
 * frame at a time and notes the name left on the sprite.
 */
#include "ui/toolkit/qv_sprite_animation.h"

#include <gmock/gmock.h>

#include "toolkit_fixture.h"
#include "ui/toolkit/sprite_name_order.h"

namespace qv {
namespace {

using namespace engine;
using testing::ElementsAre;

class QVSpriteAnimationTest : public test::ToolkitFixture {
protected:
    // The records go in out of order, so a sorted list cannot come from the atlas's own order. At
    // 30 frames a second a frame lasts about 0.033 seconds, so a step of 0.05 is enough to advance
    // at an update.
    QVSpriteAnimationTest() {
        for (const char* name : {"f3", "f1", "idle", "f0", "f2"}) {
            atlas->Records()->Add(New<widgets::SpriteRecord>(name, 0, 0, 4, 4));
        }
        animation = sprite->Owner()->AttachComponent<QVSpriteAnimation>();
        animation->namePrefix("f");
        world.Step(0.05);
    }

    /// The names that the sprite shows over that many frames.
    std::vector<std::string> Shown(int frames) {
        std::vector<std::string> names;
        for (int i = 0; i < frames; ++i) {
            RunFrames();
            names.push_back(sprite->spriteName());
        }
        return names;
    }

    // The order of these members matters: the sprite's initializer reads the atlas, and the
    // constructor's body needs both.
    Ref<widgets::UIAtlas> atlas = test::MakeAtlas(Color32(200, 0, 0, 255), 8);
    Ref<QVSprite> sprite = MakeSprite(atlas, {0, 0, 8, 8});
    Ref<QVSpriteAnimation> animation;
};

TEST(SpriteNameOrderTest, NamesSortAsTextsDoNotAsBytes) {
    // By bytes, "A2" and "B1" would come before the lower-case names. Digits still compare one by
    // one, so "run_10" precedes "run_2".
    std::vector<std::string> names{"run_2", "run_10", "B1", "a2", "A2", "a_1", "a1"};
    SortSpriteNames(names);
    EXPECT_THAT(names, ElementsAre("a_1", "a1", "a2", "A2", "B1", "run_10", "run_2"));
}

TEST_F(QVSpriteAnimationTest, ThePrefixPicksTheFramesInNameOrder) {
    EXPECT_THAT(animation->SpriteNames(), ElementsAre("f0", "f1", "f2", "f3"));
    animation->namePrefix("");
    // Five names from the fixture and the "all" that MakeAtlas adds.
    EXPECT_EQ(animation->frames(), 6);
    animation->namePrefix("run");
    EXPECT_EQ(animation->frames(), 0);
}

TEST_F(QVSpriteAnimationTest, AOneShotRunShowsEachFrameOnceEndsOnTheLastAndTellsItsEnd) {
    animation->loop(false);
    int finished = 0;
    animation->OnFinish = [&] { ++finished; };
    EXPECT_THAT(Shown(5), ElementsAre("f1", "f2", "f3", "f3", "f3"));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(animation->isPlaying());
    // The index has wrapped to 0 although the sprite stays on "f3"; the reversed run below
    // likewise ends on "f0" with the index at 3.
    EXPECT_EQ(animation->frameIndex(), 0);

    animation->ResetToEnding();
    EXPECT_EQ(sprite->spriteName(), "f3");
    animation->ReversePlay(true);
    EXPECT_THAT(Shown(4), ElementsAre("f2", "f1", "f0", "f0"));
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(animation->frameIndex(), 3);
}

TEST_F(QVSpriteAnimationTest, ALoopWrapsAndShowsTheFrameItWrapsTo) {
    EXPECT_THAT(Shown(5), ElementsAre("f1", "f2", "f3", "f0", "f1"));
    EXPECT_TRUE(animation->isPlaying());
    animation->Pause();
    EXPECT_THAT(Shown(2), ElementsAre("f1", "f1"));
    animation->Play();
    EXPECT_THAT(Shown(1), ElementsAre("f2"));
}

TEST_F(QVSpriteAnimationTest, AFrameAdvancesAtMostOnceAnUpdateAndALongStallDropsItsTime) {
    world.Step(0.1);  // three frames' worth at 30 a second
    EXPECT_THAT(Shown(1), ElementsAre("f1"));
    // The time in hand is dropped whole, so "f1" stays and the next step counts from zero.
    world.Step(0.95);  // 0.1 - 1 / 30 + 0.95 is above a second
    EXPECT_THAT(Shown(1), ElementsAre("f1"));
    world.Step(0.05);
    EXPECT_THAT(Shown(1), ElementsAre("f2"));
}

TEST_F(QVSpriteAnimationTest, AChangedAtlasIsSeenOnlyAfterARebuild) {
    const auto other = test::MakeAtlas(Color32(0, 200, 0, 255), 8);
    for (const char* name : {"g0", "g1"}) other->Records()->Add(New<widgets::SpriteRecord>(name, 0, 0, 4, 4));
    sprite->atlas(other);
    // The list still holds the old atlas's four names; setting the prefix is what rebuilds it.
    EXPECT_EQ(animation->frames(), 4);
    animation->namePrefix("g");
    EXPECT_THAT(animation->SpriteNames(), ElementsAre("g0", "g1"));
    animation->ResetToBeginning();
    EXPECT_EQ(sprite->spriteName(), "g0");
    EXPECT_EQ(sprite->width(), 4) << "snapped to the frame's pixels";
}

}  // namespace
}  // namespace qv
