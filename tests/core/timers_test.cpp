/*
 * Drives the timers, the invoke component, the hosted routines and the two work queues with frames
 * of fixed length, and compares what ran in which frame. Callbacks append a letter and Play
 * appends a bar after each frame, so "A||B|" means A in the first frame and B in the third. Both
 * timers are updated by hand inside Play, after the world's own frame and the real-time one first.
 */
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/timers/cs_invoke.h"
#include "core/timers/cs_per_frame_deal.h"
#include "core/timers/cs_timer.h"
#include "core/timers/cs_wait_frame_deal.h"
#include "core/timers/routine_manager.h"
#include "core/timers/timer.h"
#include "engine/world/scenes.h"
#include "engine/world/time.h"
#include "support/allocations.h"
#include "support/process.h"
#include "support/world_fixture.h"

namespace qv {
namespace {

class Timers : public test::WorldFixture {
protected:
    // A frame lasts 0.2 seconds, so a delay of 0.5 is used up in the third frame, at 0.6.
    Timers() { world.Step(0.2); }

    /// Both timers are kept for the process, and a test may leave an entry that fails each time it fires.
    void TearDown() override {
        timer->Clear();
        real->Dispose();
        WorldFixture::TearDown();
    }

    /// A callback of any shape that notes its letter.
    auto Note(char letter, bool result = true) {
        // Captures the fixture, so a callback must not outlive it; the clearing in TearDown sees
        // to that for both timers.
        return [this, letter, result](const auto&...) {
            mCalls += letter;
            return result;
        };
    }

    /// What was noted, with a "|" after each frame.
    std::string Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            RunFrames();
            real->Update();
            timer->Update();
            mCalls += '|';
        }
        return std::exchange(mCalls, {});
    }

    const Ref<Timer> timer = Timer::Instance();
    const Ref<CSTimer> real = CSTimer::Instance();

private:
    std::string mCalls;
};

// R first fires at 0.6 and is armed afresh from there, so it is due at 1.1 and fires at 1.2, in
// the sixth frame; carrying the overshoot over would have aimed at 1.0. E resets itself at 0.2 by
// 0.7 and returns at 1.0. A call added with no delay during a tick waits for the next frame, hence
// N after each E. Adding the same schedule twice still fires it once.
TEST_F(Timers, AScheduleFiresWhenItsTimeIsUsedUpAndDropsTheOvershoot) {
    const auto once = timer->SetSchedule(0.5f, Note('O'));
    timer->SetSchedule(*once);
    timer->InvokeRepeating(0.5f, 0.5f, Note('R'));
    timer->Invoke(0.1f, Note('X'))->Cancel();
    timer->Invoke(0.1f, nullptr);
    int extensions = 1;
    timer->Invoke(0.1f, [&](const Ref<Schedule>& self) {
        Note('E')();
        if (extensions-- > 0) self->ResetTime(0.7f);
        timer->Invoke(0, Note('N'));
    });
    EXPECT_EQ(Play(9), "E|N|OR||E|RN|||R|");
}

// The second callback removes an entry before it, itself and one after it, yet B and C still get
// their turn. In the second frame Clear comes before C in the list, so C does not run again.
TEST_F(Timers, ACallbackThatRemovesSchedulesMakesTheTickSkipNoOther) {
    const auto first = timer->InvokeRepeating(0, 0.1f, Note('A'));
    Ref<Schedule> later;
    timer->Invoke(0, [&](const Ref<Schedule>& self) {
        for (const auto& schedule : {first, self, later}) timer->CancelInvoke(schedule);
    });
    timer->Invoke(0, Note('B'));
    later = timer->Invoke(0, Note('X'));
    timer->Invoke(0.3f, [&](const auto&) { timer->Clear(); });
    timer->InvokeRepeating(0, 0.1f, Note('C'));
    EXPECT_EQ(Play(3), "ABC|||");
    EXPECT_FALSE(timer->IsInvoking(later));
}

TEST_F(Timers, ACallbackThatRaisesIsRetiredOrRearmedAllTheSame) {
    const auto fail = [](const auto&) { throw Error("failed"); };
    timer->Invoke(0, fail);
    timer->InvokeRepeating(0, 0.5f, fail);
    timer->Invoke(0, Note('A'));
    EXPECT_EQ(Play(4), "A||||");
    EXPECT_EQ(log.TakeExceptions().size(), 3u);
}

TEST_F(Timers, RealTimeOneShotsRunInOrderOfExpiryWhicheverWereRemoved) {
    // The ids count on from one number for the whole process.
    if (!test::InAProcessOfItsOwn()) return;
    // Stops scaled time, which the real-time timer must not depend on.
    engine::Time::Scale(0);
    real->Invoke(NAN, Note('X'));
    std::mt19937 random(1);
    std::vector<float> ran, expected;
    std::vector<std::int64_t> unwanted;
    for (int i = 0; i < 500; ++i) {
        const float delay = static_cast<float>(random() % 1000) / 1000;
        const auto guid = real->Invoke(delay, [&, delay] { ran.push_back(delay); });
        if (i % 3 == 0) {
            unwanted.push_back(guid);
        } else {
            expected.push_back(delay);
        }
    }
    EXPECT_EQ(unwanted.front(), 3'892'859);
    // Every third entry is removed, and the first of them twice, which must do no harm. The delays
    // stay below one second, so five frames run all the others.
    for (const auto guid : unwanted) real->remove_timer(guid);
    real->remove_timer(unwanted.front());

    EXPECT_EQ(Play(5), "|||||");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ran, expected);
}

// Counts of 0 and 1 both mean one run, 2 means two, and -1 repeats until removed. Entries due at
// the same time run with the latest added first, hence "210".
TEST_F(Timers, ARealTimeEntryRepeatsAsOftenAsAsked) {
    real->InvokeRepeating(0, 0.4f, Note('0'), 0);
    real->InvokeRepeating(0, 0.4f, Note('1'), 1);
    real->InvokeRepeating(0, 0.4f, Note('2'), 2);
    const auto endless = real->InvokeRepeating(0.4f, 0.4f, Note('E'), -1);
    EXPECT_EQ(Play(6), "210|E|2|E||E|");
    real->remove_timer(endless);

    // With frames of 5 ms, a period of 1 ms still fires only in every second frame, so very short
    // periods are lengthened.
    world.Step(0.005);
    real->InvokeRepeating(0, 0.001f, Note('F'), -1);
    EXPECT_EQ(Play(4), "F||F||");
}

// Unlike Timer, this one runs a call added with no delay in the same tick. The remover was added
// last and so runs first, before X and Y.
TEST_F(Timers, RealTimeActionsMayChangeTheTimerDuringItsTick) {
    real->Invoke(0, [&] { real->Invoke(0, Note('A')); });
    const auto x = real->InvokeRepeating(0, 1, Note('X'));
    const auto y = real->InvokeRepeating(0, 1, Note('Y'));
    real->InvokeRepeating(0, 1, [&] {
        real->remove_timer(x);
        real->remove_timer(y);
    });
    EXPECT_EQ(Play(1), "A|");

    // A call that keeps adding itself must not hold the tick forever, and B must still get its
    // turn.
    Action again;
    again = [&] { real->Invoke(0, again); };
    again();
    real->InvokeRepeating(0, 1, Note('B'));
    EXPECT_EQ(Play(1), "B|");

    real->InvokeRepeating(0, 1, Note('X'));
    real->InvokeRepeating(0, 1, [&] { real->Dispose(); });
    EXPECT_EQ(Play(2), "||");
}

// The first round may allocate while the storage grows; the second must reuse it. Each round makes
// 101 calls, 202 in all.
TEST_F(Timers, AWarmRealTimeTimerAllocatesNothing) {
    int calls = 0;
    const Action action = [&] { ++calls; };
    const auto round = [&] {
        for (int i = 0; i < 100; ++i) real->Invoke(0, action);
        real->InvokeRepeating(0, 1, action, 1);
        real->Update();
    };
    round();
    const test::AllocationCounter allocations;
    round();
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(calls, 202);
}

TEST_F(Timers, APendingInvokeKeepsItsTimeAndRunsTheLastAction) {
    const auto invoke = MakeComponent<CSInvoke>();
    invoke->Invoke(0.4f, Note('X'));
    invoke->Invoke(5, Note('A'));
    invoke->InvokeRepeating(0.2f, 0.4f, Note('X'));
    invoke->InvokeRepeating(5, 5, Note('R'));
    EXPECT_EQ(Play(4), "R|A|R||");
    EXPECT_FALSE(invoke->isInvoke());

    invoke->StopInvokeRepeating();
    EXPECT_FALSE(invoke->isInvokeRepeating());
    invoke->Invoke(0.4f, Note('X'));
    engine::Destroy(invoke);
    EXPECT_EQ(Play(3), "|||");
}

// Takes the action by value, since a reference would dangle once the starting call has returned.
engine::Routine EveryFrame(Action action) {
    for (;;) {
        co_await engine::NextFrame{};
        action();
    }
}

TEST_F(Timers, HostedRoutinesOutliveScenesButNotTheirHost) {
    const auto a = RoutineManager::StartRoutine(EveryFrame(Note('A')));
    RoutineManager::DoRoutine(EveryFrame(Note('B')));
    engine::Scenes::Load("Other");
    EXPECT_EQ(Play(1), "AB|");
    RoutineManager::StopRoutine(a);
    EXPECT_EQ(Play(1), "B|");

    // B ends with its host. Stopping all without a host is harmless, and the next start makes a
    // new one.
    engine::DestroyImmediately(engine::SceneObject::Find("RoutineManager"));
    RoutineManager::StopAllRoutine();
    RoutineManager::DoRoutine(EveryFrame(Note('C')));
    EXPECT_EQ(Play(1), "C|");
}

// After the removal and the move of 77 to the front, the order is B, A, C. The 0.3 of the item
// added first governs them all, so one goes out every second frame, although the others asked for
// 9.
TEST_F(Timers, QueuedWorkGoesOutAtTheFirstItemsInterval) {
    const auto deal = MakeComponent<CSWaitFrameDeal>();
    const Value unwanted = New<Object>();
    deal->Add(1, Note('A', false), 0.3f);
    deal->Add(unwanted, Note('X'), 9);
    deal->Add(2, Note('B'), 9, {}, 77);
    deal->Insert(1, 3, Note('C'), 9);
    deal->Remove(unwanted);
    deal->InsertFront(77);
    EXPECT_EQ(Play(7), "|B||A||C||");

    // With isNeedReset set, a callback that gives false does not use up the interval, so B follows
    // A in the same frame.
    deal->isNeedReset = true;
    deal->Add(1, Note('A', false), 0.3f);
    deal->Add(2, Note('B'), 9);
    deal->Add(3, Note('C'), 9);
    EXPECT_EQ(Play(4), "|AB||C|");
}

TEST_F(Timers, QueuedObjectsGoOutAFixedNumberToAFrame) {
    const auto deal = MakeComponent<CSPerFrameDeal>();
    deal->perFrameCount = 2;
    deal->action = [&](const Value& digit) { Note(digit.ToString()[0])(); };
    for (int i = 1; i <= 5; ++i) deal->Add(i);
    EXPECT_EQ(Play(4), "12|34|5||");
}

}  // namespace
}  // namespace qv
