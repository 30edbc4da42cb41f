/*
 * Runs item flights, a grid table and a sliding label in a fixture world and checks them between
 * steps of game time. The flight tests hand callbacks to Pick and count landings and failures
 * through them. The table test builds a small object tree by name, and the marquee test shares one
 * label whose width decides whether it slides. RunFor and RunFrames move time on, so whatever is
 * checked before the first of them happened inside the call itself.
 */
#include <gmock/gmock.h>

#include "support/world_fixture.h"
#include "ui/lists/kx_ui_table.h"
#include "ui/motion/item_picker.h"
#include "ui/motion/long_name_move.h"
#include "widgets/label.h"
#include "widgets/panel.h"
#include "widgets/tween.h"

namespace qv {
namespace {

using engine::SceneObject;
using engine::Vector3;

// The template hangs under the picker's own object, and the target stands at (100, 50, 0), where
// the flights below are expected to land.
class ItemPickerTest : public test::WorldFixture {
protected:
    ItemPickerTest() {
        picker = MakeObject("picker")->AttachComponent<ItemPicker>();
        picker->mTemplate = MakeObject("icon", picker->Owner());
        picker->mTarget = MakeObject("bag")->GetTransform();
        picker->mTarget->Position({100, 50, 0});
    }

    Ref<ItemPicker> picker;
    int landed = 0;
    int failed = 0;
};

TEST_F(ItemPickerTest, FlightsRunSideBySideLandOnTheTargetAndWaitInThePool) {
    std::vector<Ref<SceneObject>> clones;
    const auto created = [&](const Ref<SceneObject>& clone) { clones.push_back(clone); };
    // The two flights last 0.5 and 1 second, so after 0.55 seconds one has landed while the other
    // is under way, and after 1.15 seconds both are done.
    picker->Pick(
        Vector3(0, 0, 0), Vector3(100, 50, 0), created, 0.5f, [&] { ++failed; }, [&] { ++landed; });
    picker->Pick(
        Vector3(100, 50, 0), Vector3(100, 50, 0), created, 1.0f, [&] { ++failed; }, [&] { ++landed; });
    ASSERT_EQ(clones.size(), 2u);
    EXPECT_EQ(clones[0]->GetTransform()->Parent(), picker->GetTransform());
    EXPECT_EQ(picker->mPanel->SortingOrder(), -10);
    RunFor(0.25);
    // Halfway in time; with the control point at the start it has covered a quarter of the way.
    const Vector3 halfway = clones[0]->GetTransform()->Position();
    // At t = 0.5 the end point weighs t * t = 0.25, so 100 and 50 give 25 and 12.5. The tolerance
    // of 1 leaves room for the frame step.
    EXPECT_NEAR(halfway.x, 25, 1);
    EXPECT_NEAR(halfway.y, 12.5, 1);
    RunFor(0.3);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(clones[0]->GetTransform()->Position(), Vector3(100, 50, 0));
    EXPECT_FALSE(clones[0]->ActiveSelf());
    // The picker stays enabled while a flight is left and turns itself off after the last one,
    // when both clones are back in the pool.
    EXPECT_TRUE(picker->Enabled());
    RunFor(0.6);
    EXPECT_EQ(landed, 2);
    EXPECT_FALSE(picker->Enabled());
    EXPECT_EQ(picker->PooledCount(), 2);

    // A flight of no length lands in its first frame, on a pooled clone.
    picker->Pick(Vector3(5, 5, 0), Vector3(100, 50, 0), created, 0, {}, [&] { ++landed; });
    // The clone that came back last goes out first: clones[1] of the longer flight, not clones[0].
    EXPECT_EQ(clones.back(), clones[1]);
    RunFrames();
    EXPECT_EQ(landed, 3);
    EXPECT_EQ(failed, 0);
}

TEST_F(ItemPickerTest, AScriptMayDestroyAWaitingCloneOrThePickerAsAFlightLands) {
    Ref<SceneObject> first;
    picker->Pick(
        Vector3(0, 0, 0), Vector3(100, 50, 0), [&](const Ref<SceneObject>& clone) { first = clone; }, 0, {},
        [&] { ++landed; });
    RunFrames();
    ASSERT_EQ(landed, 1);
    // The clone is waiting in the pool at this point, so the next Pick has to cope with a pooled
    // object that no longer exists.
    engine::DestroyImmediately(first);

    // The destroyed clone is not flown again, and a landing that takes the picker down ends its frame.
    Ref<SceneObject> second;
    picker->Pick(
        Vector3(0, 0, 0), Vector3(100, 50, 0), [&](const Ref<SceneObject>& clone) { second = clone; }, 0, {},
        [&] {
            ++landed;
            engine::DestroyImmediately(picker->Owner());
        });
    ASSERT_TRUE(second);
    // Nothing is pooled: the destroyed clone was dropped and the new one is still in flight.
    EXPECT_EQ(picker->PooledCount(), 0);
    RunFrames();
    EXPECT_EQ(landed, 2);
    // A Ref tests false once its object is destroyed, so the fixture's own reference shows that
    // the picker is gone.
    EXPECT_FALSE(picker);
}

TEST_F(ItemPickerTest, AWorldPickWithoutItsCamerasOrTargetFailsAndSaysWhy) {
    picker->Pick(
        Vector3(0, 0, 0), {}, 1, [&] { ++failed; }, {}, true);
    picker->mTarget = nullptr;
    // No frame has run since Pick, so the failure is reported from inside the call.
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(log.Contains("[Item pick failed MainCamera not exist ...]"));
    log.Take();
}

class KxUITableTest : public test::WorldFixture {};

TEST_F(KxUITableTest, TheTableLaysOutTheActiveChildrenOfItsMenuGridInOrder) {
    const auto table = MakeObject("table")->AttachComponent<KxUITable>();
    // Without a child named menuGrid the list is simply empty.
    EXPECT_TRUE(table->KxGetChildList().empty());
    const auto grid = MakeObject("menuGrid", table->Owner());
    // Made out of order on purpose: a list in creation order would give c, a, b.
    for (const char* name : {"c", "a", "hidden", "b"}) MakeObject(name, grid);
    grid->GetTransform()->Find("hidden")->Owner()->SetActive(false);
    table->sorting = widgets::TableSorting::Alphabetic;
    std::vector<std::string> names;
    for (const auto& child : table->KxGetChildList()) names.push_back(child->Name());
    EXPECT_THAT(names, testing::ElementsAre("a", "b", "c"));
    int laidOut = 0;
    table->onReposition += [&] { ++laidOut; };
    table->Reposition();
    EXPECT_EQ(laidOut, 1);
}

// A label 200 wide in a room of 120, starting at x = 10, so it counts as long until a test narrows
// it.
class MarqueeTest : public test::WorldFixture {
protected:
    MarqueeTest() {
        const auto root = MakeObject("name");
        panel = root->AttachComponent<widgets::Panel>();
        label = MakeObject("label", root)->AttachComponent<widgets::Label>();
        label->Overflow(widgets::Overflow::ClampContent);
        label->SetDimensions(200, 20);
        marquee = root->AttachComponent<LongNameMove>();
        marquee->mname = label;
        marquee->uipanel = panel;
        marquee->mtweenPosition = label->Owner()->AttachComponent<widgets::TweenPosition>();
        marquee->mtweenPosition->Enabled(false);
        marquee->UpdateData(120, 150, 10);
    }

    float X() const { return label->GetTransform()->LocalPosition().x; }

    Ref<widgets::Panel> panel;
    Ref<widgets::Label> label;
    Ref<LongNameMove> marquee;
};

TEST_F(MarqueeTest, ALongLabelPausesSlidesAndJumpsBackUntilItIsShort) {
    EXPECT_TRUE(marquee->Move(false));
    EXPECT_EQ(panel->Clipping(), widgets::Clipping::SoftClip);
    EXPECT_EQ(label->Pivot(), widgets::Pivot::BottomLeft);
    // 150 - 200 - 120 = -170, so a wider label slides further to the left.
    EXPECT_EQ(marquee->tox, 150 - 200 - 120);
    // Still inside the pause, which outlasts 0.9 seconds but is over by the next check.
    RunFor(0.9);
    EXPECT_EQ(X(), 10);
    RunFor(0.2 + 3.5 / 2);
    // Halfway between 10 and -170 is -80.
    EXPECT_NEAR(X(), (10.0f + marquee->tox) / 2, 5);
    RunFor(3.5 / 2);
    EXPECT_EQ(X(), 10) << "back at the start for the next pause";
    EXPECT_TRUE(marquee->canMove);

    // Exactly as wide as the room still counts as long; narrower, it stands centred without clipping.
    label->Width(120);
    EXPECT_TRUE(marquee->Check());
    label->Width(80);
    EXPECT_FALSE(marquee->Move(true));
    EXPECT_EQ(label->Pivot(), widgets::Pivot::Bottom);
    // A short label stands at 0, not at the start position of 10 given to UpdateData.
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(panel->Clipping(), widgets::Clipping::None);
}

}  // namespace
}  // namespace qv
