/*
 * Sends simulated pointer input through an event camera and checks which objects hear it, in what
 * order, and how buttons, sliders and listeners respond. A recording component turns the messages
 * into one line of text, and taking that text empties it, so each check covers only what came
 * since the last one. Frames must run after objects are set up and after each pointer step,
 * because a press and a move made without frames between them would not be seen as separate steps.
 * The last test runs delegate lists directly, with no pointer at all.
 */
#include "engine/driver/driver.h"
#include "engine/input/box_collider.h"
#include "widget_fixture.h"
#include "widgets/button.h"
#include "widgets/event_camera.h"
#include "widgets/event_listener.h"
#include "widgets/slider.h"
#include "widgets/widget_tools.h"

namespace qv::widgets {
namespace {

using namespace engine;

/// Writes down every message that reaches its object, as "name(argument)".
class Listener final : public Component {
public:
    // Messages are joined by single spaces, and a null argument leaves the bare name, as in
    // "OnDragStart". A vector brings brackets of its own from ToString, hence the doubled ones in
    // "OnDrag((10.00, 0.00))".
    bool ReceiveMessage(std::string_view name, const Value& argument) override {
        heard += (heard.empty() ? "" : " ") + std::string(name);
        if (argument.Is<Vector2>()) {
            heard += "(" + engine::ToString(argument.As<Vector2>()) + ")";
        } else if (!argument.IsNull()) {
            heard += "(" + argument.ToString() + ")";
        }
        return true;
    }

    // Returns the record and leaves it empty in one step.
    std::string Take() { return std::exchange(heard, {}); }

    std::string heard;
};

class EventsTest : public test::WidgetFixture {
protected:
    EventsTest() { events = EnableEvents(); }

    Ref<Sprite> MakeTarget(const Rect& area, int depth) {
        auto sprite = MakeSprite(atlas, area, depth);
        WidgetTools::AddWidgetCollider(*sprite->Owner());
        return sprite;
    }

    // Kept so that a test can switch the camera off or change its mask.
    Ref<EventCamera> events;
    Ref<UIAtlas> atlas = MakeAtlas({255, 255, 255});
};

TEST_F(EventsTest, AClickReachesOnlyTheTopmostButton) {
    // The areas overlap from 20 to 40 on both axes: (30, 30) lies in both, where depth 2 wins over
    // depth 1, and (10, 10) lies in the lower one alone.
    const auto below = MakeTarget({0, 0, 40, 40}, 1)->Owner()->AttachComponent<Button>();
    const auto above = MakeTarget({20, 20, 40, 40}, 2)->Owner()->AttachComponent<Button>();
    int belowClicks = 0;
    int aboveClicks = 0;
    below->onClick += [&] { ++belowClicks; };
    above->onClick += [&] { ++aboveClicks; };
    RunFrames();

    Driver::Click({30, 30});
    RunFrames(3);
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);

    Driver::Click({10, 10});
    RunFrames(3);
    EXPECT_EQ(belowClicks, 1);

    // A disabled button ignores it, and so does everything while the event camera is off.
    above->IsEnabled(false);
    // The disabled button still covers the one below: the click is not passed down, so both counts
    // stay as they were.
    Driver::Click({30, 30});
    RunFrames(3);
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 1);
    events->Enabled(false);
    Driver::Click({10, 10});
    RunFrames(3);
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(EventsTest, APressBecomesADragOnlyPastTheThreshold) {
    const auto listener = MakeTarget({0, 0, 64, 64}, 0)->Owner()->AttachComponent<Listener>();
    // The pointer is brought over the object first, so that the hover message is taken apart from
    // those of the press.
    Driver::MovePointer({10, 10});
    RunFrames(2);
    EXPECT_EQ(listener->Take(), "OnHover(True)");

    Driver::PressPointer({10, 10});
    RunFrames(2);
    // A move of (2, 1) stays under the threshold, so the press is all that is heard.
    Driver::MovePointer({12, 11});
    RunFrames(2);
    EXPECT_EQ(listener->Take(), "OnPress(True)");
    // This move passes the threshold. OnDrag carries the last step, 22 - 12 = 10, and not the 12
    // pixels since the press. The release after a drag gives no OnClick.
    Driver::MovePointer({22, 11});
    RunFrames(2);
    Driver::ReleasePointer({22, 11});
    RunFrames(2);
    EXPECT_EQ(listener->Take(), "OnDragStart OnDrag((10.00, 0.00)) OnDragEnd OnPress(False)");

    Driver::Click({30, 30});
    RunFrames(3);
    EXPECT_EQ(listener->Take(), "OnPress(True) OnPress(False) OnClick");
}

TEST_F(EventsTest, AButtonShowsItsStatesInColour) {
    const auto sprite = MakeTarget({0, 0, 30, 30}, 0);
    const auto button = sprite->Owner()->AttachComponent<Button>();
    // With no duration the colours change at once, so they can be compared exactly after two
    // frames.
    button->duration = 0;
    RunFrames();
    Driver::MovePointer({10, 10});
    RunFrames(2);
    EXPECT_EQ(button->State(), ButtonState::Hover);
    EXPECT_EQ(sprite->Color(), button->hover);
    Driver::PressPointer({10, 10});
    RunFrames(2);
    EXPECT_EQ(sprite->Color(), button->pressed);
    // Let go outside the 30-pixel sprite, the button returns to its normal colour and not to the
    // hover one.
    Driver::ReleasePointer({50, 50});
    RunFrames(2);
    EXPECT_EQ(sprite->Color(), engine::Color::White());
    // The disabled colour is set within the call, with no frame run before the check.
    button->IsEnabled(false);
    EXPECT_EQ(sprite->Color(), button->disabledColor);
}

TEST_F(EventsTest, TheMaskKeepsOtherLayersOutAndTheScaleFollowsHoverAndPress) {
    const auto sprite = MakeTarget({0, 0, 30, 30}, 0);
    const auto scale = sprite->Owner()->AttachComponent<ButtonScale>();
    const auto listener = sprite->Owner()->AttachComponent<Listener>();
    RunFrames();
    Driver::MovePointer({10, 10});
    RunFrames(2);
    EXPECT_EQ(sprite->GetTransform()->LocalScale(), scale->hover);
    Driver::PressPointer({10, 10});
    RunFrames(2);
    EXPECT_EQ(sprite->GetTransform()->LocalScale(), scale->pressed);
    Driver::ReleasePointer({50, 50});
    RunFrames(2);
    EXPECT_EQ(sprite->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    // Throws away the hover and press messages so far, so that the empty record below speaks for
    // the masked click alone.
    listener->Take();

    // The mask has one bit for each layer; this clears the sprite's own bit and leaves the others
    // set.
    events->eventMask = ~(1 << sprite->Owner()->Layer());
    Driver::Click({10, 10});
    RunFrames(3);
    EXPECT_EQ(listener->Take(), "");
}

TEST_F(EventsTest, TheCameraOfTheInterfaceRootIsCurrentAndADragPassesOverOthers) {
    const auto root = MakeObject("UI Root");
    const auto uiCamera = MakeObject("Camera", root);
    // This camera draws nothing; it is there only to carry the event camera. Being under the
    // interface root, that one becomes current although the fixture has made another before it.
    uiCamera->AttachComponent<Camera>()->cullingMask = 0;
    const auto ui = uiCamera->AttachComponent<EventCamera>();
    EXPECT_EQ(EventCamera::Current(), ui);

    const auto source = MakeTarget({0, 0, 30, 30}, 0)->Owner()->AttachComponent<Listener>();
    // The two areas lie side by side with a gap of 4, so x 10 is on the source and x 50 on the
    // target.
    const auto target = MakeTarget({34, 0, 30, 30}, 0);
    const auto over = target->Owner()->AttachComponent<Listener>();
    const auto colour = target->Owner()->AttachComponent<ButtonColor>();
    colour->duration = 0;
    RunFrames();
    Driver::PressPointer({10, 10});
    RunFrames(2);
    // The target hears OnDragOver, not OnHover, while the button is held on another object, and
    // its ButtonColor answers with the pressed colour.
    Driver::MovePointer({50, 10});
    RunFrames(2);
    EXPECT_EQ(over->Take(), "OnDragOver(Sprite (Engine.SceneObject))");
    EXPECT_EQ(target->Color(), colour->pressed);
    Driver::MovePointer({10, 10});
    RunFrames(2);
    EXPECT_EQ(over->Take(), "OnDragOut(Sprite (Engine.SceneObject))");
    EXPECT_EQ(target->Color(), engine::Color::White());
    // The pointer is back on the source where it was pressed, yet no OnClick follows, because a
    // drag took place in between. In each step of the record OnDrag comes before the OnDragOut or
    // OnDragOver that the same move causes.
    Driver::ReleasePointer({10, 10});
    RunFrames(2);
    // The dragged object is told when the pointer leaves it and comes back, as any other is.
    EXPECT_EQ(source->Take(),
              "OnHover(True) OnPress(True) OnDragStart OnDrag((40.00, 0.00)) OnDragOut(Sprite (Engine.SceneObject)) "
              "OnDrag((-40.00, 0.00)) OnDragOver(Sprite (Engine.SceneObject)) OnDragEnd OnPress(False)");
}

TEST_F(EventsTest, ASliderFollowsThePointerAndSnapsToItsSteps) {
    const auto bar = MakeTarget({0, 20, 60, 10}, 0);
    bar->Type(SpriteType::Filled);
    bar->Direction(FillDirection::Horizontal);
    const auto slider = bar->Owner()->AttachComponent<Slider>();
    // The slider shows its value by filling this sprite, so the value and the fill amount must
    // agree.
    slider->foreground = bar;
    int changes = 0;
    slider->onChange += [&] { ++changes; };
    RunFrames();

    // The bar runs from x 0 to 60, so a press at 45 gives 45 / 60 = 0.75 without any drag, and the
    // move to 15 gives 0.25. Each new value reports once; the release at the same place adds
    // nothing.
    Driver::PressPointer({45, 25});
    RunFrames(2);
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.75f);
    Driver::MovePointer({15, 25});
    RunFrames(2);
    Driver::ReleasePointer({15, 25});
    RunFrames(2);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_EQ(changes, 2);

    // Three steps allow 0, 0.5 and 1. The value 0.3 is nearest to 0.5: 0.3 * 2 = 0.6 rounds to 1,
    // and 1 / 2 = 0.5.
    slider->numberOfSteps = 3;
    slider->Value(0.3f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
}

TEST_F(EventsTest, AListenerCallsItsCallbacksWithItsObject) {
    const auto target = MakeTarget({0, 0, 30, 30}, 0);
    // The first Get adds the listener, as the object has none; a second returns the same one, so
    // callbacks set earlier are kept.
    const auto listener = EventListener::Get(*target->Owner());
    EXPECT_EQ(EventListener::Get(*target->Owner()), listener);
    std::string heard;
    listener->onPress = [&](const Ref<SceneObject>&, bool down) { heard += down ? "down " : "up "; };
    listener->onClick = [&](const Ref<SceneObject>& clicked) {
        heard += "click ";
        EXPECT_EQ(clicked, target->Owner());
    };
    RunFrames();
    // The release is reported before the click, as with the recorded messages.
    Driver::Click({10, 10});
    RunFrames(3);
    EXPECT_EQ(heard, "down up click ");
    heard.clear();
    // Messages reach a disabled component, as they do any other; an inactive object hears nothing.
    target->Owner()->SetActive(false);
    Driver::Click({10, 10});
    RunFrames(3);
    EXPECT_EQ(heard, "");
}

TEST_F(EventsTest, DelegatesRunInOrderAndOneShotsLeaveTheirList) {
    const auto list = New<List<Ref<EventDelegate>>>();
    const auto target = MakeTarget({0, 0, 30, 30}, 0)->Owner()->AttachComponent<Listener>();
    std::string ran;
    const Callback<void()> first = [&] { ran += "first "; };
    // The flag makes it a one-shot. The second Add finds an equal callback and adds nothing,
    // though its flag differs.
    EventDelegate::Add(*list, first, true);
    EventDelegate::Add(*list, first, false);
    EXPECT_EQ(list->Count(), 1) << "an equal callback is there";
    // A delegate may also name a method: running it sends that message to the target object, where
    // the Listener writes it down.
    const auto message = New<EventDelegate>();
    message->target = target->Owner();
    message->methodName = "OnRefresh";
    list->Add(message);
    // One that empties the list while it runs.
    EventDelegate::Add(
        *list,
        [&] {
            ran += "clear ";
            list->Clear();
        },
        false);
    // A delegate with neither callback nor target, placed after the one that clears the list:
    // Execute must cope with both the empty entry and a list that shrinks under it.
    list->Add(New<EventDelegate>());

    EventDelegate::Execute(list);
    EXPECT_EQ(ran, "first clear ");
    EXPECT_EQ(target->Take(), "OnRefresh");
    EXPECT_EQ(list->Count(), 0);

    // The first Execute runs the one-shot and takes it out, so the second finds nothing to run and
    // "first " is added only once.
    EventDelegate::Add(*list, first, true);
    EventDelegate::Execute(list);
    EventDelegate::Execute(list);
    EXPECT_EQ(ran, "first clear first ");
    EventDelegate::Add(*list, first, false);
    // Remove tells whether it found the callback, so repeating it gives false.
    EXPECT_TRUE(EventDelegate::Remove(*list, first));
    EXPECT_FALSE(EventDelegate::Remove(*list, first));
}

}  // namespace
}  // namespace qv::widgets
