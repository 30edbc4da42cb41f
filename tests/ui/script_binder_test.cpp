#include "ui/script_binder.h"

#include <gmock/gmock.h>

#include "support/world_fixture.h"
#include "widgets/button.h"

namespace qv {
namespace {

using engine::SceneObject;

class ScriptBinderTest : public test::WorldFixture {
protected:
    Ref<ScriptBinder> binder = MakeComponent<ScriptBinder>();
    std::vector<std::string> ran;

    Action Note(std::string what) {
        return [this, what] { ran.push_back(what); };
    }
};

TEST_F(ScriptBinderTest, LooksUpByNameAndWalksTheItemsInOrder) {
    const auto first = MakeObject("first");
    const auto second = MakeObject("second");
    const auto third = MakeObject("third");
    binder->scriptItems = {{first, "a"}, {second, "b"}, {third, "a"}};

    EXPECT_EQ(binder->GetObject("a"), first);  // the first of two with one name
    EXPECT_EQ(binder->GetObject<SceneObject>("b"), second);
    EXPECT_EQ(binder->GetObject("c"), nullptr);
    EXPECT_EQ(binder->findItemLabel("b"), 1);
    EXPECT_EQ(binder->findItemLabel("c"), -1);

    EXPECT_EQ(binder->GetValue(), first);
    EXPECT_EQ(binder->GetValue(), second);
    EXPECT_EQ(binder->GetValue(), third);
    EXPECT_EQ(binder->GetValue(), nullptr);
    binder->ResetValue();
    EXPECT_EQ(binder->GetValue(), first);
}

TEST_F(ScriptBinderTest, APendingSlotTakesTheNewCallbackButKeepsTheFirstDueTime) {
    binder->Invoke(2, Note("A"));
    RunFor(1);
    binder->Invoke(5, Note("B"));
    RunFor(0.95);
    EXPECT_TRUE(ran.empty());
    RunFor(0.1);
    EXPECT_THAT(ran, testing::ElementsAre("B"));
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
    Action again;
    again = [&] {
        if (++runs < 3) binder->Invoke(0.1f, again);
    };
    binder->Invoke(0.1f, again);
    RunFor(1);
    EXPECT_EQ(runs, 3);
}

TEST_F(ScriptBinderTest, RepeatingSlotsRunUntilStopped) {
    binder->InvokeRepeating2(0.5f, 0.5f, Note("tick"));
    RunFor(1.55);
    EXPECT_EQ(ran.size(), 3u);
    binder->StopAllTimers();
    RunFor(2);
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(ScriptBinderTest, TeardownUnhooksOnceNestedBindersTooAndEmptiesTheSlots) {
    const auto button = MakeObject("button")->AttachComponent<widgets::Button>();
    int clicks = 0;
    button->onClick += [&] { ++clicks; };
    const auto inner = MakeComponent<ScriptBinder>();
    const auto innerButton = MakeObject("inner button")->AttachComponent<widgets::Button>();
    innerButton->onClick += [&] { ++clicks; };
    inner->scriptItems = {{innerButton, "ok"}};
    binder->scriptItems = {{button, "ok"}, {inner, "child"}};
    binder->Invoke(0.5f, Note("timer"));

    binder->DestroyWithFrame();
    EXPECT_EQ(button->onClick.Count(), 0);
    EXPECT_EQ(innerButton->onClick.Count(), 0);
    EXPECT_TRUE(inner->IsTornDown());
    EXPECT_EQ(binder->GetObject("ok"), nullptr);
    EXPECT_EQ(inner->GetObject("ok"), nullptr);
    EXPECT_EQ(binder->scriptItems.size(), 2u);
    EXPECT_TRUE(button);  // the controls themselves stay

    // A second teardown finds nothing to unhook, even if a handler came back meanwhile.
    button->onClick += [&] { ++clicks; };
    binder->DestroyWithFrame();
    EXPECT_EQ(button->onClick.Count(), 1);
    RunFor(1);
    EXPECT_TRUE(ran.empty());
}

}  // namespace
}  // namespace qv
