/*
 * Drives scale and move steps by hand, one Update per simulated frame, and checks the values they
 * pass through, the transform they write and the moment they end. Init sets the ends, duration,
 * delay and end callback against a given game time; each Update then moves by a fixed share, so
 * the number of updates counts and not the time between them. The last test runs the same steps
 * through a sprite effect that the world updates itself.
 */
#include "avatar/effects/tween_action.h"

#include <cmath>

#include "avatar/effects/cs_sprite_effect.h"
#include "engine/world/time.h"
#include "engine/world/transform.h"
#include "scene/sprite/cs_sprite.h"
#include "support/world_fixture.h"

namespace qv {
namespace {

class TweenActionTest : public test::WorldFixture {
protected:
    /// Updates the step at game time `now` until it ends, and gives the values and how many updates that took.
    std::vector<float> RunOut(TweenAction& action, float now, int limit = 100) {
        std::vector<float> values;
        // The limit stops the loop for steps that never clear mIsPlay, such as those with equal
        // ends.
        while (action.mIsPlay && static_cast<int>(values.size()) < limit) {
            action.Update(now);
            values.push_back(action.mToValue);
        }
        return values;
    }

    Ref<engine::Transform> target = MakeObject("target")->GetTransform();
};

TEST_F(TweenActionTest, AStepRunsByAFixedAmountPerUpdateAndEndsExactlyAtItsEnd) {
    struct Case {
        ActionParam param;
        std::vector<float> values;
    };
    // A duration becomes updates at 60 a second: 0.1 s is 6, so 0.4 to 1.9 goes in sixths of 1.5,
    // which is 0.25 each.
    const Case cases[] = {
        {{0.4f, 1.9f, 0.1f, 0}, {0.65f, 0.9f, 1.15f, 1.4f, 1.65f, 1.9f}},
        // The third addition falls a hair short in floats; the fourth overshoots and is held at the end.
        {{1, 0.1f, 0.05f, 0}, {0.7f, 0.4f, 0.1f, 0.1f}},
        // No time at all: straight to the end.
        {{2, 5, 0, 0}, {5}},
    };
    for (const Case& c : cases) {
        ScaleTweenAction action;
        action.SetTrans(target);
        int ends = 0;
        action.Init(c.param, 0, [&] { ++ends; });
        const std::vector<float> values = RunOut(action, 0);
        ASSERT_EQ(values.size(), c.values.size()) << c.param.from;
        for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], c.values[i], 1e-5f) << i;
        EXPECT_EQ(values.back(), c.param.to);
        EXPECT_EQ(target->LocalScale(), engine::Vector3(c.param.to));
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(TweenActionTest, AStepWaitsOnGameTimeAndHoldsItsTargetAtTheStart) {
    ScaleTweenAction action;
    action.SetTrans(target);
    // Begun at 10 with a delay of 0.9, the step may first move at 10.9, so the update at 10.85
    // only writes the start value.
    action.Init({1, 0.1f, 0.05f, 0.9f}, 10, nullptr);
    action.Update(10.85f);
    EXPECT_EQ(action.mToValue, 1);
    EXPECT_EQ(target->LocalScale(), engine::Vector3(1));
    EXPECT_EQ(RunOut(action, 10.9f).size(), 4u);
    EXPECT_EQ(action.mToValue, 0.1f);
}

TEST_F(TweenActionTest, EqualEndsHoldStillAndNeverEnd) {
    for (const float costTime : {0.5f, 0.0f}) {
        ScaleTweenAction action;
        action.SetTrans(target);
        bool ended = false;
        action.Init({2, 2, costTime, 0}, 0, [&] { ended = true; });
        // 100 is RunOut's own limit, which shows that the step was still playing when the loop
        // gave up.
        EXPECT_EQ(RunOut(action, 0).size(), 100u);
        EXPECT_FALSE(ended);
        EXPECT_EQ(target->LocalScale(), engine::Vector3(2)) << costTime;
    }
}

TEST_F(TweenActionTest, AnEndingStepMayStartTheNextOneOnItself) {
    ScaleTweenAction action;
    action.SetTrans(target);
    std::vector<float> starts;
    Action next = [&] {
        // The first two ends start the step again from where it stands, 2 to 4 and then 4 to 8;
        // the third only records 8. Init runs inside the end callback, so ending must not switch
        // off the step just begun.
        if (starts.size() < 2) action.Init({action.mToValue, action.mToValue * 2, 0, 0}, 0, next);
        starts.push_back(action.mToValue);
    };
    action.Init({1, 2, 0, 0}, 0, next);
    RunOut(action, 0);
    EXPECT_EQ(starts, (std::vector<float>{2, 4, 8}));
    EXPECT_EQ(target->LocalScale(), engine::Vector3(8));
}

TEST_F(TweenActionTest, AMoveRunsForTheStepsUpdatesAlongTheTargetsOwnAxes) {
    target->LocalEulerAngles({0, 0, 90});
    PositionTweenAction action;
    action.SetTrans(target, {10, 0, 0});
    action.Init({0, 96, 0.1f, 0}, 0, nullptr);  // Six updates of 16.
    for (int i = 0; i < 10; ++i) {
        RunFrames();
        action.Update(engine::Time::Now());
    }
    EXPECT_NEAR(target->LocalPosition().x, 0, 1e-4f);
    // The speed of 10 a second covers 10 * kStep per update. Only six of the ten updates move, and
    // the quarter turn about z points the target's own x axis along its parent's y.
    EXPECT_NEAR(target->LocalPosition().y, 10 * 6 * kStep, 1e-4f);

    action.Clear();
    EXPECT_EQ(action.mVec3Move, engine::Vector3(1));
    EXPECT_FALSE(action.mTraget);
}

TEST_F(TweenActionTest, ASpriteEffectPopsAndFadesItsSpriteByTheSharedSteps) {
    const auto sprite = MakeComponent<CSSprite>();
    const auto effect = sprite->Owner()->AttachComponent<CSSpriteEffect>();
    effect->Init(sprite);
    EXPECT_EQ(sprite->GetTransform()->LocalScale(), engine::Vector3(1)) << "scale steps wait for the first update";
    EXPECT_EQ(sprite->LastShaderColor(), engine::Color(1, 1, 1, 1));

    RunFrames();
    // The first update adds 0.25 to the start of 0.4.
    EXPECT_NEAR(sprite->GetTransform()->LocalScale().x, 0.65f, 1e-5f);
    RunFrames(12);  // 6 updates up to 1.9, then down to 1 in 5.
    EXPECT_NEAR(sprite->GetTransform()->LocalScale().x, 1, 1e-5f);
    EXPECT_EQ(sprite->LastShaderColor().a, 1);

    RunFor(1.2);  // The fade: to 0.1 from 0.9 s on, then from 0.2 to nothing, where it stops touching the sprite.
    EXPECT_LE(sprite->LastShaderColor().a, 0.001f);
}

}  // namespace
}  // namespace qv
