/*
 * Draws the debug tool's "MessageLog" page and checks its colours by counting pixels in rendered
 * frames. Messages are logged straight into the page, one node is selected, and the selector is
 * then clicked to show the other list. The node lists are static, so TearDown empties them.
 */
#include <algorithm>

#include <gmock/gmock.h>

#include "debug/messagelog/debug_agreement_panel.h"
#include "debug/messagelog/log_probe.proto.h"
#include "debug/tool/debug_tool.h"
#include "debug/tool/gui_panel.h"
#include "engine/driver/driver.h"
#include "engine/image/image.h"
#include "support/render_fixture.h"

namespace qv::Message::Agreement {
namespace {

using engine::Color32;
using engine::Image;
using test::CountPixels;

// The thresholds are loose because smoothed text blends with its background; the three ranges do
// not overlap.
bool IsYellow(Color32 pixel) {
    return pixel.r > 150 && pixel.g > 150 && pixel.b < 80;
}

bool IsGreen(Color32 pixel) {
    return pixel.r < 80 && pixel.g > 150 && pixel.b < 80;
}

bool IsBrightBlue(Color32 pixel) {
    return pixel.r < 110 && pixel.g > 100 && pixel.g < 180 && pixel.b > 200;
}

struct MessageLogPageTest : test::RenderFixture {
    // The test's own clicks replace real input, so the pointer stays where the test puts it.
    MessageLogPageTest() : RenderFixture({1136, 640}) { TakeDriverInput(); }
    void TearDown() override {
        DebugAgreementPanel::m_NodesNormal.clear();
        DebugAgreementPanel::m_NodesFrequently.clear();
        RenderFixture::TearDown();
    }
};

TEST_F(MessageLogPageTest, ThePageListsCaptionsInTheirColoursAndShowsTheSelectedDump) {
    const Ref<DebugTool> tool = DebugTool::OpenOn(*MakeObject("CSDebug"));
    RunFrames();
    // The tool starts minimised, and its pages are drawn only once it is opened out.
    tool->minimize(false);
    const auto& pages = tool->root()->panels();
    const auto found = std::find_if(pages.begin(), pages.end(),
                                    [](const Ref<GUIPanel>& page) { return page->panelName == "MessageLog"; });
    ASSERT_NE(found, pages.end());
    const auto page = As<DebugAgreementPanel>(*found);
    ASSERT_TRUE(page);
    // The toolbar index is the page's position in the panel list, so the test does not depend on
    // the order of the pages.
    tool->root()->OnToolbarIndex(static_cast<int>(found - pages.begin()));

    const Image empty = Render();
    test::SavePng(empty, "message_log_page_empty");
    // A baseline: with no messages nothing on the page is yellow, so yellow found later comes from
    // a caption.
    EXPECT_EQ(CountPixels(empty, IsYellow), 0);

    auto bag = New<logprobe::Bag>();
    bag->owner(42);
    auto item = New<logprobe::Item>();
    item->level(9);
    item->name("屠龙宝刀");
    bag->items()->Add(item);
    // Type 1 gives a yellow caption and type 0 a green one. Both ids go to the normal list, which
    // leaves the frequent list empty.
    page->LogMessage(1, 301, bag);
    page->LogMessage(0, 302, New<logprobe::Item>());
    page->selectNode(DebugAgreementPanel::m_NodesNormal.front());
    const Image shown = Render();
    test::SavePng(shown, "message_log_page");
    EXPECT_GT(CountPixels(shown, IsYellow), 100);
    EXPECT_GT(CountPixels(shown, IsGreen), 100);

    // The list selector is a grid of toggles: the chosen one is ticked, not drawn as a pressed button.
    const engine::Rect selectorRow{0, 640 - 100, 1136, 42};
    // The upper bound rules out a button filled with blue, and the lower bound proves that a tick
    // is drawn at all.
    EXPECT_LT(CountPixels(shown, selectorRow, IsBrightBlue), 400);
    EXPECT_GT(CountPixels(shown, selectorRow, IsBrightBlue), 20);
    // Ticking the other one shows the frequent list.
    engine::Driver::Click({530, 640 - 73});
    // The click at 640 - 73 = 567 falls inside the selector row, which spans 540 to 582. The
    // frames let the page take the click before it is read.
    RunFrames(3);
    EXPECT_EQ(page->selectId, 1);
    EXPECT_EQ(CountPixels(Render(), IsYellow), 0);
}

}  // namespace
}  // namespace qv::Message::Agreement
