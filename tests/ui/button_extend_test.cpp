/*
 * Drives a UIButtonExtend through the messages a pointer would send and checks what shows on three
 * neighbours: the sprite, the collider and the caption label. The fixture builds the button once
 * per test, and the tests then send clicks, hovers, presses and drags by name through the owner
 * object. Cooldown tests advance time with RunFor, so each expected caption depends on how many
 * seconds have run since the cooldown last started.
 */
#include <gmock/gmock.h>

#include "engine/input/box_collider.h"
#include "support/world_fixture.h"
#include "ui/ui_button_extend.h"
#include "widgets/event_camera.h"
#include "widgets/label.h"
#include "widgets/sprite.h"

namespace qv {
namespace {

using widgets::ButtonState;

class ButtonExtendTest : public test::WorldFixture {
protected:
    ButtonExtendTest() {
        const auto object = MakeObject("button");
        // The object stays inactive while its parts and sprite names are set, so the button first
        // becomes active with its caption, collider and sprites in place.
        object->SetActive(false);
        sprite = object->AttachComponent<widgets::Sprite>();
        sprite->SpriteName("btn_normal");
        collider = object->AttachComponent<engine::BoxCollider>();
        caption = MakeObject("caption", object)->AttachComponent<widgets::Label>();
        caption->Text("确定");
        button = object->AttachComponent<UIButtonExtend>();
        button->hoverSprite = "btn_hover";
        button->pressedSprite = "btn_down";
        button->disabledSprite = "btn_grey";
        // The handler checks that current names this button while handlers run; the first test
        // checks that it is null again afterwards.
        button->onClick += [this] {
            ++clicks;
            EXPECT_EQ(UIButtonExtend::current, button);
        };
        object->SetActive(true);
        RunFrames();
    }

    Ref<widgets::Sprite> sprite;
    Ref<engine::BoxCollider> collider;
    Ref<widgets::Label> caption;
    Ref<UIButtonExtend> button;
    int clicks = 0;
};

TEST_F(ButtonExtendTest, AClickStartsACooldownCountedDownOnTheCaption) {
    EXPECT_EQ(button->ButtonName, "确定");
    button->DisabledTime = 3;
    button->Owner()->SendMessage("OnClick");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(UIButtonExtend::current, nullptr);
    // The first sample is taken before any time passes, because the click itself must already show
    // the full count. With DisabledTime 3 the samples are 3 at once, 2 and 1 after one and two
    // seconds, and the original caption after the third.
    std::vector<std::string> shown{caption->Text()};
    EXPECT_EQ(sprite->SpriteName(), "btn_grey");
    EXPECT_FALSE(collider->Enabled());
    // The pointer that clicked is still over it: the cooldown keeps its look.
    button->Owner()->SendMessage("OnHover", true);
    EXPECT_EQ(sprite->SpriteName(), "btn_grey");
    for (int second = 0; second < 3; ++second) {
        RunFor(1.0);
        shown.push_back(caption->Text());
    }
    EXPECT_THAT(shown, testing::ElementsAre("3", "2", "1", "确定"));
    EXPECT_TRUE(collider->Enabled());
    EXPECT_EQ(sprite->SpriteName(), "btn_normal");

    // Without a cooldown a click only runs the handlers.
    button->DisabledTime = 0;
    button->Owner()->SendMessage("OnClick");
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(collider->Enabled());
    EXPECT_EQ(caption->Text(), "确定");
}

TEST_F(ButtonExtendTest, ADeactivationDuringTheCooldownLeavesTheButtonUsable) {
    button->DisabledTime = 5;
    button->Owner()->SendMessage("OnClick");
    RunFor(1.0);
    button->Owner()->SetActive(false);
    button->Owner()->SetActive(true);
    EXPECT_TRUE(collider->Enabled());
    EXPECT_EQ(caption->Text(), "确定");
    EXPECT_EQ(sprite->SpriteName(), "btn_normal");
    // Four of the five seconds were left when the object was hidden. Running on shows that no
    // leftover countdown writes a number over the restored caption.
    RunFor(2.0);
    EXPECT_EQ(caption->Text(), "确定");

    // A click whose handler hides the button, as closing its panel does, leaves it usable for the next showing.
    button->onClick += [this] { button->Owner()->SetActive(false); };
    // DisabledTime is still 5, so this click asks for a cooldown while its own handler deactivates
    // the object.
    button->Owner()->SendMessage("OnClick");
    button->Owner()->SetActive(true);
    EXPECT_TRUE(collider->Enabled());
    EXPECT_EQ(sprite->SpriteName(), "btn_normal");
    EXPECT_EQ(caption->Text(), "确定");
}

TEST_F(ButtonExtendTest, ACooldownStartedAgainCountsFromTheStart) {
    button->DisabledTime = 3;
    button->Owner()->SendMessage("OnClick");
    RunFor(1.0);
    EXPECT_EQ(caption->Text(), "2");
    // The restart comes one second in, with 2 showing. One second later the caption must read 2
    // again, not 1 or 0, so the earlier countdown no longer counts alongside the new one.
    button->SetDisabled();
    EXPECT_EQ(caption->Text(), "3");
    RunFor(1.0);
    EXPECT_EQ(caption->Text(), "2");
    RunFor(1.0);
    EXPECT_EQ(caption->Text(), "1");
    EXPECT_FALSE(collider->Enabled());
    RunFor(1.0);
    EXPECT_EQ(caption->Text(), "确定");
    EXPECT_TRUE(collider->Enabled());
}

TEST_F(ButtonExtendTest, StatesSwapSpritesButNeverTint) {
    button->Owner()->SendMessage("OnHover", true);
    EXPECT_EQ(sprite->SpriteName(), "btn_hover");
    button->Owner()->SendMessage("OnPress", true);
    EXPECT_EQ(sprite->SpriteName(), "btn_down");
    EXPECT_EQ(button->state(), ButtonState::Pressed);
    // Half a second gives a gradual tint time to show before the colour is compared with white.
    RunFor(0.5);
    EXPECT_EQ(sprite->Color(), engine::Color::White());

    // A drag that began elsewhere passes over without a pressed look, unless the button highlights drags.
    button->Owner()->SendMessage("OnPress", false);
    const Ref<widgets::EventTouch> touch = widgets::EventCamera::currentTouch;
    touch->pressed = MakeObject("elsewhere");
    button->Owner()->SendMessage("OnDragOver");
    EXPECT_EQ(sprite->SpriteName(), "btn_hover");
    button->dragHighlight = true;
    button->Owner()->SendMessage("OnDragOver");
    EXPECT_EQ(sprite->SpriteName(), "btn_down");
    button->dragHighlight = false;
    // The press now belongs to the button itself, so dragging out changes its look even with
    // dragHighlight off.
    touch->pressed = button->Owner();
    button->Owner()->SendMessage("OnDragOut");
    EXPECT_EQ(sprite->SpriteName(), "btn_normal");
    // The touch is reached through a static, so the press is cleared rather than left pointing at
    // this test's button.
    touch->pressed = nullptr;

    button->SetDisabled(true, "已领取");
    EXPECT_EQ(caption->Text(), "已领取");
    EXPECT_FALSE(collider->Enabled());
    // Enabling brings back the caption from before the disabling, not the text passed in with it.
    button->SetDisabled(false, "");
    EXPECT_EQ(caption->Text(), "确定");
    EXPECT_EQ(sprite->SpriteName(), "btn_normal");

    button->SetScale(false);
    EXPECT_FALSE(button->Owner()->FindComponent<widgets::ButtonScale>()->Enabled());

    // With no label beneath it, the button must still attach, and its name stays empty.
    const auto bare = MakeObject("bare")->AttachComponent<UIButtonExtend>();
    EXPECT_EQ(bare->ButtonName, "");
}

}  // namespace
}  // namespace qv
