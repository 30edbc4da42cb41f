/*
 * Drives a state machine through updates, direct switches and timed switches, and checks the order
 * in which its behaviours' callbacks run. The number that a behaviour's update returns picks what
 * runs next: its own type stays, another registered type switches, and an unknown one leads back
 * to the default. The fixture's callbacks write to `calls` and read their results from `next`, so
 * a test steers the machine by editing `next` between updates. A separate test checks how the
 * control and colour bits of an avatar's state combine.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "avatar/state/avatar_state.h"
#include "avatar/state/fsm_state.h"
#include "core/cs_misc.h"
#include "scene/sprite/cs_share_material.h"
#include "support/world_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

/// A machine of behaviours 1 and 2 that write down what happens to them. Each update gives `next[type]`.
class BehaviourMachine : public WorldFixture {
protected:
    BehaviourMachine() {
        for (int type : {1, 2}) {
            const auto behaviour = New<BehaviorState>(
                type, [this, type](const Ref<BehaviorState>& last) { Note("start", type, last); },
                [this](int own) {
                    calls.push_back("update " + std::to_string(own));
                    return next[own];
                },
                [this, type](const Ref<BehaviorState>& following) { Note("end", type, following); });
            fsm->InitialAddBehavior(behaviour);
            // Registered a second time on purpose: the machine must still count two behaviours,
            // not four.
            fsm->InitialAddBehavior(behaviour);
        }
        fsm->Start(1);
    }

    // Writes 0 when there is no other behaviour, so "start 1 (0)" is the very first start, and
    // "end 1 (2)" means that 1 ends for 2.
    void Note(const char* what, int type, const Ref<BehaviorState>& other) {
        calls.push_back(fmt::format("{} {} ({})", what, type, other ? other->Behavior() : 0));
    }

    Ref<FSMState> fsm = New<FSMState>();
    // By default each behaviour returns its own type, which keeps the machine where it is.
    std::map<int, int> next{{1, 1}, {2, 2}};
    std::vector<std::string> calls;
};

TEST_F(BehaviourMachine, TheDefaultStartsOnTheFirstUpdateAndRunsFromTheSecond) {
    EXPECT_EQ(fsm->Behaviors()->Count(), 2);
    fsm->UpdateBehaviors();
    fsm->UpdateBehaviors();
    EXPECT_THAT(calls, ElementsAre("start 1 (0)", "update 1"));
}

TEST_F(BehaviourMachine, ASwitchEndsTheOldOneBeforeStartingTheNewAndEachIsToldOfTheOther) {
    fsm->UpdateBehaviors();
    next[1] = 2;
    // One update does the whole switch: "update 1", "end 1 (2)", "start 2 (1)". The new behaviour
    // gets its own first update in the next call, where -1 sends the machine back to the default
    // 1.
    fsm->UpdateBehaviors();
    next[2] = -1;
    fsm->UpdateBehaviors();
    EXPECT_THAT(calls, ElementsAre("start 1 (0)", "update 1", "end 1 (2)", "start 2 (1)", "update 2", "end 2 (1)",
                                   "start 1 (2)"));

    calls.clear();
    fsm->Switch2(1, false);
    fsm->Switch2(1, true);
    fsm->Switch2(7, false);
    // Three requests leave a single pair, in which behaviour 1 is both the old and the new one.
    EXPECT_THAT(calls, ElementsAre("end 1 (1)", "start 1 (1)"));
}

TEST_F(BehaviourMachine, AnUnknownResultFallsBackToTheDefault) {
    fsm->UpdateBehaviors();
    fsm->Switch2(2, true);
    next[2] = 9;
    calls.clear();
    fsm->UpdateBehaviors();
    EXPECT_THAT(calls, ElementsAre("update 2", "end 2 (1)", "start 1 (2)"));
}

TEST_F(BehaviourMachine, TheFirstTimedSwitchStandsUnlessItMayBeReplaced) {
    fsm->UpdateBehaviors();
    fsm->SetWait(2, 2.0f, true);
    // Ignored, as a switch is already waiting. At 1.5 s the machine is still in 1 although this
    // second time has passed; at 2.1 s the first switch to 2 takes effect.
    fsm->SetWait(1, 1.0f, true);
    RunFor(1.5);
    fsm->UpdateBehaviors();
    EXPECT_EQ(fsm->mCurrentBehaivor->Behavior(), 1);
    RunFor(0.6);
    fsm->UpdateBehaviors();
    EXPECT_EQ(fsm->mCurrentBehaivor->Behavior(), 2);

    fsm->SetWait(1, 2.0f, true);
    // With false the waiting switch is replaced: 0.6 s later the machine is in 1, well before the
    // 2 s first asked for.
    fsm->SetWait(1, 0.5f, false);
    RunFor(0.6);
    fsm->UpdateBehaviors();
    EXPECT_EQ(fsm->mCurrentBehaivor->Behavior(), 1);
    EXPECT_FALSE(fsm->mIsWaitToState);
}

TEST(AvatarStates, RedWinsOverGreenAndGreyAndParalysisSetsThreeBits) {
    const auto state = New<AvatarState>();
    state->SetMaBi(AvatarState::MA_BI, true);
    EXPECT_TRUE(state->IsState(AvatarState::MA_BI));
    EXPECT_TRUE(state->IsControl());
    EXPECT_TRUE(state->IsColor());
    EXPECT_EQ(state->GetShaderMatType(0), EShareMatType::ColorSet_Grey);
    EXPECT_EQ(state->GetColor(), CSMisc::ColorGrey);

    state->SetColor(AvatarState::COLOR_RED, true);
    // Paralysis is still on and would give grey, so this checks that red takes precedence.
    EXPECT_EQ(state->GetShaderMatType(0), EShareMatType::ColorSet_Red);
    EXPECT_EQ(state->GetShaderMatTypeTransparent(1), EShareMatType::ColorSet_Red_Transparent);
    EXPECT_EQ(state->GetColor(), CSMisc::ColorRed);

    state->SetMaBi(AvatarState::MA_BI, false);
    state->SetColor(AvatarState::COLOR_RED, false);
    EXPECT_FALSE(state->IsControl());
    EXPECT_FALSE(state->IsColor());
    // With no colour left, the material type passed in comes back unchanged.
    EXPECT_EQ(state->GetShaderMatType(4), 4);

    // Bit 31 makes the set negative, which never counts as set.
    state->SetControl(31, true);
    EXPECT_FALSE(state->IsControl());
    EXPECT_FALSE(state->IsControlState(31));
    state->SetControl(AvatarState::DEAD, true);
    // Bit 31 is still set here, yet the query for this one state finds it.
    EXPECT_TRUE(state->IsControlState(AvatarState::DEAD));
}

}  // namespace
}  // namespace qv::test
