/*
 * Covers the small interface helpers: one-shot and repeating timers, delayed actions, pooled
 * clones, the number-change effect and copied cell data. Time moves only through RunFor and
 * RunFrames, so the waits are chosen to fall just short of a delay or just past it. The clone
 * tests share a fixture with a grid and a hidden template, and follow clones between the live list
 * and the parked ones, also while a clone's own handler changes the lists.
 */
#include <functional>
#include <utility>

#include <gmock/gmock.h>

#include "core/timers/cs_invoke.h"
#include "support/world_fixture.h"
#include "ui/dragdrop/ui_data.h"
#include "ui/lists/ui_clone_objects.h"
#include "ui/motion/ui_number_change_effect.h"
#include "ui/ui_invoke.h"
#include "ui/ui_routine_manager.h"
#include "widgets/label.h"
#include "widgets/tween.h"

namespace qv {
namespace {

using engine::SceneObject;

class UIHelpersTest : public test::WorldFixture {};

TEST_F(UIHelpersTest, UIInvokeDropsARequestWhileItsSlotIsBusy) {
    const auto host = MakeObject("host");
    std::vector<std::string> ran;
    const auto timer = UIInvoke::Invoke(host, 1, [&] { ran.push_back("first"); });
    // The host's one-shot slot is taken, so the second request is dropped and the pending timer is
    // handed back, although 0.1 seconds would have ended sooner than 1.
    EXPECT_EQ(UIInvoke::Invoke(host, 0.1f, [&] { ran.push_back("second"); }), timer);
    EXPECT_TRUE(UIInvoke::IsInvoke(timer));
    // Half a second is past the dropped request's delay and short of the first one's, so nothing
    // may have run yet.
    RunFor(0.5);
    EXPECT_TRUE(ran.empty());
    RunFor(0.6);
    EXPECT_THAT(ran, testing::ElementsAre("first"));

    int ticks = 0;
    UIInvoke::InvokeRepeating(host, 0, 0.5f, [&] { ++ticks; });
    // The repeating slot is busy as well. The first repeat ticks at 0, 0.5 and 1.0 within 1.05
    // seconds, which makes 3; a tick of the dropped one would add 100.
    UIInvoke::Repeating(host, 0, 0.1f, [&] { ticks += 100; });
    RunFor(1.05);
    EXPECT_EQ(ticks, 3);
    UIInvoke::CancelInvoke(timer);
    EXPECT_FALSE(UIInvoke::IsInvokeRepeating(timer));

    // A null host gives no timer, and the query and the stop accept that null.
    EXPECT_EQ(UIInvoke::Invoke(nullptr, 1, [] {}), nullptr);
    EXPECT_FALSE(UIInvoke::IsInvoke(nullptr));
    UIInvoke::StopInvoke(nullptr);
}

TEST_F(UIHelpersTest, TheRoutineManagerHidesShowsDestroysAndRunsAfterItsDelays) {
    const auto manager = UIRoutineManager::instance();
    const auto hidden = MakeObject("hidden");
    const auto shown = MakeObject("shown");
    shown->SetActive(false);
    const auto doomed = MakeObject("doomed");
    bool ran = false;
    manager->DelayHide(hidden, 0.5f);
    manager->DelayShow(shown, 0.5f);
    manager->DelayDestroy(doomed, 0.5f);
    manager->DelayRun([&] { ran = true; }, 0.5f);
    // The waits of 0.4 and then 0.2 seconds lie on either side of the 0.5 second delays.
    RunFor(0.4);
    EXPECT_TRUE(hidden->ActiveSelf());
    EXPECT_FALSE(ran);
    RunFor(0.2);
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(ran);

    // On an inactive manager nothing is started.
    manager->Owner()->SetActive(false);
    ran = false;
    manager->DelayRun([&] { ran = true; }, 0);
    RunFor(0.1);
    EXPECT_FALSE(ran);
}

// The declaration order matters: the clone list is built last, from the panel, the grid found
// below it by name, and the template.
class UICloneObjectsTest : public test::WorldFixture {
protected:
    Ref<SceneObject> panel = MakeObject("panel");
    Ref<SceneObject> grid = MakeObject("grid", panel);
    Ref<SceneObject> cell = MakeObject("cell");
    Ref<UICloneObjects> clones = New<UICloneObjects>(panel->GetTransform(), "grid", cell);

    // Gives a copy, so a test can compare clones with an earlier state after the live list has
    // changed.
    std::vector<Ref<SceneObject>> Live() const {
        const auto live = clones->mCurControlList->Span();
        return {live.begin(), live.end()};
    }
};

TEST_F(UICloneObjectsTest, ShrinkingParksTheLastClonesAndGrowingReusesThemFirstParkedFirst) {
    EXPECT_FALSE(cell->ActiveSelf());  // the template is hidden
    clones->CurMaxCount(5);
    const auto made = Live();
    ASSERT_EQ(made.size(), 5u);
    for (const auto& clone : made) {
        EXPECT_EQ(clone->GetTransform()->Parent(), grid->GetTransform());
        EXPECT_TRUE(clone->ActiveSelf());
    }

    clones->CurMaxCount(2);
    EXPECT_THAT(Live(), testing::ElementsAre(made[0], made[1]));
    // Shrinking from 5 to 2 parks made[2], made[3] and made[4]; the old count stays at 5 until the
    // next change.
    EXPECT_EQ(clones->OldMaxCount(), 5);
    EXPECT_EQ(clones->ParkedCount(), 3);
    EXPECT_FALSE(made[2]->ActiveSelf());

    clones->CurMaxCount(4);
    // Two of the three parked clones come back in the order they were parked, which leaves made[4]
    // waiting.
    EXPECT_THAT(Live(), testing::ElementsAre(made[0], made[1], made[2], made[3]));
    EXPECT_EQ(clones->ParkedCount(), 1);
    EXPECT_TRUE(made[3]->ActiveSelf());
}

TEST_F(UICloneObjectsTest, ParkingAllKeepsTheCountSoTheSameCountMakesNothing) {
    clones->CurMaxCount(3);
    clones->DestroyFirst();
    EXPECT_EQ(Live().size(), 2u);
    clones->DestroyAll();
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(clones->ParkedCount(), 3);
    // Parking everything did not reset the stored count of 3, so asking for 3 again is no change
    // and brings nothing back. The three parked clones are still children of the grid.
    clones->CurMaxCount(3);
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(grid->GetTransform()->ChildCount(), 3);

    clones->Destroy();
    clones->CurMaxCount(7);  // forgotten: nothing to build with
    EXPECT_EQ(grid->GetTransform()->ChildCount(), 3);
}

TEST_F(UICloneObjectsTest, DestroyEmptiesTheListsThatAScriptMayStillHold) {
    clones->CurMaxCount(3);
    clones->CurMaxCount(1);
    // This shares the list object itself, as a script's reference would, so it shows whether
    // Destroy empties the list or merely lets go of it.
    const Ref<List<Ref<SceneObject>>> held = clones->mCurControlList;
    ASSERT_EQ(held->Count(), 1);
    clones->Destroy();
    EXPECT_EQ(held->Count(), 0);
    EXPECT_EQ(clones->mCurControlList, nullptr);
    EXPECT_EQ(clones->ParkedCount(), 0);
    EXPECT_EQ(grid->GetTransform()->ChildCount(), 3);  // the clones themselves stay
}

/// Runs a handler once when its object is switched off (or, with `onActivation`, on), as a script's component may.
class OnSwitch final : public engine::Component {
public:
    std::function<void()> handler;
    bool onActivation = false;

private:
    void OnActivated() override {
        if (onActivation) Run();
    }
    void OnDeactivated() override {
        if (!onActivation) Run();
    }
    void Run() {
        // The handler is taken out before it is called, so a switch that it causes itself cannot
        // run it a second time.
        if (handler) std::exchange(handler, nullptr)();
    }
};

TEST_F(UICloneObjectsTest, AHandlerThatRewritesTheCountOrForgetsTheListsWhileACloneIsSwitchedLeavesThemWhole) {
    // Parking runs the clone's handler, which asks for fewer clones still.
    clones->CurMaxCount(5);
    const auto made = Live();
    // Going from 5 to 2 parks made[2] first, and its handler asks for 1 in the middle of that
    // loop. The outer call must go on with the lists as the inner one left them: one live clone,
    // four parked, none in both.
    made[2]->AttachComponent<OnSwitch>()->handler = [&] { clones->CurMaxCount(1); };
    clones->CurMaxCount(2);
    EXPECT_THAT(Live(), testing::ElementsAre(made[0]));
    EXPECT_EQ(clones->ParkedCount(), 4);
    for (const auto& clone : made) EXPECT_EQ(clone->ActiveSelf(), clone == made[0]);

    // Parking the first of two clones runs a handler that forgets the lists.
    clones->CurMaxCount(2);
    // made[2] returns rather than made[1], because it was parked earlier. Its handler is already
    // spent.
    EXPECT_THAT(Live(), testing::ElementsAre(made[0], made[2]));
    // Here the lists vanish while the outer call is still parking, so that call has to stop
    // without touching them.
    made[0]->AttachComponent<OnSwitch>()->handler = [&] { clones->Destroy(); };
    clones->CurMaxCount(0);
    EXPECT_EQ(clones->mCurControlList, nullptr);
    EXPECT_EQ(clones->ParkedCount(), 0);

    // A reused clone's handler forgets the lists as it is switched on.
    const auto again = New<UICloneObjects>(panel->GetTransform(), "grid", cell);
    again->CurMaxCount(3);
    const auto first = again->mCurControlList->Span().front();
    // With all three parked, the former front clone is the first to be reused, and so its handler
    // runs before the other two are reached.
    again->CurMaxCount(0);
    const auto onActivation = first->AttachComponent<OnSwitch>();
    onActivation->onActivation = true;
    onActivation->handler = [&] { again->Destroy(); };
    again->CurMaxCount(3);
    EXPECT_EQ(again->mCurControlList, nullptr);
    EXPECT_TRUE(first->ActiveSelf());
    // Five children come from the first clone list and three from the second.
    EXPECT_EQ(grid->GetTransform()->ChildCount(), 8);  // nothing made after the lists were forgotten
}

TEST_F(UICloneObjectsTest, WithoutItsParentNothingIsBuilt) {
    const auto lost = New<UICloneObjects>(panel->GetTransform(), "missing", cell);
    EXPECT_EQ(lost->sceneObject, nullptr);
    lost->CurMaxCount(2);
    EXPECT_EQ(lost->mCurControlList->Count(), 0);
}

TEST_F(UIHelpersTest, ANumberChangeShowsItsSignAndRestartsItsTweensForEachNewValue) {
    const auto object = MakeObject("number");
    const auto label = object->AttachComponent<widgets::Label>();
    const auto fade = object->AttachComponent<widgets::TweenAlpha>();
    fade->from = 1;
    fade->to = 0.5f;
    fade->duration = 0.5f;
    // Both tweens start disabled, so that nothing moves before the effect shows a number.
    fade->Enabled(false);
    const auto rise = object->AttachComponent<widgets::TweenPosition>();
    rise->to = {0, 30, 0};
    rise->duration = 0.5f;
    rise->Enabled(false);
    const auto effect = object->AttachComponent<UINumberChangeEffect>();
    RunFrames();

    effect->Show(5);
    EXPECT_EQ(label->Text(), "+5");
    EXPECT_TRUE(effect->IsPlaying());
    RunFor(0.3);
    // After 0.3 of 0.5 seconds an even rise would be at 18 of 30; the limit of 10 leaves room for
    // easing.
    EXPECT_GT(object->GetTransform()->LocalPosition().y, 10);
    effect->Show(-3);
    EXPECT_EQ(label->Text(), "-3");
    RunFrames();
    EXPECT_LT(object->GetTransform()->LocalPosition().y, 2);  // restarted

    // Values queued meanwhile are summed into the next showing, which follows the end of the fade.
    effect->Enqueue(4);
    effect->Enqueue(6);
    // The wait outlasts the 0.5 second fade, whose end takes up the queue: 4 + 6 is shown as one
    // "+10".
    RunFor(0.6);
    EXPECT_EQ(label->Text(), "+10");
    effect->Enqueue(2);
    effect->Enqueue(-2);
    RunFor(0.6);
    EXPECT_EQ(label->Text(), "-2");  // a zero sum shows the last value
    RunFor(0.6);
    EXPECT_FALSE(effect->IsPlaying());
    // The fade itself ends at 0.5, so an alpha of 0 shows that the effect hid the label.
    EXPECT_FLOAT_EQ(label->Alpha(), 0);  // nothing left: the number goes

    effect->ShowEffect(0);
    // Zero takes the plus sign, and shown directly it is not replaced by an earlier value.
    EXPECT_EQ(label->Text(), "+0");
}

TEST_F(UIHelpersTest, ACopiedCellTakesTheNumbersAndAListOfItsOwnButNotTheData) {
    // Each field gets a different number, so a copy that mixed two of them up would be noticed.
    const auto source = MakeComponent<UIData>();
    source->ID = 1;
    source->Type = 3;
    source->ItemId(42);
    source->pos = 7;
    source->mIndex(9);
    source->Data = Value(5);
    source->list = New<List<int>>();
    source->list->Add(11);
    const auto copy = MakeComponent<UIData>();
    copy->Copy(*source);
    EXPECT_EQ(copy->ID, 1);
    EXPECT_EQ(copy->Type, 3);
    EXPECT_EQ(copy->ItemId(), 42);
    EXPECT_EQ(copy->pos, 7);
    EXPECT_EQ(copy->mIndex(), 9);
    EXPECT_TRUE(copy->Data.IsNull());
    // The lists must be different objects with equal contents; otherwise a change to one cell's
    // list would show in the other.
    ASSERT_NE(copy->list, source->list);
    EXPECT_THAT(copy->list->Span(), testing::ElementsAre(11));
}

}  // namespace
}  // namespace qv
