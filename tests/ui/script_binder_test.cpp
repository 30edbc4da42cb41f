/*
 * Covers the three jobs of a binder: finding referenced objects and components by name, running
 * delayed and repeating callbacks in numbered slots, and unhooking everything on teardown. The
 * look-up tests fill scriptItems directly or through the text form, and the order of that list
 * matters for duplicates, indices and GetValue. The timer tests record what ran in one shared list
 * and step time with RunFor.
 */
#include "ui/screen/script_binder.h"

#include <gmock/gmock.h>

#include "support/world_fixture.h"
#include "widgets/button.h"
#include "widgets/event_listener.h"
#include "widgets/label.h"

namespace qv {
namespace {

using engine::SceneObject;

class ScriptBinderTest : public test::WorldFixture {
protected:
    Ref<ScriptBinder> binder = MakeComponent<ScriptBinder>();
    std::vector<std::string> ran;

    // The action writes to the fixture's own list through this, and copies the text each time so
    // that a repeating slot can run it again.
    Action Note(std::string what) {
        return [this, what = std::move(what)] { ran.push_back(what); };
    }
};

TEST_F(ScriptBinderTest, LooksUpByNameAndWalksTheItemsInOrder) {
    const auto first = MakeObject("first");
    const auto second = MakeObject("second");
    const auto third = MakeObject("third");
    binder->scriptItems = {{first, "a"}, {second, "b"}, {third, "a"}};

    EXPECT_EQ(binder->GetObject("a"), first);  // the first of two with one name
    EXPECT_EQ(binder->GetScript<SceneObject>("b"), second);
    EXPECT_EQ(binder->GetObject("c"), nullptr);
    EXPECT_EQ(binder->findItemLabel("b"), 1);
    EXPECT_EQ(binder->findItemLabel("c"), -1);

    // GetValue keeps a cursor in the binder: each call gives the next item, null past the end,
    // until ResetValue goes back to the first.
    EXPECT_EQ(binder->GetValue(), first);
    EXPECT_EQ(binder->GetValue(), second);
    EXPECT_EQ(binder->GetValue(), third);
    EXPECT_EQ(binder->GetValue(), nullptr);
    binder->ResetValue();
    EXPECT_EQ(binder->GetValue(), first);
}

TEST_F(ScriptBinderTest, TypedLookUpsReachTheComponentsOfAReferencedObjectAndTheObjectOfAComponent) {
    const auto object = MakeObject("title");
    const auto button = object->AttachComponent<widgets::Button>();
    // One entry refers to the object and the other to its button, so each look-up has to cross
    // from one kind to the other.
    binder->scriptItems = {{object, "byObject"}, {button, "byComponent"}};
    EXPECT_EQ(binder->GetScript<widgets::Button>("byObject"), button);
    EXPECT_EQ(binder->GetScript<SceneObject>("byComponent"), object);
    // Asking for a base class finds the derived component.
    EXPECT_EQ(binder->GetScript<widgets::ButtonColor>("byComponent"), button);
    EXPECT_EQ(binder->GetScript<ScriptBinder>("byObject"), nullptr);
    EXPECT_EQ(binder->GetScript<widgets::Button>("missing"), nullptr);
}

TEST_F(ScriptBinderTest, ATemplatesTextFormNamesObjectsOrTheirComponentsByClass) {
    const auto panel = MakeObject("panel");
    const auto child = MakeObject("child", panel);
    const auto label = MakeObject("text", child)->AttachComponent<widgets::Label>();
    const auto bound = panel->AttachComponent<ScriptBinder>();
    // Each entry is name=path:Class, with entries split by semicolons. The path starts at the
    // binder's own object, an empty path means that object, and without a class the entry names
    // the object itself.
    bound->itemPaths = "lb_tips=child/text:Widgets.Label;box=child;self=;none=child/text:Widgets.Sprite;lost=nowhere";
    bound->OnAfterLoad();
    // Entries that find nothing still take their place, so the index of a later name does not
    // shift: lost stays at 4.
    ASSERT_EQ(bound->scriptItems.size(), 5u);
    // A script's plain look-up gives the component itself, as an authored binder would.
    EXPECT_EQ(bound->GetObject("lb_tips"), label);
    EXPECT_EQ(bound->GetObject("box"), child);
    EXPECT_EQ(bound->GetObject("self"), panel);
    EXPECT_EQ(bound->GetObject("none"), nullptr);
    EXPECT_EQ(bound->GetObject("lost"), nullptr);
    EXPECT_EQ(bound->findItemLabel("lost"), 4);
}

TEST_F(ScriptBinderTest, APendingSlotTakesTheNewCallbackButKeepsTheFirstDueTime) {
    binder->Invoke(2, Note("A"));
    RunFor(1);
    // A is due at 2 seconds. This call at 1 second swaps in B but not its delay, so B runs at 2
    // and not at 1 + 5 = 6.
    binder->Invoke(5, Note("B"));
    RunFor(0.95);
    EXPECT_TRUE(ran.empty());
    RunFor(0.1);
    EXPECT_THAT(ran, testing::ElementsAre("B"));
    // Runs on to about 7 seconds, past the 6 at which B's own delay would have ended.
    RunFor(5);
    EXPECT_THAT(ran, testing::ElementsAre("B"));  // once only
}

TEST_F(ScriptBinderTest, AStoppedSlotRunsNothingAndIsFreeAgain) {
    binder->Invoke3(1, Note("A"));
    binder->StopInvoke3();
    RunFor(1.5);
    EXPECT_TRUE(ran.empty());
    binder->Invoke3(0.5f, Note("B"));
    RunFor(0.6);
    EXPECT_THAT(ran, testing::ElementsAre("B"));
}

TEST_F(ScriptBinderTest, AOneShotThatArmsItselfAgainKeepsWhatItSet) {
    int runs = 0;
    // Declared before it is assigned, so that the lambda can capture the variable and arm itself
    // again.
    Action again;
    again = [&] {
        // The slot is armed from within its own callback. If the binder emptied the slot after the
        // call instead of before it, this new entry would be lost and runs would stop at 1.
        if (++runs < 3) binder->Invoke(0.1f, again);
    };
    binder->Invoke(0.1f, again);
    RunFor(1);
    EXPECT_EQ(runs, 3);
}

TEST_F(ScriptBinderTest, RepeatingSlotsRunUntilStopped) {
    binder->InvokeRepeating2(0.5f, 0.5f, Note("tick"));
    RunFor(1.55);
    // Due at 0.5, 1 and 1.5 seconds, which makes three ticks within 1.55.
    EXPECT_EQ(ran.size(), 3u);
    binder->StopAllTimers();
    RunFor(2);
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(ScriptBinderTest, TeardownUnhooksOnceNestedBindersTooAndEmptiesTheSlots) {
    const auto button = MakeObject("button")->AttachComponent<widgets::Button>();
    int clicks = 0;
    button->onClick += [&] { ++clicks; };
    const auto listener = MakeObject("listener")->AttachComponent<widgets::EventListener>();
    listener->parameter = Value(4);
    listener->onClick = [&](const Ref<SceneObject>&) { ++clicks; };
    listener->onPress = [&](const Ref<SceneObject>&, bool) { ++clicks; };
    const auto inner = MakeComponent<ScriptBinder>();
    const auto innerButton = MakeObject("inner button")->AttachComponent<widgets::Button>();
    innerButton->onClick += [&] { ++clicks; };
    inner->scriptItems = {{innerButton, "ok"}};
    // The inner binder is reached only as an item of the outer one, and its button only through
    // the inner one.
    binder->scriptItems = {{button, "ok"}, {inner, "child"}, {listener, "close"}};
    binder->Invoke(0.5f, Note("timer"));

    binder->DestroyWithFrame();
    EXPECT_EQ(button->onClick.Count(), 0);
    EXPECT_EQ(innerButton->onClick.Count(), 0);
    EXPECT_TRUE(inner->IsTornDown());
    EXPECT_EQ(binder->GetObject("ok"), nullptr);
    EXPECT_EQ(inner->GetObject("ok"), nullptr);
    // The entries remain while their references are cleared, so look-ups by name give null
    // although the list keeps its length.
    EXPECT_EQ(binder->scriptItems.size(), 3u);
    EXPECT_FALSE(listener->onClick);
    EXPECT_TRUE(listener->parameter.IsNull());
    EXPECT_TRUE(listener->onPress);  // only the click is unhooked
    EXPECT_TRUE(button);             // the controls themselves stay

    // A second teardown finds nothing to unhook, even if a handler came back meanwhile.
    button->onClick += [&] { ++clicks; };
    binder->DestroyWithFrame();
    // The binder remembers that it was torn down, so the handler added since then survives.
    EXPECT_EQ(button->onClick.Count(), 1);
    // Long enough for the timer set to 0.5 seconds before the teardown, which must not run.
    RunFor(1);
    EXPECT_TRUE(ran.empty());
}

}  // namespace
}  // namespace qv
