/*
 * Drives whole worlds and compares the journal with the exact order in which things happen: the
 * passes of a frame, the clocks, destruction, shutdown, scene changes and background jobs. Time,
 * Application, Scenes and Census are static and serve the one world that exists, so a test changes
 * them directly and then runs frames. Setup leaves notes of its own; NextFrameNotes discards them,
 * and tests that read the journal directly empty it first where they need to.
 */
#include <atomic>
#include <thread>

#include "engine/world/application.h"
#include "engine/world/background.h"
#include "engine/world/scenes.h"
#include "engine/world/time.h"
#include "probe.h"

namespace qv::test {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Stands for something that belongs to no scene. The array gives it a size that MemoryBytes can be
// checked against, and the journal shows when it is dismantled.
struct Asset final : EngineObject {
    Asset(std::string_view name, Ref<Journal> journal) : EngineObject(name), journal(std::move(journal)) {}
    ObjectKind CensusKind() const override { return ObjectKind::Texture; }
    void Dismantle() override { journal->Add(Name() + ".dismantled"); }

    Ref<Journal> journal;
    char pixels[1000] = {};
};

using Frames = ProbeFixture;

TEST_F(Frames, RunTheirStepsInOrder) {
    const auto note = [&](const char* word) { return [this, word] { journal->Add(word); }; };
    const auto probe = Attach(MakeObject("a"));
    RunFrames();

    world.onInput += [] { throw Error("broken handler"); };
    world.onInput += note("input");
    world.onPoll += note("poll");
    world.onDraw += note("draw");
    world.onGui += [&] { world.NotifyGui(note("closed")); };
    world.onFrameEnd += note("shown");
    RunInBackground([] {}, note("completion"));
    // Already created and switched on here, but "started" waits for the next frame. Disabling
    // itself at that point gives "b.off" and keeps b out of the rest of that frame.
    Attach(MakeObject("b"), {{"started", [](Probe& self) { self.Enabled(false); }}});
    probe->CallAfter("call", 0);
    // The probe comes in as a parameter and not as a capture: the lambda is a temporary, and its
    // captures would be gone when the coroutine goes on.
    probe->StartRoutine([](Probe& self) -> Routine {
        co_await NextFrame{};
        self.Note("routine");
        co_await EndOfFrame{};
        self.Note("end");
    }(*probe));
    // Destruction is put off to the end of the frame, so the probe still takes part in every pass,
    // and its routine still gets past EndOfFrame.
    Destroy(probe);

    // Long enough for two fixed steps, where the fixture's usual step gives none.
    world.Step(0.04);
    EXPECT_EQ(NextFrameNotes(),
              "input completion poll a.fixed a.fixed b.started b.off a.frame a.routine a.call a.late draw a.gui closed "
              "a.end a.off a.destroyed shown");
    EXPECT_THAT(log.TakeExceptions(), ElementsAre(HasSubstr("broken handler")));
}

// After a step of 3.5 s, one of 1 s at half speed adds 0.5 to scaled time, making 4, and 1 to
// unscaled and real time, making 4.5. A negative scale holds scaled time still instead of turning
// it back.
TEST_F(Frames, TheDrivenClockAdvancesByExactlyItsStep) {
    world.Step(3.5);
    RunFrames();
    EXPECT_EQ(Time::Delta(), 3.5f);

    Time::Scale(0.5f);
    world.Step(1);
    RunFrames();
    EXPECT_EQ(Time::FrameCount(), 2);
    EXPECT_THAT((std::vector{Time::Now(), Time::Delta(), Time::UnscaledNow(), Time::UnscaledDelta(), Time::RealNow()}),
                ElementsAre(4, 0.5f, 4.5f, 1, 4.5f));

    Time::Scale(-1);
    RunFrames();
    EXPECT_EQ(Time::Now(), 4);
    EXPECT_THROW(world.Step(-1), ArgumentOutOfRangeError);
}

TEST_F(Frames, TheWallClockGoesOnFromTheDrivenOneAndIsPaced) {
    world.Step(1000);
    RunFrames();
    world.Step(std::nullopt);
    Application::TargetFrameRate(200);
    for (int i = 0; i < 5; ++i) {
        world.WaitForNextFrame();
        world.RunFrame();
    }
    // At 200 frames a second a frame takes 5 ms. Five frames have at least four full gaps between
    // them, 20 ms, less 1 ms of tolerance. The clock starts from the 1000 s already driven.
    EXPECT_GE(Time::Now(), 1000.019f);
    EXPECT_LT(Time::Now(), 1500);
}

TEST_F(Frames, DelayedDestructionCountsScaledTime) {
    world.Step(0.1);
    Time::Scale(0.5f);
    const auto asset = New<Asset>("sky", journal);
    Destroy(asset, 0.2f);
    // The earlier request wins: at 0.05 s of scaled time a frame, 0.2 s is up in frame 4. The
    // later one then finds the asset destroyed and must not dismantle it twice.
    Destroy(asset, 0.25f);
    RunFrames(3);
    EXPECT_TRUE(asset);
    EXPECT_EQ(NextFrameNotes(), "sky.dismantled");
    // The reference is still held, but it tests false once its object is destroyed.
    EXPECT_FALSE(asset);
    EXPECT_EQ(NextFrameNotes(), "");
}

using Worlds = ProbeFixture;

TEST_F(Worlds, TheCensusListsWhatIsAlive) {
    const auto first = New<Asset>("first", journal);
    const auto destroyed = New<Asset>("destroyed", journal);
    // No one keeps this reference, so the asset is gone at the end of the statement. The destroyed
    // one is left out of the census even though it is still referenced.
    New<Asset>("released", journal);
    const auto last = New<Asset>("last", journal);
    DestroyImmediately(destroyed);
    MakeObject("hero")->SetActive(false);

    EXPECT_THAT(Census::OfKind(ObjectKind::Texture), ElementsAre(first, last));
    EXPECT_EQ(Census::OfKind(ObjectKind::Component).at(0)->ToString(), "hero (Engine.Transform)");
    EXPECT_GE(first->MemoryBytes(), 1000);
    EXPECT_NE(first->InstanceId(), last->InstanceId());
}

TEST_F(Worlds, NoticesReachActiveObjectsAndListeners) {
    Attach(MakeObject("a"))->Enabled(false);
    Attach(MakeObject("inactive"))->Owner()->SetActive(false);
    Application::onLowMemory += [&] { journal->Add("listener"); };
    journal->Take();

    // Only a change is passed on, so the second true brings no further notice. A disabled
    // component still hears it; one on an inactive object does not.
    for (const bool paused : {true, true, false}) Application::NotifyPauseChanged(paused);
    Application::NotifyLowMemory();
    EXPECT_EQ(journal->Take(), "a.paused a.resumed a.low listener");
}

TEST_F(Worlds, ShutdownDestroysEverythingWithAssetsLast) {
    Attach(MakeObject("kept"))->Owner()->KeepAcrossScenes();
    Attach(MakeObject("a"));
    const auto asset = New<Asset>("sky", journal);
    journal->Take();

    world.Shutdown();
    // All components hear of the quitting before the first is destroyed. The current scene goes
    // ahead of the persistent one, which is why "a" precedes "kept" although it was made later.
    EXPECT_EQ(journal->Take(), "a.quitting kept.quitting a.off a.destroyed kept.off kept.destroyed sky.dismantled");
    EXPECT_THAT(Census::All(), IsEmpty());
}

// Each destroyed Phoenix makes another, so a shutdown that went on until nothing was left would
// never end. Objects need a world, and a second world beside a living one is refused. Time is 1 in
// both rounds because each world starts its clock anew.
TEST(WorldLifetime, EndsEvenIfComponentsKeepMakingOthersAndANewWorldStartsAfresh) {
    struct Phoenix final : Component {
        void OnDestroyed() override { New<SceneObject>("ashes")->AttachComponent<Phoenix>(); }
    };
    EXPECT_THROW(New<SceneObject>("too early"), InvalidOperationError);
    for (int round = 0; round < 2; ++round) {
        World world({.step = 1});
        EXPECT_THROW(World(), InvalidOperationError);
        EXPECT_FALSE(Application::IsQuitting());
        New<SceneObject>("bird")->AttachComponent<Phoenix>();
        world.RunFrame();
        EXPECT_EQ(Time::Now(), 1);
    }
    EXPECT_THAT(Census::All(), IsEmpty());
}

class SceneLoads : public ProbeFixture {
protected:
    SceneLoads() {
        world.findScene = [this](std::string_view name) -> Action {
            if (name == "Missing") return nullptr;
            // Copies the name, since the view may not outlive the call while the action can run in
            // a later frame. The probe is disabled at once, so a loaded scene shows as "created",
            // "on" and "off".
            return [this, name = std::string(name)] { Attach(MakeObject(name))->Enabled(false); };
        };
        Scenes::Load("First");
    }
};

TEST_F(SceneLoads, ReplaceAllButPersistentObjectsOnceActivationIsAllowed) {
    const auto kept = MakeObject("kept");
    const auto child = MakeObject("child", kept);
    kept->KeepAcrossScenes();
    // Having become persistent along with its parent, the child stays so as a root of its own.
    child->GetTransform()->Parent(nullptr);
    const auto lodger = MakeObject("lodger", SceneObject::Find("First"));
    // Asked of an object below a parent this has no effect: lodger goes down with "First".
    lodger->KeepAcrossScenes();

    const auto load = Scenes::LoadAsync("Main");
    load->AllowActivation(false);
    EXPECT_EQ(NextFrameNotes(), "");
    EXPECT_FALSE(load->IsDone());

    load->AllowActivation(true);
    EXPECT_EQ(NextFrameNotes(), "First.destroyed Main.created Main.on Main.off");
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(Scenes::Current()->Name(), "Main");
    EXPECT_THAT(Scenes::Persistent()->Roots(), ElementsAre(kept, child));
    EXPECT_FALSE(lodger);
}

// The failed request returns null and leaves the held load waiting. The next valid one replaces
// it: "Main" then counts as done without ever being built, and allowing its activation later
// brings nothing back.
TEST_F(SceneLoads, ANewOneSupersedesAHeldOneAndAnUnknownOneChangesNothing) {
    const auto abandoned = Scenes::LoadAsync("Main");
    abandoned->AllowActivation(false);
    EXPECT_FALSE(Scenes::LoadAsync("Missing"));
    EXPECT_THAT(log.Messages(LogType::Error), ElementsAre(HasSubstr("Missing")));
    EXPECT_FALSE(abandoned->IsDone());

    Scenes::LoadAsync("Login");
    abandoned->AllowActivation(true);
    EXPECT_EQ(NextFrameNotes(), "First.destroyed Login.created Login.on Login.off");
    EXPECT_TRUE(abandoned->IsDone());
}

// Components attached backstage are not even told that they were created, and Find does not see
// their object. Moving it into the current scene delivers "created" and "on" at once.
TEST_F(SceneLoads, LeaveBackstageObjectsAsleep) {
    const auto prepared = New<SceneObject>("prepared", *Scenes::Backstage());
    Attach(prepared);
    Scenes::Load("Main");
    EXPECT_THAT(journal->Take(), testing::Not(HasSubstr("prepared")));
    EXPECT_FALSE(SceneObject::Find("prepared"));

    prepared->MoveToScene(*Scenes::Current());
    EXPECT_EQ(journal->Take(), "prepared.created prepared.on");
}

using BackgroundWork = ProbeFixture;

TEST_F(BackgroundWork, CompletesInOrderOnTheMainThreadInTheNextDrivenFrame) {
    const std::thread::id main = std::this_thread::get_id();
    for (int job = 1; job <= 6; ++job) {
        const auto work = [=] {
            EXPECT_NE(std::this_thread::get_id(), main);
            // Holds up the first job so that later ones can finish before it; completions must
            // still come in the order of the requests.
            if (job == 1) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return job == 3 ? throw Error("broken job") : job;
        };
        ComputeInBackground(work, [&](int result) {
            EXPECT_EQ(std::this_thread::get_id(), main);
            journal->Add(std::to_string(result));
        });
    }
    // The failed third job still gets its completion, with 0 as the result, and its error is
    // logged. A driven frame waits for the jobs, so one frame is enough for all six.
    EXPECT_EQ(NextFrameNotes(), "1 2 0 4 5 6");
    EXPECT_THAT(log.TakeExceptions(), ElementsAre(HasSubstr("broken job")));
}

TEST_F(BackgroundWork, DoesNotHoldUpTheWallClockAndIsJoinedAtShutdown) {
    enum Stage { Waiting, Begun, Released, Finished };
    std::atomic<Stage> stage = Waiting;
    // On the wall clock a frame does not wait for jobs. A driven frame would hang here, because
    // the job spins until the main thread releases it.
    world.Step(std::nullopt);
    RunInBackground(
        [&] {
            stage = Begun;
            while (stage != Released) std::this_thread::yield();
            stage = Finished;
        },
        [&] { journal->Add("completed"); });
    while (stage != Begun) world.RunFrame();
    world.RunFrame();

    // Must come before Shutdown, which waits for the job to end. The completion is then dropped
    // and not run in a world that is closing.
    stage = Released;
    world.Shutdown();
    EXPECT_EQ(stage, Finished);
    EXPECT_EQ(journal->Take(), "");
}

}  // namespace
}  // namespace qv::test
