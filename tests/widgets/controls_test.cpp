/*
 * Clicks, types and presses keys through the simulated driver and checks what text inputs and
 * toggles hold, show and report. The fixture switches events on before each test, and a control is
 * placed on a sprite with a collider so that clicks can hit it. Results of simulated input are
 * read only after some frames have run. The validation test goes round the keyboard and calls the
 * input directly, so it needs no selection and no frames between cases.
 */
#include "engine/driver/driver.h"
#include "widget_fixture.h"
#include "widgets/event_camera.h"
#include "widgets/label.h"
#include "widgets/text_input.h"
#include "widgets/toggle.h"
#include "widgets/widget_tools.h"

namespace qv::widgets {
namespace {

using namespace engine;

class ControlsTest : public test::WidgetFixture {
protected:
    ControlsTest() { EnableEvents(); }

    /// A control with a collider over the area.
    template <class T>
    Ref<T> MakeControl(const Rect& area) {
        const auto sprite = MakeSprite(atlas, area);
        WidgetTools::AddWidgetCollider(*sprite->Owner());
        return sprite->Owner()->template AttachComponent<T>();
    }

    // The label and the default text are set before the frames run, so a test receives an input
    // whose label already shows "Say something" while its value is still empty.
    Ref<TextInput> MakeInput() {
        auto input = MakeControl<TextInput>({0, 0, 40, 20});
        input->label = MakeObject("Label", input->Owner())->AttachComponent<Label>();
        input->defaultText = "Say something";
        RunFrames();
        return input;
    }

    Ref<UIAtlas> atlas = MakeAtlas({255, 255, 255});
};

TEST_F(ControlsTest, TypedTextArrivesInTheSelectedInput) {
    const auto input = MakeInput();
    int submits = 0;
    input->onSubmit += [&] { ++submits; };
    EXPECT_EQ(input->label->Text(), "Say something");
    // Text typed while nothing is selected is lost, not saved up: once the input is selected, its
    // value holds only what is typed from then on.
    Driver::TypeText("lost");
    RunFrames(2);
    EXPECT_EQ(input->Value(), "") << "not selected yet";

    Driver::Click({10, 10});
    RunFrames(3);
    ASSERT_TRUE(input->IsSelected());
    Driver::TypeText("héllo 世界");
    RunFrames(2);
    EXPECT_EQ(input->Value(), "héllo 世界");
    EXPECT_EQ(input->label->Text(), "héllo 世界");

    // Backspace takes off one whole character, 界, though it is three bytes in UTF-8. Return then
    // submits once and adds no line break to the value.
    Driver::PressKey(Key::Backspace);
    RunFrames(2);
    Driver::ReleaseKey(Key::Backspace);
    Driver::PressKey(Key::Return);
    RunFrames(2);
    Driver::ReleaseKey(Key::Return);
    RunFrames(2);
    EXPECT_EQ(input->Value(), "héllo 世");
    EXPECT_EQ(submits, 1);

    // A press elsewhere ends the selection.
    Driver::Click({60, 60});
    RunFrames(3);
    EXPECT_FALSE(input->IsSelected());
    Driver::TypeText("x");
    RunFrames(2);
    EXPECT_EQ(input->Value(), "héllo 世");
}

TEST_F(ControlsTest, TheValidationAndTheLimitFilterWhatIsTyped) {
    struct Case {
        InputValidation validation;
        int limit;
        std::string typed, kept;
    };
    // A minus counts only in front and a Float takes one point, so "1.2.3-" leaves "1.23". Name
    // drops the leading and the doubled space and sets the case of each letter. The limit counts
    // UTF-16 units: 😀 needs two, so after "ab" it is refused whole at 3 and fits at 4, where "c"
    // is then refused. A limit of 0 means none.
    const Case cases[] = {
        {InputValidation::Integer, 0, "-12-3a", "-123"},
        {InputValidation::Float, 0, "1.2.3-", "1.23"},
        {InputValidation::Alphanumeric, 0, "a_b 9é", "ab9"},
        {InputValidation::Name, 0, " jOHN  smith", "John Smith"},
        {InputValidation::None, 3, "ab😀", "ab"},
        {InputValidation::None, 4, "ab😀c", "ab😀"},
        {InputValidation::None, 0, "a\tb\x01", "ab"},
    };
    const auto input = MakeInput();
    for (const Case& c : cases) {
        input->Value("");
        input->validation = c.validation;
        input->characterLimit = c.limit;
        input->Insert(c.typed);
        EXPECT_EQ(input->Value(), c.kept) << c.typed;
    }
    input->validation = InputValidation::None;
    input->characterLimit = 0;
    input->Value("");
    // Returning 0 refuses the character. The position must equal the length of the text so far,
    // which proves that Insert offers the characters one by one at the end.
    input->onValidate = [](const std::u16string& text, int position, char16_t added) -> char16_t {
        return position == static_cast<int>(text.size()) && added != u'x' ? added : 0;
    };
    // Password changes only the label, one star for each of the three characters kept; the value
    // stays readable.
    input->inputType = InputKind::Password;
    input->Insert("axb世");
    EXPECT_EQ(input->Value(), "ab世");
    EXPECT_EQ(input->label->Text(), "***");
}

TEST_F(ControlsTest, TogglesOfAGroupKeepOneOnAndTheValidatorCanRefuse) {
    std::vector<Ref<Toggle>> toggles;
    for (int i = 0; i < 3; ++i) {
        // The areas start 20 apart and are 16 wide, so x 25 falls in the second toggle and x 45 in
        // the third.
        toggles.push_back(MakeControl<Toggle>({static_cast<float>(20 * i), 0, 16, 16}));
        toggles.back()->group = 1;
        // The widget found is the toggle's own sprite, so its alpha, 1 or 0, tells whether the
        // toggle is on.
        toggles.back()->activeSprite = toggles.back()->Owner()->FindComponent<Widget>();
    }
    toggles[0]->startsActive = true;
    std::string changes;
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value, as the loop variable is gone when the callback runs.
        // Current() is the toggle that is reporting.
        toggles[i]->onChange +=
            [&changes, i] { changes += std::to_string(i) + (Toggle::Current()->Value() ? "+" : "-"); };
    }
    RunFrames();
    EXPECT_EQ(Toggle::GetActiveToggle(1), toggles[0]);
    EXPECT_EQ(toggles[1]->activeSprite->Alpha(), 0);
    // Drops whatever the start reported, so that the record holds only the effects of clicks.
    changes.clear();

    Driver::Click({25, 5});
    RunFrames(3);
    EXPECT_EQ(Toggle::GetActiveToggle(1), toggles[1]);
    EXPECT_FALSE(toggles[0]->Value());
    EXPECT_EQ(toggles[1]->activeSprite->Alpha(), 1);
    // The toggle that goes off reports before the one that comes on.
    EXPECT_EQ(changes, "0-1+");

    // A click on the one that is on leaves it on.
    Driver::Click({25, 5});
    RunFrames(3);
    EXPECT_TRUE(toggles[1]->Value());

    // The validator is given the value about to be set. It refuses true, so the click neither
    // turns this toggle on nor turns the other off.
    toggles[2]->validator = [](bool value) { return !value; };
    Driver::Click({45, 5});
    RunFrames(3);
    EXPECT_FALSE(toggles[2]->Value());
    EXPECT_TRUE(toggles[1]->Value());

    // Alone, it turns on and off.
    toggles[0]->group = 0;
    // Group 0 means no group: toggle 1 stays on, and this one may also be turned off. Setting the
    // value reports at once, without a frame. The record shows that the refused click and the
    // repeated one reported nothing.
    toggles[0]->Value(true);
    toggles[0]->Value(false);
    EXPECT_TRUE(toggles[1]->Value());
    EXPECT_EQ(changes, "0-1+0+0-");
}

}  // namespace
}  // namespace qv::widgets
