/*
 * Checks rich text parsing as plain data, then draws real windows off a Drawer component and looks
 * at the result. A test sets the drawer's callback, renders a frame, which calls OnGui, and counts
 * red or white pixels in a band of the image. Red marks the text under test, since the white of
 * other text cannot be mistaken for it. The last test feeds taps through Driver and follows the
 * values that the controls return.
 */
#include "engine/gui/gui.h"

#include <gmock/gmock.h>

#include "base/unicode.h"
#include "engine/driver/driver.h"
#include "engine/gui/rich_text.h"
#include "engine/input/input_state.h"
#include "engine/render/texture.h"
#include "support/render_fixture.h"

namespace qv::engine {
namespace {

using testing::ElementsAre;

// Writes each span as its colour in hex, a "b" if bold, and its text, so that a whole parse
// compares as one string.
std::string Describe(const std::vector<TextSpan>& spans) {
    std::string text;
    for (const TextSpan& span : spans) {
        text += "[" + span.color.ToHex() + (span.bold ? " b" : "") + "]" + ToUtf8(span.text);
    }
    return text;
}

TEST(RichTextTest, TagsSetColourAndWeightAndAnythingElseStaysText) {
    // A tag counts only if it is understood: a closing tag without its opening one, an unknown
    // colour or an unknown tag stays as text, and so does the closing tag of a refused colour. A
    // bold tag left open holds to the end.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"plain", "[FFFFFFFF]plain"},
        {"<b>DEBUG</b> TOOL", "[FFFFFFFF b]DEBUG[FFFFFFFF] TOOL"},
        {"<color=#FF0000>错误</color>!", "[FF0000FF]错误[FFFFFFFF]!"},
        {"<b><color=#ffff0080>x</color>y</b>", "[FFFF0080 b]x[FFFFFFFF b]y"},
        {"a</b>c", "[FFFFFFFF]a</b>c"},
        {"<color=yellow>名</color>!", "[FFFF00FF]名[FFFFFFFF]!"},
        {"<color=bad>x</color>", "[FFFFFFFF]<color=bad>x</color>"},
        {"<i>1 < 2</i>", "[FFFFFFFF]<i>1 < 2</i>"},
        {"<b>open", "[FFFFFFFF b]open"},
        {"%s %n {0}", "[FFFFFFFF]%s %n {0}"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Describe(ParseRichText(text, Color::White())), expected) << text;
    }
}

/// Draws what the test asks for in a window at the top left, on each GUI event.
class Drawer final : public Component {
public:
    // Has to be set before the first frame is rendered, as OnGui hands it to the window on each
    // event.
    Action draw;
    int events = 0;

private:
    void OnGui() override {
        ++events;
        Gui::Window(1, {0, 0, 300, 620}, draw, "<b>test</b>");
    }
};

struct GuiTest : test::RenderFixture {
    GuiTest() : RenderFixture({320, 640}) { Gui::Start(); }

    // Pixels are counted y up, so the top of the screen is the end of the image.
    static int CountPixels(const Image& image, int top, int bottom, bool (*matches)(Color32)) {
        int count = 0;
        // For a 640-pixel image, top 20 and bottom 60 select rows 580 to 619.
        for (int y = image.Height() - bottom; y < image.Height() - top; ++y) {
            for (int x = 0; x < image.Width(); ++x) count += matches(image.At(x, y)) ? 1 : 0;
        }
        return count;
    }
    static bool IsRed(Color32 pixel) { return pixel.r > 150 && pixel.g < 80 && pixel.b < 80; }
    static bool IsWhite(Color32 pixel) { return pixel.r > 200 && pixel.g > 200 && pixel.b > 200; }
};

TEST_F(GuiTest, WhatAWindowDrawsAfterItsFirst65535VerticesStillShows) {
    const auto drawer = MakeComponent<Drawer>();
    // A row that runs far past the window's right edge: some 84,000 vertices before the last line.
    drawer->draw = [] {
        // 1500 labels of 14 letters at four vertices each make 84,000, more than 16-bit indices
        // can address.
        Gui::BeginHorizontal();
        for (int label = 0; label < 1500; ++label) Gui::Label("WWWWWWWWWWWWWW");
        Gui::EndHorizontal();
        Gui::Label("<color=#FF0000>END 结束</color>");
    };
    const Image image = Render();
    test::SavePng(image, "gui_many_vertices");
    EXPECT_GT(Gui::VertexCount(), 65535);
    EXPECT_GT(CountPixels(image, 20, 60, IsWhite), 100);
    // The red line is drawn after all of those vertices, so it would be lost or garbled if indices
    // wrapped round.
    EXPECT_GT(CountPixels(image, 50, 100, IsRed), 50);
}

TEST_F(GuiTest, AnErrorInsideAGroupEndsThatComponentsTurnAndTheNextOneStillDraws) {
    const auto failing = MakeComponent<Drawer>();
    failing->draw = [] {
        Gui::BeginHorizontal();
        Gui::BeginBox();
        Gui::BeginScrollView({}, 100);
        Gui::Label("half");
        // Leaves a row, a box and a scroll view open; the GUI has to close them itself before the
        // next component draws.
        throw InvalidOperationError("broken page");
    };
    const auto next = MakeComponent<Drawer>();
    next->draw = [] {
        Gui::BeginBox();
        Gui::Label("<color=#FF0000>still here</color>");
        Gui::EndBox();
    };
    const Image image = Render();
    EXPECT_THAT(log.TakeExceptions(), ElementsAre(testing::HasSubstr("broken page")));
    // A second frame shows that the error is reported once per frame and that the failing
    // component is still called.
    Render();
    EXPECT_THAT(log.TakeExceptions(), ElementsAre(testing::HasSubstr("broken page")));
    EXPECT_EQ(next->events, 2);
    EXPECT_GT(CountPixels(image, 0, 200, IsRed), 50);
}

TEST_F(GuiTest, WhatNeedsAWindowRaisesBetweenEventsAndTheNextEventDrawsAsBefore) {
    const auto drawer = MakeComponent<Drawer>();
    drawer->draw = [] { Gui::Label("<color=#FF0000>drawn</color>"); };
    Render();
    // The frame is over, so no window is open, and calls that need one have to raise instead of
    // touching leftover layout.
    EXPECT_THROW(Gui::Label("late"), InvalidOperationError);
    EXPECT_THROW(Gui::AvailableWidth(), InvalidOperationError);
    EXPECT_THROW(Gui::AvailableHeight(), InvalidOperationError);
    EXPECT_THROW(Gui::Rows(3, 20, [](int) {}), InvalidOperationError);
    EXPECT_THROW(Gui::DrawTexture({0, 0, 10, 10}, Texture2D::White()), InvalidOperationError);
    EXPECT_GT(CountPixels(Render(), 0, 100, IsRed), 50);
}

TEST_F(GuiTest, AToggleTurnsOverOnATapOfItsTextAsWellAsOfItsBox) {
    // The input state is shared by the whole process, so what earlier tests left in it is dropped
    // first.
    InputState::Current() = {};
    world.onInput += [] { InputState::Current().BeginFrame(); };
    bool on = false;
    int cell = 0;
    const std::string cells[] = {"first", "second"};
    const auto drawer = MakeComponent<Drawer>();
    drawer->draw = [&] {
        Gui::At({10, 60, 0, 0});
        // The control keeps no value of its own here: the current one goes in and the new one
        // comes back, so a tap shows up in the local variable.
        on = Gui::Toggle(on, "a toggle with a long text");
        Gui::At({10, 120, 280, 0});
        Gui::BeginVertical();
        cell = Gui::SelectionGrid(cell, cells, 2);
        Gui::EndVertical();
    };
    RunFrames(2);
    const auto tap = [&](float x, float y) {
        // Driver counts y from the bottom, the test from the top: 70 becomes 570 on the 640-pixel
        // screen.
        Driver::Click({x, 640 - y});
        RunFrames(3);
    };
    // Well right of the box, on the text.
    tap(150, 70);
    EXPECT_TRUE(on);
    tap(20, 70);
    EXPECT_FALSE(on);
    // The second cell's text, right of its box.
    tap(240, 130);
    EXPECT_EQ(cell, 1);
}

}  // namespace
}  // namespace qv::engine
