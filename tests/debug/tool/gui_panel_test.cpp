/*
 * Exercises the debug window's page tree and its drawing helpers. The tree tests need no world:
 * recording pages append their calls to a shared log, which is then compared in order. The drawing
 * tests start the GUI in a world, let a host component draw one control inside a window, and feed
 * clicks and keys through the driver before reading the control's return value.
 */
#include "debug/tool/gui_panel.h"

#include <limits>

#include <gmock/gmock.h>

#include "debug/tool/debug_setting_panel.h"
#include "engine/driver/driver.h"
#include "engine/gui/gui.h"
#include "engine/render/screen.h"
#include "support/world_fixture.h"

namespace qv {
namespace {

using engine::Gui;
using testing::ElementsAre;

/// Writes down what reaches it.
class Recorder final : public GUIPanel {
public:
    explicit Recorder(std::vector<std::string>& log) : mLog(log) {}
    void OnPanelEnable() override { mLog.push_back(panelName + " enable"); }
    void OnEnter() override { mLog.push_back(panelName + " enter"); }
    void OnLeave() override { mLog.push_back(panelName + " leave"); }

private:
    // Held by reference, so the log must outlive the page; the tests declare it before the root
    // for that reason.
    std::vector<std::string>& mLog;
};

TEST(GUIPanelGroupTest, PagesAreAddedAndFoundByPathAndAMissingParentAddsNothing) {
    std::vector<std::string> log;
    const auto root = New<GUIPanelRoot>();
    root->AddPanel("Console", New<Recorder>(log));
    root->AddPanel("Profiler", New<GUIPanelGroup>());
    const auto object = New<Recorder>(log);
    root->AddPanel("Profiler/Object", object);
    // A second page under a taken path is added beside the first, not in its place. The toolbar
    // then lists "Object" twice, while the path keeps finding the first.
    root->AddPanel("Profiler/Object", New<Recorder>(log));
    root->AddPanel("Missing/Page", New<Recorder>(log));
    // "Console" is a page but no group, so it cannot take children and the call adds nothing.
    root->AddPanel("Console/Page", New<Recorder>(log));

    EXPECT_EQ(root->GetPanel("Profiler/Object"), object);
    EXPECT_EQ(object->panelName, "Object");
    EXPECT_EQ(root->GetPanel(""), root);
    EXPECT_FALSE(root->GetPanel("Console/Page"));
    EXPECT_FALSE(root->GetPanel("Missing"));
    EXPECT_TRUE(root->GetPanel<GUIPanelGroup>("Profiler"));
    EXPECT_FALSE(root->GetPanel<GUIPanelGroup>("Console"));
    EXPECT_THAT(root->toolbarNames(), ElementsAre("<b>Console</b>", "<b>Profiler</b>", "<b>Close</b>"));
    // Added after the toolbar was already read, the new page must still come before "Close", which
    // stays last.
    root->AddPanel("Setting", New<Recorder>(log));
    EXPECT_THAT(root->toolbarNames(),
                ElementsAre("<b>Console</b>", "<b>Profiler</b>", "<b>Setting</b>", "<b>Close</b>"));
    EXPECT_THAT(root->GetPanel<GUIPanelGroup>("Profiler")->toolbarNames(),
                ElementsAre("<b>Object</b>", "<b>Object</b>"));
}

TEST(GUIPanelGroupTest, EnablingReachesEveryPageAndEnteringOnlyTheSelectedOnesWhileCloseKeepsTheSelection) {
    std::vector<std::string> log;
    const auto root = New<GUIPanelRoot>();
    int closes = 0;
    root->onClose = [&] { ++closes; };
    root->AddPanel("A", New<Recorder>(log));
    root->AddPanel("G", New<GUIPanelGroup>());
    root->AddPanel("G/B", New<Recorder>(log));
    root->AddPanel("G/C", New<Recorder>(log));
    root->OnPanelEnable();
    root->OnEnter();
    root->OnToolbarIndex(1);
    // With two pages at 0 and 1, index 2 is "Close": it calls onClose, sends no enter or leave,
    // and leaves the selection at 1.
    root->OnToolbarIndex(2);
    EXPECT_THAT(log, ElementsAre("A enable", "B enable", "C enable", "A enter", "A leave", "B enter"));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(root->selectIndex(), 1);
}

TEST(GUIPanelGroupTest, AGroupAddedUnderItselfOrItsOwnPagesIsRefusedAndKeepsItsName) {
    std::vector<std::string> log;
    const auto root = New<GUIPanelRoot>();
    const auto group = New<GUIPanelGroup>();
    const auto inner = New<GUIPanelGroup>();
    root->AddPanel("G", group);
    root->AddPanel("G/H", inner);
    // Each of these four calls would make a group its own ancestor, and a walk such as
    // OnPanelEnable would then never end. The refusal must come before the renaming, or group
    // would end up named "Self".
    root->AddPanel("Self", root);
    root->AddPanel("G/Root", root);
    root->AddPanel("G/H/G", group);
    group->AddPanel("Self", group);
    // A page may stand in two places, and so may a group under another branch.
    const auto page = New<Recorder>(log);
    root->AddPanel("A", page);
    root->AddPanel("G/A", page);
    root->AddPanel("Again", inner);

    EXPECT_EQ(group->panelName, "G");
    // The root holds G, A and Again; G holds inner and A.
    EXPECT_EQ(root->panels().size(), 3u);
    EXPECT_EQ(group->panels().size(), 2u);
    EXPECT_TRUE(inner->panels().empty());
    // Added again, it goes by its new name in both places.
    EXPECT_EQ(root->GetPanel("Again"), inner);
    EXPECT_EQ(root->GetPanel("G/Again"), inner);
    root->OnPanelEnable();
    // The page is enabled once for each place it stands in, and the empty inner group adds
    // nothing.
    EXPECT_THAT(log, ElementsAre("A enable", "A enable"));
}

/// Draws one control in a window of its own on each GUI event.
class Host final : public engine::Component {
public:
    Action draw;

private:
    void OnGui() override { Gui::Window(1, {0, 0, 600, 200}, draw, "host"); }
};

struct DrawingTest : test::WorldFixture {
    DrawingTest() {
        TakeDriverInput();
        Gui::Start();
    }

    // Draws the pager through the host and returns what it gave during those frames. The lambda
    // copies the arguments because it stays in the host after this call returns.
    int Page(int page, int total, int onePage) {
        host->draw = [=, this] { result = GUIPanel::DrawPage(page, total, onePage); };
        RunFrames();
        return result;
    }

    Ref<Host> host = MakeComponent<Host>();
    int result = -1;
};

TEST_F(DrawingTest, ThePagerClampsThePageAndCountsAFullLastPageAsOneMore) {
    // Pages count from 0 and the last one is total / onePage: 250 / 100 gives 2, and 100 / 100
    // gives 1, an empty page after the full one. A page size of 0 must not be divided by and gives
    // page 0.
    EXPECT_EQ(Page(0, 0, 100), 0);
    EXPECT_EQ(Page(5, 250, 100), 2);
    EXPECT_EQ(Page(5, 100, 100), 1);
    EXPECT_EQ(Page(3, 10, 0), 0);
    // What a script may pass: the most negative total over -1 has no int quotient, and the last page no next number.
    constexpr int kMost = std::numeric_limits<int>::max();
    EXPECT_EQ(Page(5, std::numeric_limits<int>::min(), -1), 5);
    EXPECT_EQ(Page(kMost, kMost, 1), kMost);
    EXPECT_EQ(Page(3, -250, 100), 0);

    // ">" ends the row, "<" begins it; both stop at the ends.
    const float top = static_cast<float>(engine::Screen::Height());
    int page = 0;
    // The result goes back in as the next page, so taps add up: three on ">" give 1, 2 and again
    // 2.
    host->draw = [&] { page = GUIPanel::DrawPage(page, 250, 100); };
    for (int tap = 0; tap < 3; ++tap) {
        engine::Driver::Click({580, top - 35});
        RunFrames(3);
    }
    EXPECT_EQ(page, 2);
    engine::Driver::Click({20, top - 35});
    RunFrames(3);
    EXPECT_EQ(page, 1);
}

TEST_F(DrawingTest, DrawingOutsideAGuiEventRaisesAndTheNextEventDrawsAsBefore) {
    EXPECT_EQ(Page(1, 250, 100), 1);
    // As a script may call them from any callback: between events there is no window to draw in.
    EXPECT_THROW(GUIPanel::DrawItem("title", "content"), InvalidOperationError);
    EXPECT_THROW(GUIPanel::DrawPage(1, 250, 100), InvalidOperationError);
    EXPECT_THROW(New<DebugSettingPanel>()->OnPanelGUI(), InvalidOperationError);
    // Shows that the calls that threw left nothing behind that disturbs the next event.
    EXPECT_EQ(Page(2, 250, 100), 2);
}

TEST_F(DrawingTest, TheIntegerSliderGivesWhatItsFieldReadsOrTheRoundedSliderValue) {
    host->draw = [this] { result = GUIPanel::IntSlider("value", 42, 0, 100); };
    RunFrames();
    EXPECT_EQ(result, 42);
    // Typed into the field, which stands at the end of the row: past the range is kept.
    const float top = static_cast<float>(engine::Screen::Height());
    int typed = 0;
    // The first event starts from 42; later ones pass the result back in, so each edit builds on
    // the one before.
    host->draw = [&] { typed = GUIPanel::IntSlider("value", typed == 0 ? 42 : typed, 0, 100); };
    engine::Driver::Click({560, top - 35});
    RunFrames(3);
    // One stroke for each digit of 42. Press and release get frames of their own, so that the
    // second press is a new stroke.
    for (int i = 0; i < 2; ++i) {
        engine::Driver::PressKey(engine::Key::Backspace);
        RunFrames();
        engine::Driver::ReleaseKey(engine::Key::Backspace);
        RunFrames();
    }
    engine::Driver::TypeText("500");
    RunFrames(3);
    EXPECT_EQ(typed, 500);
}

}  // namespace
}  // namespace qv
