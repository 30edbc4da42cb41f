/*
 * Runs coroutines and delayed calls on a component and checks in which frame, and in what order,
 * each goes on. The world is stepped by 0.1 s a frame, so a wait's length turns directly into a
 * frame number, and notes read "name@frame". A routine begins inside StartRoutine, before any
 * frame, which is why some notes carry frame 0. A nested Routine does not begin until it is
 * awaited.
 */
#include "base/scope_exit.h"
#include "engine/world/time.h"
#include "probe.h"

namespace qv::test {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

struct Gate final : Waitable {
    // A broken gate throws while the world polls it, so the error arises outside the routine's own
    // code.
    bool IsDone() const override { return broken ? throw Error("broken gate") : open; }

    bool open = false;
    bool broken = false;
};

class Routines : public WorldFixture {
protected:
    Routines() { world.Step(0.1); }

    /// Notes "name@frame".
    void Note(const std::string& name) { journal->Add(name + "@" + std::to_string(Time::FrameCount())); }

    // Takes its arguments by value because the coroutine outlives the call: after the first wait,
    // references to the caller's temporaries would dangle.
    template <class Awaited>
    Routine NoteAfter(std::string name, Awaited awaited) {
        co_await std::move(awaited);
        Note(name);
    }

    // The guard notes "unwound" whenever the coroutine's frame goes, whether it ran to its end or
    // was dropped at a wait. "went on" without "finished" thus shows that it was ended at the
    // second wait. The guard holds its own reference to the journal.
    Routine Do(Action action) {
        const ScopeExit unwound([journal = journal] { journal->Add("unwound"); });
        co_await NextFrame{};
        action();
        Note("went on");
        co_await NextFrame{};
        Note("finished");
    }

    const Ref<Journal> journal = New<Journal>();
    const Ref<Component> host = MakeComponent<Component>();
};

TEST_F(Routines, EachWaitEndsInItsFrame) {
    Time::Scale(0.5f);
    const auto gate = New<Gate>();
    host->StartRoutine(NoteAfter("end", EndOfFrame{}));
    host->StartRoutine(NoteAfter("frame", NextFrame{}));
    host->StartRoutine(NoteAfter("real", RealSeconds{0.3f}));
    host->StartRoutine(NoteAfter("scaled", Seconds{0.3f}));
    host->StartRoutine(NoteAfter("gate", gate));
    RunFrames(7);
    gate->open = true;
    RunFrames();
    // At half speed a frame adds 0.05 s of scaled time, so 0.3 s takes 6 frames, against 3 in real
    // time. The gate opens after frame 7 and is seen in frame 8. "frame" precedes "end" although
    // it was started second, as the end of the frame is a later pass.
    EXPECT_EQ(journal->Take(), "frame@1 end@1 real@3 scaled@6 gate@8");
}

TEST_F(Routines, WhatScriptsYieldWaitsLikewise) {
    Time::Scale(0.5f);
    const std::pair<const char*, Ref<Object>> yielded[] = {
        {"end", Wait::EndOfFrame()}, {"frame", Wait::NextFrame()},    {"null", nullptr},
        {"other", New<Object>()},    {"scaled", Wait::Seconds(0.2f)}, {"real", Wait::RealSeconds(0.2f)}};
    for (const auto& [name, object] : yielded) host->StartRoutine(NoteAfter(name, object));
    RunFrames(5);
    // A null or an object that is no wait counts as a wait for the next frame. 0.2 s is 2 frames
    // of real time and 4 of scaled time.
    EXPECT_EQ(journal->Take(), "frame@1 null@1 other@1 end@1 real@2 scaled@4");
}

// The input handler runs inside frame 1, so the zero wait starts there and still ends only in
// frame 2. Likewise the second EndOfFrame starts during the end pass of frame 1 and must not be
// satisfied by that same pass.
TEST_F(Routines, NoWaitEndsInThePassInWhichItBegan) {
    world.onInput += [&] {
        if (Time::FrameCount() > 1) return;
        host->StartRoutine(NoteAfter("zero", Seconds{0}));
        host->StartRoutine([](Routine first, Routine second) -> Routine {
            co_await std::move(first);
            co_await std::move(second);
        }(NoteAfter("end", EndOfFrame{}), NoteAfter("end", EndOfFrame{})));
    };
    RunFrames(3);
    EXPECT_EQ(journal->Take(), "end@1 zero@2 end@2");
}

TEST_F(Routines, NestedOnesBeginAtOnceAndHandBackWithoutDelay) {
    const auto instant = []() -> Routine { co_return; };
    // Nothing in this chain has to wait, so it runs through within StartRoutine and the handle
    // returned is already done.
    EXPECT_TRUE(host->StartRoutine(NoteAfter("outer", NoteAfter("inner", instant())))->IsDone());
    host->StartRoutine(NoteAfter("outer", NoteAfter("inner", Seconds{0.2f})));
    RunFrames(3);
    EXPECT_EQ(journal->Take(), "inner@0 outer@0 inner@2 outer@2");
}

// The awaited routine is started after the one awaiting it. Even so the waiting one goes on in
// frame 2, where the other ends, and not a frame later.
TEST_F(Routines, OneThatAwaitsALaterOneGoesOnInTheSameFrame) {
    const auto startAndAwait = [](Ref<Component> on, Routine other) -> Routine {
        co_await on->StartRoutine(std::move(other));
    };
    host->StartRoutine(NoteAfter("first", startAndAwait(host, NoteAfter("second", Seconds{0.2f}))));
    RunFrames(3);
    EXPECT_EQ(journal->Take(), "second@2 first@2");
}

TEST_F(Routines, StoppedFromInsideRunOnToTheNextWait) {
    Ref<RunningRoutine> running;
    // The second way also lets go of the test's handle while the routine is still running.
    // Destroying the owner has to stay last, since the host can start nothing afterwards.
    const Action ways[] = {[&] { running->Stop(); }, [&] { running.Get()->Stop(), running = nullptr; },
                           [&] { host->StopAllRoutines(); }, [&] { DestroyImmediately(host->Owner()); }};
    for (const Action& stop : ways) {
        running = host->StartRoutine(NoteAfter("outer", Do(stop)));
        RunFrames(3);
        // Frame numbers run on through the loop, hence the pattern. "outer" is missing because
        // stopping the outer routine ends the nested one with it.
        EXPECT_THAT(journal->Take(), testing::MatchesRegex("went on@[0-9]+ unwound"));
    }
}

TEST_F(Routines, SurviveDisablingButEndWithDeactivation) {
    const auto running = host->StartRoutine(Do([] {}));
    host->Enabled(false);
    RunFrames();
    host->Owner()->SetActive(false);
    EXPECT_TRUE(running->IsDone());
    EXPECT_FALSE(host->StartRoutine(Do([] {})));
    host->Owner()->SetActive(true);
    RunFrames(2);
    // "unwound" stands here once only: the routine refused on the inactive object never began, so
    // it made no guard. Activating the object again does not revive the first one.
    EXPECT_EQ(journal->Take(), "went on@1 unwound");
    EXPECT_THAT(log.Messages(LogType::Error), ElementsAre(HasSubstr("not active")));
}

// The routines handed to StopRoutine are never run; they only carry the source to look for. A null
// source matches nothing, so "kept" goes on although its own source is null too.
TEST_F(Routines, CanBeStoppedByTheirSource) {
    const auto from = [&](const char* name, const Ref<Object>& source) {
        Routine routine = NoteAfter(name, NextFrame{});
        routine.Source(source);
        return routine;
    };
    const auto iterator = New<Object>();
    host->StartRoutine(from("stopped", iterator));
    host->StartRoutine(from("kept", nullptr));
    host->StopRoutine(from("", iterator));
    host->StopRoutine(from("", nullptr));
    RunFrames();
    EXPECT_EQ(journal->Take(), "kept@1");
}

TEST_F(Routines, AnErrorEndsTheWholeRoutineAndNoOther) {
    const auto gate = New<Gate>();
    gate->broken = true;
    host->StartRoutine(NoteAfter("outer", Do([] { throw Error("broken step"); })));
    host->StartRoutine(NoteAfter("gate", gate));
    host->StartRoutine(NoteAfter("other", NextFrame{}));
    RunFrames(3);
    // The error leaves the nested routine and ends the outer one too, so "outer" is never noted.
    EXPECT_EQ(journal->Take(), "unwound other@1");
    EXPECT_THAT(log.TakeExceptions(), ElementsAre(HasSubstr("broken step"), HasSubstr("broken gate")));
}

Routine Recurse(int levels) {
    if (levels > 0) co_await Recurse(levels - 1);
}

// Each level awaits the next within the same start, so the nesting has to be cut off before the
// native stack runs out.
TEST_F(Routines, RunawayNestingIsAnError) {
    EXPECT_TRUE(host->StartRoutine(Recurse(1'000'000))->IsDone());
    EXPECT_THAT(log.TakeExceptions(), ElementsAre(HasSubstr("StackOverflowError")));
}

TEST_F(Routines, OfAMethodHoldTheirObject) {
    struct Plain final : Object {
        Routine Run(int frames) {
            while (frames-- > 0) co_await NextFrame{};
        }
    };
    Weak<Plain> watched;
    {
        const auto plain = New<Plain>();
        watched = plain;
        // Once this block ends, only the routine keeps the object alive. Run(2) waits in frames 1
        // and 2, then finishes in frame 2 and lets go of it.
        host->StartRoutine(plain->Run(2));
    }
    RunFrames();
    EXPECT_TRUE(watched);
    RunFrames();
    EXPECT_FALSE(watched);
}

using DelayedCalls = Routines;

TEST_F(DelayedCalls, FireOnInactiveObjectsUntilCancelledByName) {
    host->Owner()->SetActive(false);
    // A call that fires once no longer counts as pending while its own action runs.
    host->CallAfter("once", 0.3f, [&] { Note(host->IsCallPending("once") ? "still pending" : "once"); });
    host->CallRepeatedly("again", 0.1f, 0.25f, [&] { Note("again"); });
    host->CallAfter("never", 0.1f, [&] { Note("never"); });
    host->CancelCalls("never");
    RunFrames(7);
    // The repeats fall due at 0.1, 0.35 and 0.6 s, which are frames 1, 4 and 6. Each is counted
    // from the previous due time; counted from the firing at 0.4 s, the third would come in frame
    // 7.
    EXPECT_EQ(journal->Take(), "again@1 once@3 again@4 again@6");

    EXPECT_TRUE(host->IsCallPending("again"));
    DestroyImmediately(host);
    RunFrames(5);
    EXPECT_EQ(journal->Take(), "");
}

TEST_F(DelayedCalls, RepeatAfterAnErrorAndDoNotBurstAfterALongFrame) {
    host->CallRepeatedly("tick", 0, 0.3f, [&] {
        Note("tick");
        throw Error("broken");
    });
    world.Step(5);
    RunFrames();
    world.Step(0.1);
    RunFrames(4);
    // Frame 1 ends at 5 s, with many intervals of 0.3 s gone by, yet it ticks once. The next tick
    // is due at 5.3 s, which is frame 4. The error thrown each time does not cancel the
    // repetition.
    EXPECT_EQ(journal->Take(), "tick@1 tick@4");
    EXPECT_EQ(log.TakeExceptions().size(), 2u);
}

// With no action given, the call goes through ReceiveMessage, which reaches the probe although it
// is disabled. The name it refuses ends in a warning instead.
TEST_F(DelayedCalls, WithoutAnActionSendTheirNameAsAMessage) {
    const auto probe = MakeObject("a")->AttachComponent<Probe>(journal, Probe::Reactions{});
    probe->Enabled(false);
    probe->CallAfter("ring", 0);
    probe->CallAfter("unknown", 0);
    journal->Take();
    RunFrames();
    EXPECT_EQ(journal->Take(), "a.ring");
    EXPECT_THAT(log.Messages(LogType::Warning), ElementsAre(HasSubstr("no method unknown")));
}

}  // namespace
}  // namespace qv::test
