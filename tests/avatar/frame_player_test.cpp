/*
 * Steps frame players by hand or through the world and compares the frame numbers, sprite names
 * and callbacks they give. A bare player moves only when UpdateFrame is called after a world
 * frame, a skill stage only through its Update, and an effect component runs by itself as the
 * world does. The stop rule, the loop flag and the frame time together decide whether a sequence
 * wraps, holds its last frame or ends. Later tests cover the copies and shadows that share this
 * animation code, and the plain calculations of duration and stop rule.
 */
#include <gmock/gmock.h>

#include "avatar/animation/cs_sprite_animation.h"
#include "avatar/frames/cs_effect_animation.h"
#include "avatar/ghost/ghost_controller.h"
#include "avatar_kit.h"
#include "engine/world/time.h"
#include "engine/world/transform.h"
#include "scene/sprite/cs_sprite.h"
#include "scene/sprite/px_base_frame.h"
#include "support/world_fixture.h"
#include "widgets/ui_atlas.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

/// A part player on a sprite without a texture: names are shown by the sprite's `SpriteName`.
class FramePlayer : public WorldFixture {
protected:
    // There is no atlas to take names from, so the names and their count are set by hand. Both
    // callbacks write to one list, which lets a test check the order of frame changes and finishes
    // as well as their number.
    FramePlayer() {
        const auto object = MakeObject("part");
        sprite = object->AttachComponent<CSSprite>();
        player = object->AttachComponent<CSSpriteFrame>();
        player->Initialization();
        for (const char* name : {"f0", "f1", "f2", "f3"}) player->mCurrentNames->Add(name);
        player->CurrentNameCount(4);
        player->onChangeOneFrame = [this](int frame) { events.push_back(std::to_string(frame)); };
        player->onFinish = [this] { events.push_back("finish"); };
    }

    /// One frame of the world, then one step of the player, as its owner does.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            RunFrames();
            player->UpdateFrame();
        }
    }

    Ref<CSSprite> sprite;
    Ref<CSSpriteFrame> player;
    std::vector<std::string> events;
};

TEST_F(FramePlayer, StepsAtMostOnceAFrameOnceItsFrameTimeHasPassed) {
    player->setLoop(true);
    player->Play(true);
    // Play reports frame 0 itself; clearing here leaves just the events that come from steps.
    events.clear();
    int firstStep = 0;
    for (int frame = 1; frame <= 30 && firstStep == 0; ++frame) {
        Step();
        if (!events.empty()) firstStep = frame;
    }
    // Ten frames a second: the sixth or seventh frame at 60 a second, and one step only.
    EXPECT_THAT(firstStep, testing::AnyOf(6, 7));
    EXPECT_THAT(events, ElementsAre("1"));
    EXPECT_EQ(sprite->SpriteName(), "f1");

    // A backlog of a whole second is dropped, not caught up.
    world.Step(1.5);
    Step();
    EXPECT_THAT(events, ElementsAre("1"));
}

TEST_F(FramePlayer, AOneShotSequenceEndsOnItsLastFrameAndCanBeStartedAgainByTheLoopFlag) {
    player->mFrameRate = 0.2f;
    world.Step(0.25);
    player->Play(true);
    Step(4);
    // Play gives 0 and three steps give 1 to 3. The fourth step has no next frame, so it finishes
    // and then reports the last frame once more.
    EXPECT_THAT(events, ElementsAre("0", "1", "2", "3", "finish", "3"));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(sprite->SpriteName(), "f3");
    Step();
    EXPECT_EQ(events.size(), 6u);

    // Setting the flag, even to the value it should have for a one-shot, sets the ended player
    // going again. It still stands on frame 3, so a single step finishes it a second time.
    player->setLoop(false);
    Step();
    EXPECT_THAT(events, ElementsAre("0", "1", "2", "3", "finish", "3", "finish", "3"));
}

TEST_F(FramePlayer, ALoopWithAStopOtherThanFirstHoldsTheLastFrame) {
    player->mFrameRate = 0.2f;
    world.Step(0.25);
    player->StopFrame = EActionStopFrameType::End;
    player->setLoop(true);
    player->Play(true);
    Step(6);
    EXPECT_TRUE(player->isPlaying());
    // A loop that wrapped at four frames would stand on frame 2 after six steps. This one stays at
    // 3 and still counts as playing.
    EXPECT_EQ(player->curFrame(), 3);
    EXPECT_EQ(sprite->SpriteName(), "f3");
}

TEST_F(FramePlayer, ANewAtlasMovesTheFrameByTheStopRuleOrKeepsItWithoutOne) {
    struct Case {
        int stop;
        int frame;
    };
    for (const Case& c : {Case{EActionStopFrameType::First, 0}, Case{EActionStopFrameType::LastFrame, 3},
                          Case{EActionStopFrameType::None, 2}, Case{EActionStopFrameType::End, 2}}) {
        player->StopFrame = c.stop;
        // Frame 2 is neither the first nor the last, so a move to either end shows, and so does
        // staying put.
        player->curFrame(2);
        player->SetAtlasPostProc();
        EXPECT_EQ(player->curFrame(), c.frame) << c.stop;
        EXPECT_EQ(sprite->SpriteName(), "f" + std::to_string(c.frame)) << c.stop;
    }
}

TEST_F(FramePlayer, AnEffectPlaysItselfAndAOneShotEndsBackOnItsFirstFrame) {
    const auto atlas = MakeComponent<widgets::UIAtlas>();
    for (const char* name : {"e0", "e1", "e2"}) atlas->Records()->Add(New<widgets::SpriteRecord>(name, 0, 0, 1, 1));
    const auto object = MakeObject("effect");
    const auto effectSprite = object->AttachComponent<CSSprite>();
    effectSprite->Atlas(atlas);
    const auto effect = object->AttachComponent<CSEffectAnimation>();
    int finished = 0;
    effect->onFinish = [&] { ++finished; };
    effect->FPS = 5;
    world.Step(0.25);
    // The names come from the atlas records, so the atlas must be on the sprite before this call.
    effect->RefreshNames();
    effect->setLoop(false);
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        RunFrames();
        shown.push_back(effectSprite->SpriteName());
    }
    // Nothing calls UpdateFrame here; the component steps as the world runs. The fourth frame ends
    // the sequence, goes back to e0 and switches the effect off, so the fifth shows e0 again
    // without a second finish.
    EXPECT_THAT(shown, ElementsAre("e0", "e1", "e2", "e0", "e0"));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(effect->mActive);
}

// The name lists are fields that scripts may set to null: that is no names, where every step raised, and the next
// names written go into a new list.
TEST_F(FramePlayer, ANameListThatAScriptSetToNullHoldsNoNamesAndTheNextNamesTakeANewOne) {
    player->mCurrentNames = nullptr;
    player->mFrameRate = 0.2f;
    world.Step(0.25);
    EXPECT_NO_THROW({
        player->Play(true);
        Step(3);
        player->SetAtlasPostProc();
        player->setFirstName();
        player->Clear();
    });
    // Playing, stepping and clearing without names must not create a list on the way; only writing
    // new names does.
    EXPECT_FALSE(player->mCurrentNames);

    const auto atlas = MakeComponent<widgets::UIAtlas>();
    for (const char* name : {"e0", "e1"}) atlas->Records()->Add(New<widgets::SpriteRecord>(name, 0, 0, 1, 1));
    const auto object = MakeObject("effect");
    const auto effectSprite = object->AttachComponent<CSSprite>();
    effectSprite->Atlas(atlas);
    const auto effect = object->AttachComponent<CSEffectAnimation>();
    effect->FPS = 5;
    effect->setLoop(true);
    // The list is dropped before the component's first frame, so the two frames below run with no
    // names at all.
    effect->mCurrentNames = nullptr;
    EXPECT_NO_THROW(RunFrames(2));
    world.Step(0.25);
    ASSERT_NO_THROW(effect->RefreshNames());
    ASSERT_TRUE(effect->mCurrentNames);
    std::vector<std::string> shown;
    for (int i = 0; i < 2; ++i) {
        RunFrames();
        shown.push_back(effectSprite->SpriteName());
    }
    EXPECT_THAT(shown, ElementsAre("e0", "e1"));
}

TEST_F(FramePlayer, ASkillStageWaitsForItsStartOnGameTimeThenRunsItsStartCallbacksInPlaceOfSteps) {
    const auto stage = New<CSSkillAnimation>(MakeObject("stage"), nullptr);
    for (const char* name : {"s0", "s1", "s2"}) stage->FrameAni->mCurrentNames->Add(name);
    stage->SetCurrentNames(3);
    stage->SetFrameRate(0.01f);
    int finished = 0;
    stage->FrameAni->onFinish = [&] { ++finished; };
    const auto frameOf = [&] { return stage->FrameAni->curFrame(); };

    // With game time stopped, 40 frames use up none of the half second that the stage waits, which
    // shows that the delay does not go by frames or real time.
    engine::Time::Scale(0);
    RunFrames();
    stage->Play(0.5f);
    for (int i = 0; i < 40; ++i) {
        RunFrames();
        stage->Update();
    }
    EXPECT_EQ(frameOf(), 0);

    engine::Time::Scale(1);
    // 0.45 s is still short of the 0.5 s delay; the 0.1 s added below takes it past.
    RunFor(0.45);
    stage->Update();
    EXPECT_EQ(frameOf(), 0);
    RunFor(0.1);
    int starts = 0;
    // While a start handler is set, an update calls it and does not step. On its second run the
    // handler removes itself, so the sequence still stands on frame 0 after both updates and moves
    // from the next one.
    stage->FrameAni->onStart = [&] {
        if (++starts == 2) stage->FrameAni->onStart = nullptr;
    };
    stage->Update();
    stage->Update();
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(frameOf(), 0);
    // Two updates show frames 1 and 2; the third finds the end of the three names and finishes.
    for (int i = 0; i < 3; ++i) {
        RunFrames();
        stage->Update();
    }
    // A one-shot stage ends back on its first frame.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(frameOf(), 0);
    EXPECT_FALSE(stage->Run());
}

TEST_F(FramePlayer, AHandMadeCopyDrawsOnAChildOfItsObjectFromTheAtlasItIsGiven) {
    const auto object = MakeObject("copy");
    const auto copy = New<GhostObject>(object);
    const auto atlas = MakeObject("atlas")->AttachComponent<widgets::UIAtlas>();
    atlas->Records()->Add(New<widgets::SpriteRecord>("0", 0, 0, 8, 8));
    copy->SetAtlas(atlas, 2, 0);
    ASSERT_TRUE(copy->animation->getSprite());
    EXPECT_EQ(copy->animation->getSprite()->getAtlas(), atlas);
    // The drawing transform is a child, so the object handed in stays the root of the copy and can
    // be moved as a whole.
    EXPECT_EQ(copy->animation->SpriteUvGoTrans()->Parent(), object->GetTransform());
    EXPECT_EQ(copy->gameObject, object);
}

// A handler on a component that a script added to the shadow may drop the last reference to the part's animation as
// the shadow hides; the animation touches nothing of itself after the switch.
TEST_F(FramePlayer, APartsShadowSwitchesUnderAHandlerThatDropsTheAnimation) {
    Ref<CSSpriteAnimation> animation = New<CSSpriteAnimation>(MakeObject("part"), nullptr, true);
    const Weak<CSSpriteAnimation> held = animation;
    // The shadow object gets a reference of its own, because the test still reads it after the
    // animation that led to it is gone.
    const Ref<engine::SceneObject> shadow = animation->Shadow()->Owner();
    ASSERT_TRUE(shadow->ActiveSelf());
    // Hiding the shadow runs this handler inside ShowShadow and releases the only strong
    // reference, so the animation is destroyed while its own method is still on the stack.
    shadow->AttachComponent<Watcher>()->hidden = [&animation] { animation = nullptr; };
    animation->ShowShadow(false);
    EXPECT_FALSE(shadow->ActiveSelf());
    EXPECT_FALSE(held.Lock());
}

TEST(FrameTime, ComesFromTheFixedDurationWhenThereIsOneElseFromTheRate) {
    struct Case {
        int fps;
        float frameRate;
        float seconds;
    };
    // The first two results both come to eight frames: 8 / 10 is 0.8 s, and 8 * 0.05 is 0.4 s
    // although a rate of 10 is also set. With neither value the time is 0, with no division by a
    // zero rate.
    for (const Case& c : {Case{10, 0, 0.8f}, Case{10, 0.05f, 0.4f}, Case{0, 0, 0}}) {
        const auto player = New<CSSpriteFrame>();
        player->mFPS = c.fps;
        player->mFrameRate = c.frameRate;
        EXPECT_NEAR(player->EstimateTakeTime(), c.seconds, 1e-5) << c.fps << " " << c.frameRate;
    }
}

// Motion 3 gives End for both second arguments tried. For motion 6 the second argument chooses the
// rule.
TEST(StopFrames, TheDeadEndOnTheirLastFrameAndOthersPlayFromTheFirst) {
    EXPECT_EQ(CSSpriteAnimation::NormalStopFrame(3, 0), EActionStopFrameType::End);
    EXPECT_EQ(CSSpriteAnimation::NormalStopFrame(3, 4), EActionStopFrameType::End);
    EXPECT_EQ(CSSpriteAnimation::NormalStopFrame(6, 0), EActionStopFrameType::First);
    EXPECT_EQ(CSSpriteAnimation::NormalStopFrame(6, 4), EActionStopFrameType::Delay);
    EXPECT_EQ(CSSpriteAnimation::NormalStopFrame(6, 3), EActionStopFrameType::LastFrame);
}

}  // namespace
}  // namespace qv::test
