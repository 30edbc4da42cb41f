/*
 * Sends probe components through creation, activation, frames and destruction and compares the
 * notes they leave in a journal with the order expected. Taking the journal empties it, so each
 * check sees what came since the last one. Many tests give a probe a reaction to a named moment,
 * which then disables, moves or destroys something from inside the notification. A census of
 * living objects shows whether the engine has let go of what was destroyed.
 */
#include "engine/world/application.h"
#include "engine/world/scenes.h"
#include "probe.h"
#include "support/allocations.h"

namespace qv::test {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using Components = ProbeFixture;

TEST_F(Components, LiveTheirLifeInOrder) {
    const auto probe = Attach(MakeObject("a"));
    EXPECT_EQ(journal->Take(), "a.created a.on");
    // Creation and activation come at once, but the start waits for the next frame, just before
    // the component's first frame pass.
    EXPECT_EQ(NextFrameNotes(), "a.started a.frame a.late");

    probe->Enabled(false);
    EXPECT_EQ(journal->Take(), "a.off");
    EXPECT_EQ(NextFrameNotes(), "");
    probe->Enabled(true);
    Destroy(probe->Owner());
    // Destroy is put off to the end of the frame, so the component still gets both passes before
    // it is switched off.
    EXPECT_EQ(NextFrameNotes(), "a.frame a.late a.off a.destroyed");

    // A reference to a destroyed object tests as false although the memory is still there. The
    // count of 1 is the test's own reference, so the engine has dropped its share.
    EXPECT_FALSE(probe);
    EXPECT_EQ(UseCount(*probe.Get()), 1);
    EXPECT_TRUE(probe->Owner().IsEmpty());
    EXPECT_THROW(probe->CallAfter("late", 0), ObjectDisposedError);
}

TEST_F(Components, AreCreatedOnFirstActivationAndOnlyThenToldOfDestruction) {
    const auto parent = MakeObject("parent");
    parent->SetActive(false);
    Attach(MakeObject("a", parent));
    Attach(MakeObject("disabled", parent))->Enabled(false);
    // This one goes while its parent is inactive. It was never created, so it isn't told of its
    // destruction either.
    DestroyImmediately(Attach(MakeObject("never", parent)));
    EXPECT_EQ(journal->Take(), "");

    parent->SetActive(true);
    // The disabled one is created along with its object's activation but not switched on.
    EXPECT_EQ(journal->Take(), "a.created a.on disabled.created");
}

TEST_F(Components, DisabledWhileBeingCreatedGetNeitherActivationNorDeactivation) {
    // The switch-on would follow the creation. As the component is disabled by then, it is left
    // out, and so is the matching switch-off.
    DestroyImmediately(Attach(MakeObject("a"), {{"created", [](Probe& self) { self.Enabled(false); }}}));
    EXPECT_EQ(journal->Take(), "a.created a.destroyed");
}

TEST_F(Components, MadeDuringAFrameStartBeforeItsLatePass) {
    Attach(MakeObject("a"), {{"frame", [&](Probe& self) {
                                  Attach(MakeObject("b"));
                                  self.Enabled(false);
                              }}});
    // b comes too late for the frame pass but is started in time for the late one; a is off by
    // then and misses it. The notes made before the frame, such as a.created, are not part of what
    // this returns.
    EXPECT_EQ(NextFrameNotes(), "a.started a.frame b.created b.on a.off b.started b.late");
}

TEST_F(Components, SwitchedOffAndOnBeforeTheirTurnStillGetItOnce) {
    Ref<Probe> second;
    Attach(MakeObject("a"), {{"frame", [&](Probe&) {
                                  second->Enabled(false);
                                  second->Enabled(true);
                              }}});
    // The reaction captures the variable by reference, so it may be filled after a is attached.
    // Attaching in this order puts a before b in the frame pass.
    second = Attach(MakeObject("b"));
    // The first frame brings the starts. The second shows the pass alone: switching b off and on
    // mustn't lose its turn or give it two.
    RunFrames();
    EXPECT_EQ(NextFrameNotes(), "a.frame b.off b.on b.frame a.late b.late");
}

TEST_F(Components, StayConsistentWhenANotificationUndoesItsCause) {
    const auto parent = MakeObject("parent");
    Attach(MakeObject("a", parent), {{"off", [parent](Probe&) { parent->SetActive(true); }}});
    Attach(MakeObject("b", parent));
    journal->Take();
    parent->SetActive(false);
    // The reaction of a switches the parent on again before b has its turn. For b nothing has
    // changed in the end, so it hears neither.
    EXPECT_EQ(journal->Take(), "a.off a.on");
}

TEST_F(Components, ATreeIsDeactivatedWholeAndThenDestroyedFromTheTop) {
    const auto parent = MakeObject("p");
    Attach(parent, {{"destroyed", [](Probe& self) { EXPECT_TRUE(self.GetTransform()->Find("c")); }}});
    Attach(MakeObject("c", parent), {{"destroyed", [](Probe& self) {
                                          EXPECT_TRUE(self.GetTransform()->Parent()->Owner()->FindComponent<Probe>());
                                      }}});
    journal->Take();
    DestroyImmediately(parent);
    // Deactivation runs through the whole tree before the first destruction. During p.destroyed
    // the child can still be found, and during c.destroyed the parent's component can, which the
    // two reactions check.
    EXPECT_EQ(journal->Take(), "p.off c.off p.destroyed c.destroyed");
    EXPECT_THAT(Census::All(), testing::IsEmpty());
}

TEST_F(Components, AChildMayEscapeADyingParentButNothingMayJoinIt) {
    const auto parent = MakeObject("p");
    const auto child = MakeObject("c", parent);
    Attach(parent, {{"destroyed", [&](Probe&) {
                         // Leaving is allowed even at this moment, and the child then survives.
                         // Coming back or attaching something new is refused, as it would join a
                         // tree that is already being taken down.
                         child->GetTransform()->Parent(nullptr);
                         EXPECT_THROW(child->GetTransform()->Parent(parent->GetTransform()), ObjectDisposedError);
                         EXPECT_THROW(parent->AttachComponent<Component>(), ObjectDisposedError);
                     }}});
    DestroyImmediately(parent);
    EXPECT_TRUE(child && child->ActiveInHierarchy());
}

TEST_F(Components, ThoseOfAMovedTreeThatAreActiveHearOfTheirNewParent) {
    const auto top = MakeObject("top");
    Attach(top);
    Attach(MakeObject("below", top));
    Attach(MakeObject("disabled", top))->Enabled(false);
    const auto hidden = MakeObject("hidden", top);
    Attach(hidden);
    hidden->SetActive(false);
    Attach(MakeObject("bystander"));
    const auto other = MakeObject("other");
    journal->Take();

    top->GetTransform()->SetParent(other->GetTransform());
    // Missing here are the disabled component, the one on the inactive object and the bystander
    // outside the tree.
    EXPECT_EQ(journal->Take(), "top.moved below.moved");
    top->GetTransform()->SetParent(other->GetTransform());  // already there
    EXPECT_EQ(journal->Take(), "");
    top->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(journal->Take(), "top.moved below.moved");

    // Under an inactive parent they are switched off instead, and are told nothing more.
    other->SetActive(false);
    top->GetTransform()->SetParent(other->GetTransform());
    EXPECT_EQ(journal->Take(), "top.off below.off");
    other->SetActive(true);
    // Drops the notes of the switch-on, so that the next check sees the move alone.
    journal->Take();
    // Taken out to be a root of a scene is a move too; a root that changes scene has no new parent.
    top->MoveToScene(*Scenes::Current());
    EXPECT_EQ(journal->Take(), "top.moved below.moved");
    top->MoveToScene(*Scenes::Current());
    EXPECT_EQ(journal->Take(), "");
}

// Resumes in the next frame and again at its end, which gives the test below two more moments. The
// routine holds a plain reference, so it must not be resumed once the probe is gone.
Routine NoteStep(Probe& probe) {
    co_await NextFrame{};
    probe.Note("routine");
    co_await EndOfFrame{};
    probe.Note("end");
}

// The words are passed with their leading dot, which ties them to the start of a notification's
// name: "a.on b.off" holds ".on" once.
int Occurrences(const std::string& text, const std::string& word) {
    int count = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
    return count;
}

// The test holds no reference across the destruction, so the sanitizers see whatever the engine fails to hold.
TEST_F(Components, MayDestroyThemselvesTheirParentOrASiblingFromAnywhere) {
    world.Step(0.02);
    world.onGui += [&] { world.NotifyGui(); };
    // 14 moments, 5 victims and 2 ways to destroy make 140 runs, each with a tree of its own.
    for (const char* moment : {"created", "on", "started", "fixed", "frame", "late", "gui", "routine", "end", "call",
                               "message", "low", "off", "destroyed"}) {
        for (const std::string victim : {"component", "self", "parent", "before", "after"}) {
            for (const bool immediately : {true, false}) {
                SCOPED_TRACE(testing::Message() << moment << " destroys " << victim << ", at once: " << immediately);
                Weak<EngineObject> target;
                const auto strike = [&](Probe&) {
                    // The moment may come again after the target is gone, as with a second frame.
                    // Both functions then get an empty reference and have to accept it.
                    immediately ? DestroyImmediately(target.Lock()) : Destroy(target.Lock());
                };
                Weak<SceneObject> root;
                Weak<Probe> actor;
                {
                    const auto parent = MakeObject("parent");
                    // The tree is built inactive, so that creation and activation, two of the
                    // moments, come only when all siblings exist and the target is set.
                    parent->SetActive(false);
                    root = parent;
                    Attach(parent);
                    Attach(MakeObject("before", parent));
                    actor = Attach(MakeObject("self", parent), {{moment, strike}});
                    Attach(MakeObject("after", parent));
                    // An empty path finds the transform itself, here the parent. For the component
                    // the path isn't used.
                    const auto path = victim == "parent" || victim == "component" ? "" : victim;
                    target = victim == "component" ? Ref<EngineObject>(actor.Lock())
                                                   : parent->GetTransform()->Find(path)->Owner();
                }
                // Brings the first strikes. From here on the actor or the whole tree may be gone,
                // hence the check before each use.
                root.Get()->SetActive(true);
                if (actor) actor->StartRoutine(NoteStep(*actor.Get()));
                if (actor) actor->CallAfter("call", 0);
                RunFrames(2);
                if (root) root.Get()->Broadcast("message");
                Application::NotifyLowMemory();
                // Brings the off and destroyed moments to an actor that is still alive. The frames
                // after it carry out destructions that were put off.
                if (actor) DestroyImmediately(actor->Owner());
                RunFrames(2);
                EXPECT_EQ(target.Get(), nullptr);

                DestroyImmediately(root.Lock());
                const std::string notes = journal->Take();
                // Whatever was destroyed and when, creations must pair with destructions and
                // switch-ons with switch-offs, even if a component vanished halfway through a
                // notification.
                EXPECT_EQ(Occurrences(notes, ".created"), Occurrences(notes, ".destroyed")) << notes;
                EXPECT_EQ(Occurrences(notes, ".on"), Occurrences(notes, ".off")) << notes;
                EXPECT_THAT(Census::All(), testing::IsEmpty());
            }
        }
    }
}

TEST_F(Components, AnErrorEndsOnlyItsOwnNotification) {
    const auto fail = [](Probe&) { throw InvalidOperationError("broken"); };
    Attach(MakeObject("a"), {{"created", fail}, {"frame", [](Probe&) { throw std::out_of_range("foreign"); }}});
    Attach(MakeObject("b"));
    // A failed creation doesn't keep a from starting, and its failed frame doesn't keep b from its
    // own. The probe makes its note before it runs the reaction, so a.frame is there despite the
    // error.
    EXPECT_EQ(NextFrameNotes(), "a.started b.started a.frame b.frame a.late b.late");

    const std::vector<LogEntry> entries = log.Take();
    ASSERT_EQ(entries.size(), 2u);
    // The logged message starts with the type's name, for the engine's errors as for those of the
    // standard library.
    EXPECT_EQ(entries[0].message, "InvalidOperationError: broken");
    EXPECT_THAT(entries[0].stack, HasSubstr("Probe::OnCreated"));
    EXPECT_EQ(entries[1].message, "std::out_of_range: foreign");
}

TEST_F(Components, MessagesReachDisabledComponentsButNotInactiveObjects) {
    const auto parent = MakeObject("p");
    Attach(parent, {{"hit3", [](Probe&) { throw Error("broken"); }}});
    Attach(parent)->Enabled(false);
    Attach(MakeObject("c", parent));
    const auto hidden = MakeObject("hidden", parent);
    Attach(hidden);
    hidden->SetActive(false);
    journal->Take();

    // The argument is part of the probe's note, hence "hit3". The first probe throws, yet the
    // second one, though disabled, still gets the message.
    EXPECT_TRUE(parent->SendMessage("hit", 3));
    EXPECT_FALSE(parent->SendMessage("unknown"));
    EXPECT_FALSE(hidden->SendMessage("hit"));
    EXPECT_TRUE(parent->Broadcast("wave"));
    // The broadcast goes from the parent down and passes over the inactive object.
    EXPECT_EQ(journal->Take(), "p.hit3 p.hit3 p.wave p.wave c.wave");
    EXPECT_THAT(log.TakeExceptions(), ElementsAre(HasSubstr("broken")));
}

TEST_F(Components, ThatDeclineANotificationDoNotGetItAgain) {
    struct Adaptor final : Component {
        int calls = 0;
        void OnFrame() override {
            ++calls;
            // Declining from inside the notification ends it for good: neither later frames nor
            // switching the component off and on bring it back, so one call remains.
            Decline(Recurring::Frame);
        }
    };
    const auto adaptor = MakeComponent<Adaptor>();
    RunFrames(2);
    adaptor->Enabled(false);
    adaptor->Enabled(true);
    RunFrames(2);
    EXPECT_EQ(adaptor->calls, 1);

    // The component doesn't handle this notification. After one round it no longer counts among
    // those that want it.
    world.NotifyGui();
    EXPECT_FALSE(world.HasGuiComponents());
}

TEST_F(Components, ASteadyFrameAllocatesNothing) {
    struct Mover final : Component {
        // Starting waits for the next frame, and by then the test has added the child that the
        // routine looks up.
        void OnStarted() override { StartRoutine(Blink()); }
        void OnFrame() override { GetTransform()->Position(GetTransform()->Position() + Vector3(1, 0, 0)); }
        Routine Blink() {
            const Ref<SceneObject> child = GetTransform()->GetChild(0)->Owner();
            while (true) {
                child->SetActive(!child->ActiveSelf());
                co_await NextFrame{};
                co_await EndOfFrame{};
            }
        }
    };
    const auto mover = MakeComponent<Mover>();
    MakeObject("child", mover->Owner())->AttachComponent<Component>();
    mover->CallRepeatedly("tick", 0, 1e-4f, [] {});
    // Lets the starts, the routine's creation and the first growth of containers happen before the
    // counting begins.
    RunFrames(5);

    const AllocationCounter allocations;
    RunFrames(10);
    EXPECT_EQ(allocations.Count(), 0);
    // 5 frames before the count and 10 during it, with a step of 1 in each.
    EXPECT_EQ(mover->GetTransform()->Position().x, 15);
}

}  // namespace
}  // namespace qv::test
