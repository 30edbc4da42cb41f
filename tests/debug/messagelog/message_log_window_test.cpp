/*
 * Tests the retained GUI toolkit and then the message-log window built on it. The first fixture
 * works on a bare stage, calling the pointer and layout steps directly to check hits, event order,
 * placement and drawing. The second opens the window through the hub's commands and drives it with
 * simulated clicks, typing and frames, as a player would. The store UIDebugInfo, the stage
 * instance and the log gates are static state behind both, so constructors and destructors reset
 * them. Changes show only after a layout or some frames, which is why steps are followed by
 * Layout, RunFrames or RunFor.
 */
#include <algorithm>
#include <string>

#include <gmock/gmock.h>

#include "core/log_facades.h"
#include "debug/messagelog/cs_debug.h"
#include "debug/messagelog/cs_debug_ui_debug.h"
#include "debug/messagelog/ui_debug_info.h"
#include "debug/messagelog/uidebug/controls.h"
#include "debug/messagelog/uidebug/event_target.h"
#include "debug/messagelog/uidebug/stage.h"
#include "debug/tool/debug_tool.h"
#include "engine/driver/driver.h"
#include "engine/gui/gui.h"
#include "engine/render/texture.h"
#include "support/render_fixture.h"
#include "support/tapped.h"
#include "widgets/event_camera.h"

namespace qv {
namespace {

using engine::Color32;
using engine::Driver;
using engine::Image;
using namespace UIDebug;

/// A stage on a world whose frames are drawn: its owner gives it frames and GUI events as the window's host does.
struct RetainedGuiTest : test::RenderFixture {
    // The GUI is started before the stage is created, and the stage is made here so that each test
    // begins with an empty one.
    RetainedGuiTest() : RenderFixture({400, 300}) {
        TakeDriverInput();
        engine::Gui::Start();
        stage = Stage::Create();
    }
    // Destroy takes the stage down, and ClearInstance drops the static reference, so the next test
    // does not meet this one's objects.
    ~RetainedGuiTest() override {
        stage->Destroy();
        Stage::ClearInstance();
    }

    // The pointer step with positions from the top left.
    void Press(int px, int py) { stage->MouseDown(px, 300 - py); }
    // The stage counts heights from the bottom, so a point 10 below the top of the 300-high screen
    // is passed as 290.
    void Release(int px, int py) { stage->MouseUp(px, 300 - py); }

    PointerHandler Recorder(std::string_view kind) {
        // The tag is copied into a string because the handler outlives the view it was made from.
        const std::string tag(kind);
        return [this, tag](DisplayObject& owner, DisplayObject& target) {
            events.push_back(tag + ":" + owner.name + "<" + target.name);
        };
    }

    Ref<Stage> stage;
    std::vector<std::string> events;
};

TEST_F(RetainedGuiTest, AClickRunsFromTheHitOutwardsAndAReleaseElsewhereIsNoClick) {
    // The tree is panel, row, then label and button side by side. The row has no size of its own
    // and takes it from its children.
    const auto panel = Make<Panel>();
    panel->width(300);
    panel->height(200);
    const auto row = Make<Group>();
    row->name = "row";
    row->x = 10;
    row->y = 10;
    const auto label = Make<Label>();
    label->name = "label";
    label->width(50);
    label->height(20);
    const auto button = Make<Button>(40, 20);
    button->x = 100;
    stage->AddChild(panel);
    panel->AddChild(row);
    row->AddChild(label);
    row->AddChild(button);
    // Hit tests use the sizes that the layout pass works out, so it must run before the first
    // press.
    stage->Layout();
    for (const Ref<DisplayObject>& object : std::vector<Ref<DisplayObject>>{panel, row, label}) {
        object->EventClick = Recorder("click");
        object->EventMouseUp = Recorder("up");
    }
    // The right and bottom edges belong to the label.
    Press(10 + 50, 10 + 20);
    Release(10 + 50, 10 + 20);
    // The event climbs from the label to the panel. On each object the click comes before the
    // release, and the target stays the label throughout.
    EXPECT_THAT(events, testing::ElementsAre("click:label<label", "up:label<label", "click:row<label", "up:row<label",
                                             "click:Panel<label", "up:Panel<label"));
    events.clear();
    // The press lands on the button, which covers 110 to 150 across, and the release on the label.
    // Pressed and released objects differ, so only release events are sent.
    Press(115, 15);
    Release(20, 15);
    EXPECT_THAT(events, testing::ElementsAre("up:label<label", "up:row<label", "up:Panel<label"));

    // An invisible child is not hit, but a group still counts its extent.
    label->visible(false);
    stage->Layout();
    events.clear();
    Press(20, 15);
    Release(20, 15);
    // With the label hidden the row itself is the target, because the point still lies within its
    // extent.
    EXPECT_THAT(events, testing::ElementsAre("click:row<row", "up:row<row", "click:Panel<row", "up:Panel<row"));
    // The hidden label does not shrink the row: the button at 100 plus its width of 40 gives 140.
    EXPECT_EQ(row->width(), 140);
}

TEST_F(RetainedGuiTest, AStageDestroyedBeforeItsLayoutPassGoesWithItsChildren) {
    Weak<DisplayObjectContainer> child;
    {
        const auto row = Make<DisplayObjectContainer>();
        // Setting a layout and adding children asks for a layout pass that this test does not run,
        // so the request is still waiting when the stage goes.
        row->layout(New<HorizontalLayout>());
        row->AddChild(Make<Group>());
        stage->AddChild(row);
        // Weak references are taken so that the test itself does not keep the objects alive; the
        // block ends the strong one.
        child = row;
    }
    const Weak<Stage> old = stage;
    stage->Destroy();
    Stage::ClearInstance();
    // Making a new stage must not bring the old one's waiting work back to life.
    stage = Stage::Create();
    // A request that held its object strongly would keep the whole tree from being freed.
    EXPECT_FALSE(old.Lock());
    EXPECT_FALSE(child.Lock());
}

TEST_F(RetainedGuiTest, RowsAndGridsPlaceTheirChildren) {
    const auto box = [&](int width, int height) {
        auto object = Make<Button>(width, height);
        return object;
    };
    // A row centres a 28-high child in 35 and only grows.
    const auto row = Make<DisplayObjectContainer>();
    row->height(35);
    const auto horizontal = New<HorizontalLayout>();
    horizontal->padding = 0;
    horizontal->hGap = 10;
    horizontal->align = Align::Mid;
    row->layout(horizontal);
    const auto first = row->AddChild(box(100, 28));
    const auto empty = Make<Group>();
    empty->height(28);
    const auto second = row->AddChild(empty);
    const auto third = row->AddChild(box(50, 28));
    stage->AddChild(row);
    stage->Layout();
    // The 7 spare pixels are halved in whole numbers: (35 - 28) / 2 = 3.
    EXPECT_EQ(first->y, 3);
    // The first child ends at 100 and the gap adds 10.
    EXPECT_EQ(second->x, 110);
    // After a zero-width item the cursor is past the gap already.
    EXPECT_EQ(third->x, 120);
    // The last child starts at 120 and is 50 wide. After it shrinks to 10 the children would need
    // just 130, but the row keeps its 170.
    EXPECT_EQ(row->measuredWidth, 170);
    third->width(10);
    stage->Layout();
    EXPECT_EQ(row->measuredWidth, 170);

    // A grid of one column stacks; with a width and no limit it wraps, and a first child too wide breaks at once.
    const auto grid = Make<DisplayObjectContainer>();
    const auto layout = New<GridLayout>();
    layout->padding = 0;
    layout->vGap = 10;
    layout->dimension = 1;
    grid->layout(layout);
    const auto a = grid->AddChild(box(30, 20));
    const auto b = grid->AddChild(box(30, 20));
    stage->AddChild(grid);
    stage->Layout();
    // One column puts the second child below the first: 20 high plus a gap of 10. The total is 20
    // + 10 + 20 = 50.
    EXPECT_EQ(b->y, 30);
    EXPECT_EQ(grid->measuredHeight, 50);
    // Zero means no limit on columns, so the width decides. A child 30 wide does not fit in 25,
    // and even the first one moves down past an empty line and its gap, to 10. The second follows
    // at 10 + 20 + 10 = 40, and the grid ends at 60.
    layout->dimension = 0;
    grid->width(25);
    stage->Layout();
    EXPECT_EQ(a->y, 10);
    EXPECT_EQ(b->y, 40);
    EXPECT_EQ(grid->measuredHeight, 60);
}

TEST_F(RetainedGuiTest, LayoutsWaitForTheFrameAndAnUnchangedTextRecordsNone) {
    const auto label = Make<Label>();
    label->text("刷新");
    stage->AddChild(label);
    stage->Layout();
    const int width = label->width();
    EXPECT_GT(width, 0);
    label->text("刷新刷新");
    // The new text is stored at once, but the measured width stays the old one until the next
    // pass.
    EXPECT_EQ(label->width(), width);
    stage->Layout();
    EXPECT_GT(label->width(), width);
    // A false width serves as a marker. Setting the same text must not ask for a layout, so the
    // pass leaves the 1 in place; a needless request would measure again and overwrite it.
    label->measuredWidth = 1;
    label->text("刷新刷新");
    stage->Layout();
    EXPECT_EQ(label->width(), 1);
}

TEST_F(RetainedGuiTest, ABitmapStretchesItsImageOverItsRectangle) {
    // Gives the stage its GUI events from inside a component, since drawing works only within
    // OnGui.
    struct Host final : engine::Component {
        void OnGui() override { UIDebug::Stage::instance()->RenderStage(); }
    };
    MakeComponent<Host>();
    const auto bitmap = Make<Bitmap>();
    bitmap->texture(New<engine::Texture2D>(Image(4, 4, Color32(0, 255, 0, 255))));
    // The 4 by 4 image is stretched to 40 by 30 and so covers 180 to 220 across and 135 to 165
    // down. The points below test its middle, its corner, a spot 5 pixels past its right edge and
    // a far one.
    bitmap->explictWidth = 40;
    bitmap->explictHeight = 30;
    bitmap->x = 180;  // about the middle of the stage
    bitmap->y = 135;
    stage->AddChild(bitmap);
    stage->Layout();
    RunFrames(2);
    const Image frame = Render();
    test::SavePng(frame, "retained_gui_bitmap");
    EXPECT_THAT(frame.At(200, 150), test::IsColor(Color32(0, 255, 0, 255)));
    EXPECT_THAT(frame.At(181, 136), test::IsColor(Color32(0, 255, 0, 255)));
    EXPECT_THAT(frame.At(225, 150), testing::Not(test::IsColor(Color32(0, 255, 0, 255))));
    EXPECT_THAT(frame.At(10, 10), testing::Not(test::IsColor(Color32(0, 255, 0, 255))));
}

TEST_F(RetainedGuiTest, TheFirstEventOnlySetsTheStageUpAndANamedHandlerIsRegisteredOnce) {
    struct Host final : engine::Component {
        void OnGui() override { UIDebug::Stage::instance()->RenderStage(); }
    };
    int inits = 0;
    stage->OnStageInit = [&] { ++inits; };
    MakeComponent<Host>();
    RunFrames(3);
    // Three frames bring several GUI events, but the set-up handler runs for the first alone.
    EXPECT_EQ(inits, 1);
    EXPECT_TRUE(stage->initialized);

    // The outline mode draws a red frame and the id around each object.
    const auto button = Make<Button>(120, 40);
    button->label("按钮");
    button->x = 100;
    button->y = 100;
    stage->AddChild(button);
    stage->debugMode = true;
    stage->Layout();
    const Image outlined = Render();
    test::SavePng(outlined, "retained_gui_outline");
    int red = 0;
    for (int y = 0; y < outlined.Height(); ++y) {
        for (int x = 0; x < outlined.Width(); ++x) {
            const Color32 pixel = outlined.At(x, y);
            // Counts strongly red pixels with some tolerance for blending.
            red += pixel.r > 150 && pixel.g < 80 && pixel.b < 80 ? 1 : 0;
        }
    }
    // A frame one pixel wide around the 120 by 40 button comes to about 320 pixels, and the id's
    // text adds to that.
    EXPECT_GT(red, 300);

    struct Counter final : Object {
        void Count(const Value&) { ++count; }
        int count = 0;
    };
    const auto counter = New<Counter>();
    // Two separately made bindings of the same object and method count as equal, so the second On
    // adds nothing. Off relies on the same rule to find the handler with a third binding.
    EventTarget::instance()->On("Destroy", Bind(counter, &Counter::Count));
    EventTarget::instance()->On("Destroy", Bind(counter, &Counter::Count));
    EventTarget::instance()->Emit("Destroy", {});
    EXPECT_EQ(counter->count, 1);
    EventTarget::instance()->Off("Destroy", Bind(counter, &Counter::Count));
    EventTarget::instance()->Emit("Destroy", {});
    EXPECT_EQ(counter->count, 1);
}

/// The message-log window on the hub, at the size it was laid out for.
struct MessageLogWindowTest : test::RenderFixture {
    // The store and its switches are static, so they are set to known values before the hub exists
    // and can read them. The QNDebug gate must be open because the store records groups only
    // through it.
    MessageLogWindowTest() : RenderFixture({1136, 720}) {
        TakeDriverInput();
        UIDebugInfo::Clear();
        UIDebugInfo::bgAlpha = 0.45f;
        UIDebugInfo::autoRefresh = true;
        UIDebugInfo::applyMsgHide = true;
        UIDebugInfo::FilterMsg.clear();
        QNDebug::developerConsoleVisible = true;
        hub = CSDebug::InitCallback();
    }
    // The test's reference is dropped first, so that the world is torn down without an outside
    // owner of the hub.
    void TearDown() override {
        hub = nullptr;
        RenderFixture::TearDown();
    }

    // Asks the hub anew each time, because closing and reopening the window replaces this object
    // or leaves it null.
    Ref<CSDebug_UIDebug> Host() const { return hub->debugPanelGUI(); }

    // The toolkit's pixels are from the top left; the pointer's from the bottom left.
    void ClickAt(int px, int py) {
        Driver::Click({static_cast<float>(px), static_cast<float>(720 - py)});
        // Gives the click time to pass through the GUI and the window time to show its effect.
        RunFrames(3);
    }

    // The colour number is used for both the caption and its lines. A failed BeginGroup ends just
    // this helper, not the test that called it.
    static void AddGroup(std::string_view caption, const std::vector<std::string_view>& lines, int colour = 0) {
        ASSERT_TRUE(UIDebugInfo::BeginGroup(caption, colour, true));
        for (const std::string_view line : lines) UIDebugInfo::AddLog(line, colour);
        UIDebugInfo::EndGroup();
    }

    Ref<CSDebug> hub;
};

TEST_F(MessageLogWindowTest, TheHubsCommandsMakeShowToggleAndCloseTheWindow) {
    // Toggling with no window makes one and shows it, and the command has no answer to give.
    EXPECT_TRUE(CSDebug::SendCommand_Online(DebugPanelCommand::ToggleDebugPanel).IsNull());
    ASSERT_TRUE(Host());
    // The host exists at once, but its panel is built by the first GUI events, hence the frames
    // before the next check.
    EXPECT_FALSE(Host()->debugPanel());
    RunFrames(2);
    ASSERT_TRUE(Host()->debugPanel());
    EXPECT_TRUE(Host()->debugPanel()->isShow);
    CSDebug::SendCommand_Online(DebugPanelCommand::OpenDebugPanel);
    // Opening is not a toggle: a window that is already shown stays shown.
    EXPECT_TRUE(Host()->debugPanel()->isShow);
    CSDebug::SendCommand_Online(DebugPanelCommand::ToggleDebugPanel);
    EXPECT_FALSE(Host()->debugPanel()->isShow);
    CSDebug::SendCommand_Online(DebugPanelCommand::CloseDebugPanel);
    EXPECT_FALSE(Host());
    EXPECT_FALSE(Stage::instance());
    // Closing with no window must change nothing, and opening afterwards must build a new window
    // from the start.
    CSDebug::SendCommand_Online(DebugPanelCommand::CloseDebugPanel);
    CSDebug::SendCommand_Online(DebugPanelCommand::OpenDebugPanel);
    RunFrames(2);
    ASSERT_TRUE(Host() && Host()->debugPanel());
    EXPECT_TRUE(Host()->debugPanel()->isShow);
}

TEST_F(MessageLogWindowTest, TheWindowDrawsTheStoresLinesAndFoldsSearchesAndMinimises) {
    AddGroup("Server : id: 101112 msg: 登录回复", {"角色名: 张三", "等级: 12"}, 1);
    AddGroup("单行日志", {"只有一行"}, 3);
    CSDebug::SendCommand_Online(DebugPanelCommand::OpenDebugPanel);
    RunFrames(3);
    const Ref<DebugPanel> panel = Host()->debugPanel();
    ASSERT_TRUE(panel);
    // Both groups start folded, so each takes one line whatever it contains.
    EXPECT_EQ(UIDebugInfo::GetMaxLine(), 2);
    ASSERT_EQ(panel->msgItemList.size(), 2u);
    // A one-line group has no fold button.
    EXPECT_TRUE(panel->msgItemList[0]->btn->visible());
    EXPECT_FALSE(panel->msgItemList[1]->btn->visible());
    const Image folded = Render();
    test::SavePng(folded, "message_log_window");

    // The fold button opens the group without selecting it; its lines follow it.
    const MsgItem& first = *panel->msgItemList[0];
    // 12 and 75 are where the list's content begins on the screen, and the 10 moves the point
    // inside the button.
    const int foldX = 12 + first.x + first.btn->x + 10;
    const int foldY = 75 + first.y + first.btn->y + 10;
    ClickAt(foldX, foldY);
    // The opened group adds its two lines to the two captions.
    EXPECT_EQ(UIDebugInfo::GetMaxLine(), 4);
    // The row objects are reused by position: row 1 showed the second group before and now shows
    // the first line of the opened one.
    EXPECT_EQ(panel->msgItemList[1]->contentLabel->text(), "角色名: 张三");
    // GetData counts lines from 1, while msgItemList counts rows from 0, so this is the group in
    // row 0.
    EXPECT_FALSE(UIDebugInfo::GetData(1).As<Ref<UIDebugGroup>>()->selected);
    // A click on the row's text selects it.
    ClickAt(12 + first.x + first.contentLabel->x + 5, foldY);
    EXPECT_TRUE(UIDebugInfo::GetData(1).As<Ref<UIDebugGroup>>()->selected);
    EXPECT_TRUE(panel->msgItemList[0]->backgroundVisible);

    panel->searchText->text("张三");
    const Ref<DisplayObject> search = panel->searchBtn;
    // Runs the handler directly, with the button as both owner and target, so that the search does
    // not depend on where the button lies.
    search->EventClick(*search, *search);
    EXPECT_EQ(panel->searchResultLabel->text(), "搜到1条");
    // The label is laid out, and the field's font gains its characters, on the next frame.
    RunFrames();
    const Image searched = Render();
    test::SavePng(searched, "message_log_window_search");

    // New lines turn the refresh caption yellow; "─" leaves only "+", without the background.
    AddGroup("新消息", {"a"});
    CSDebug_UIDebug& host = *Host();
    // Announces new data without refreshing the list, which is the state that the caption's colour
    // reports.
    host.MarkMsgDirty();
    EXPECT_NE(panel->refreshBtn->style.normalText, Stage::instance()->defaultTextColor);
    // Setting the toggle does not run its click handler, so the store's flag is switched by hand
    // to match.
    panel->autoRefreshToggle->selected = false;
    UIDebugInfo::autoRefresh = false;
    // The buttons are 28 pixels square, so adding 14 to a corner hits the middle. The same holds
    // for the two clicks below.
    ClickAt(965 + 14, 4 + 14);
    EXPECT_FALSE(panel->isShow);
    EXPECT_EQ(panel->backgroundAlpha, 0);
    const Image minimised = Render();
    test::SavePng(minimised, "message_log_window_minimised");
    // Right of the "+" nothing is drawn.
    int lit = 0;
    // The scan starts at 60, clear of the button that begins at 8 and is 28 wide.
    for (int y = 0; y < 720; ++y) {
        for (int x = 60; x < 1136; ++x) lit += minimised.At(x, y).r > 60 ? 1 : 0;
    }
    EXPECT_EQ(lit, 0);
    ClickAt(8 + 14, panel->showBtn->y + 14);
    EXPECT_TRUE(panel->isShow);
    // Showing the window takes the alpha from the store again, which minimising had left
    // untouched.
    EXPECT_FLOAT_EQ(panel->backgroundAlpha, 0.45f);

    // "╳" destroys the window from inside its own handler.
    ClickAt(1100 + 14, 4 + 14);
    // The host is gone after the click, so the pass that ran the handler had to finish without its
    // window.
    EXPECT_FALSE(Host());
}

TEST_F(MessageLogWindowTest, TheWindowAsLargeAsTheScreenLeavesTheDebugToolItsTaps) {
    // The tool and the log window share the hub's object, and their areas overlap on the screen.
    DebugTool::OpenOn(*hub->Owner());
    CSDebug::SendCommand_Online(DebugPanelCommand::OpenDebugPanel);
    RunFrames(3);
    ASSERT_TRUE(Host()->debugPanel());
    ASSERT_FALSE(DebugTool::isOpen());
    // The icon's button, at the top left, over the window's filter box.
    ClickAt(75, 65);
    // The log window covers the whole screen here, yet the tap on the icon must reach the tool.
    EXPECT_TRUE(DebugTool::isOpen());
    test::SavePng(Render(), "message_log_window_with_debug_tool");
}

TEST_F(MessageLogWindowTest, TheLogRecordsGroupsWhileTheDebugToolClearsItsOwnSwitch) {
    // Starts with the store's gate closed, so that the window has to be the one that opens it.
    QNDebug::developerConsoleVisible = false;
    DebugTool::OpenOn(*hub->Owner());
    CSDebug::SendCommand_Online(DebugPanelCommand::OpenDebugPanel);
    RunFrames(3);
    const Ref<DebugPanel> panel = Host()->debugPanel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(QNDebug::developerConsoleVisible) << "the window switches the store's gate on";
    EXPECT_FALSE(Debug::developerConsoleVisible) << "the tool clears the other facade's at the end of each frame";
    // BeginGroup is asserted inside this helper, so recording must work although the other facade
    // is switched off.
    AddGroup("登录回复", {"角色名: 张三", "等级: 12"});
    // Long enough for the automatic refresh to pick up the group without a click.
    RunFor(0.6);
    ASSERT_EQ(panel->msgItemList.size(), 1u);
    EXPECT_EQ(panel->msgItemList[0]->contentLabel->text(), "登录回复");
    // The fixture's constructor does not set this facade's gate, so the test restores it for those
    // that follow.
    Debug::developerConsoleVisible = true;
}

TEST_F(MessageLogWindowTest, TheAutoRefreshWaitsWhileMinimisedAndClearingHidesTheRowsItKeeps) {
    AddGroup("第一组", {"a", "b"});
    CSDebug::SendCommand_Online(DebugPanelCommand::OpenDebugPanel);
    RunFrames(3);
    const Ref<DebugPanel> panel = Host()->debugPanel();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->msgItemList.size(), 1u);
    panel->Hide();
    AddGroup("第二组", {"c"});
    // Twice the 0.6 seconds that suffice for a refresh while the window is shown, so the old row
    // count below is no matter of timing.
    RunFor(1.2);
    // The flag stays set while minimised, which is how the refresh after Show knows that there is
    // new data.
    EXPECT_TRUE(UIDebugInfo::dataNeedUpdate);
    EXPECT_EQ(panel->msgItemList.size(), 1u);
    panel->Show();
    RunFor(0.6);
    EXPECT_FALSE(UIDebugInfo::dataNeedUpdate);
    EXPECT_EQ(panel->msgItemList.size(), 2u);

    panel->clearBtn->EventClick(*panel->clearBtn, *panel->clearBtn);
    EXPECT_EQ(UIDebugInfo::GetMaxLine(), 0);
    // Clearing keeps the row objects for reuse and hides them; counting the rows alone would
    // suggest that the list is still full.
    ASSERT_EQ(panel->msgItemList.size(), 2u);
    for (const Ref<MsgItem>& row : panel->msgItemList) EXPECT_FALSE(row->visible());
}

TEST_F(MessageLogWindowTest, TheGameBehindTheWindowKeepsItsTaps) {
    const Ref<engine::Camera> camera = test::MakePixelCamera();
    camera->Owner()->AttachComponent<widgets::EventCamera>();
    const Ref<test::Tapped> taps = test::Tapped::Button(MakeObject("GameButton"), {1000, 100}, 80);
    CSDebug::SendCommand_Online(DebugPanelCommand::OpenDebugPanel);
    RunFrames(3);
    ASSERT_TRUE(Host()->debugPanel());
    // The button stands at height 100 from the bottom. ClickAt counts from the top and turns the
    // value back, so the pointer lands on it.
    ClickAt(1000, 720 - 100);
    // The window covers the button, and the game behind still gets the tap exactly once.
    EXPECT_EQ(taps->taps, 1);
}

TEST_F(MessageLogWindowTest, TheGameCanAskWhetherATapLandsOnTheWindow) {
    // Takes the pointer's coordinates, with the origin at the bottom left, so heights measured
    // from the top are subtracted from 720 below.
    const auto over = [](float x, float y) { return CSDebug_Online::IsPointerOverMsgDebug({x, y}); };
    EXPECT_FALSE(over(568, 360)) << "no window";
    CSDebug::SendCommand_Online(DebugPanelCommand::OpenDebugPanel);
    RunFrames(3);
    ASSERT_TRUE(Host()->debugPanel());
    // Shown, it covers the screen: the list, the close button and an empty corner.
    EXPECT_TRUE(over(568, 360));
    EXPECT_TRUE(over(1114, 720 - 18));
    EXPECT_TRUE(over(1130, 5));
    // Minimised, only its "+" at the bottom left (8, 673 from the top left, 28 across).
    Host()->debugPanel()->Hide();
    // The answer follows what was last drawn, so a frame is run after hiding.
    RunFrames(1);
    EXPECT_FALSE(over(568, 360));
    EXPECT_FALSE(over(1114, 720 - 18));
    // The middle of the button is at 22 across and 720 - 673 - 14 = 33 up. The next point, at 68
    // across, lies well past its right edge at 36.
    EXPECT_TRUE(over(8 + 14, 720 - 673 - 14));
    EXPECT_FALSE(over(8 + 60, 720 - 673 - 14));
    ClickAt(8 + 14, 673 + 14);
    EXPECT_TRUE(Host()->debugPanel()->isShow);
    // Closed by its own button, it takes no tap.
    ClickAt(1100 + 14, 4 + 14);
    EXPECT_FALSE(Host());
    // A closed window must not leave its last area behind, or the game would go on losing taps
    // there.
    EXPECT_FALSE(over(568, 360));
}

TEST_F(MessageLogWindowTest, AToggleHasFlippedWhenItsClickArrives) {
    CSDebug::SendCommand_Online(DebugPanelCommand::OpenDebugPanel);
    RunFrames(3);
    const Ref<DebugPanel> panel = Host()->debugPanel();
    ASSERT_TRUE(panel);
    const auto clickToggle = [&](const UIDebug::ToggleButton& toggle) {
        // The toggles sit in the bar that begins 45 pixels above the bottom edge. The point is 8
        // pixels into the toggle and at half its height.
        ClickAt(10 + toggle.x + 8, 720 - 45 + toggle.y + toggle.height() / 2);
    };
    clickToggle(*panel->autoRefreshToggle);
    // The handler copies the toggle's state into the store, so the two agree only if the toggle
    // flips before its handler runs.
    EXPECT_FALSE(panel->autoRefreshToggle->selected);
    EXPECT_FALSE(UIDebugInfo::autoRefresh);
    clickToggle(*panel->autoRefreshToggle);
    EXPECT_TRUE(UIDebugInfo::autoRefresh);
    // The hide switch follows the store, whatever the toggle did.
    clickToggle(*panel->hideFrequencyToggle);
    // The constructor set this to true, so one click must leave it false, with the toggle showing
    // the same.
    EXPECT_FALSE(UIDebugInfo::applyMsgHide);
    EXPECT_FALSE(panel->hideFrequencyToggle->selected);
}

TEST_F(MessageLogWindowTest, AClickOnTheFilterGivesItTheKeyboardAndAClickElsewhereTakesItAway) {
    CSDebug::SendCommand_Online(DebugPanelCommand::OpenDebugPanel);
    RunFrames(3);
    const Ref<DebugPanel> panel = Host()->debugPanel();
    ASSERT_TRUE(panel);
    const UIDebug::TextInput& field = *panel->filterText;
    // The field's position is relative to its parent, and the parent is held weakly, so it is
    // locked for as long as it is read.
    const auto parent = field.parent.Lock();
    const int fieldX = 10 + parent->x + field.x + 20;
    // 10 and 30 are the offsets of the area that holds the parent; half the height puts the click
    // on the field's text line.
    const int fieldY = 30 + parent->y + field.y + field.height() / 2;
    ClickAt(fieldX, fieldY);
    Driver::TypeText("1011");
    RunFrames(3);
    // The typed text has reached the store as well as the field, since the store's filter is what
    // the list uses.
    EXPECT_EQ(UIDebugInfo::FilterMsg, "1011");
    EXPECT_EQ(panel->filterText->text(), "1011");
    // A click on the empty list takes the keyboard away again.
    ClickAt(600, 500);
    Driver::TypeText("2");
    RunFrames(3);
    // The "2" typed after the click elsewhere must be lost; 10112 here would mean that the field
    // kept the keyboard.
    EXPECT_EQ(UIDebugInfo::FilterMsg, "1011");
}

TEST_F(MessageLogWindowTest, AClickOnTheScrolledListSelectsTheRowDrawnThere) {
    // Thirty one-line groups are more than the list can show, so there is something to scroll.
    // Group i is line i + 1 of the store.
    for (int i = 0; i < 30; ++i) AddGroup("组" + std::to_string(i), {"行"});
    CSDebug::SendCommand_Online(DebugPanelCommand::OpenDebugPanel);
    RunFrames(3);
    const Ref<DebugPanel> panel = Host()->debugPanel();
    ASSERT_TRUE(panel);
    // The wheel acts on the view under the pointer, so the pointer is moved over the list, and a
    // frame run, before it turns.
    Driver::MovePointer({600, 720 - 300});
    RunFrames();
    Driver::TurnWheel(-5);
    RunFrames(3);
    const float scrolled = panel->msgScrollView->scrollPosition.y;
    // Without a real scroll the click below would prove nothing about the offset.
    ASSERT_GT(scrolled, 0);
    const int row = 20;
    // The row's place on the screen is the list's top at 75, plus its y in the content, minus the
    // scrolled distance; 16 more goes into the row.
    ClickAt(600, 75 + panel->msgItemList[row]->y - static_cast<int>(scrolled) + 16);
    for (int i = 0; i < 30; ++i) {
        // Checking the other rows too catches a click that lands a few rows off because the scroll
        // was ignored.
        EXPECT_EQ(UIDebugInfo::GetData(i + 1).As<Ref<UIDebugGroup>>()->selected, i == row) << i;
    }
    test::SavePng(Render(), "message_log_window_scrolled");
}

TEST_F(MessageLogWindowTest, TheSliderSetsTheStoredAlphaAndAtZeroNoBackgroundIsDrawn) {
    CSDebug::SendCommand_Online(DebugPanelCommand::OpenDebugPanel);
    RunFrames(3);
    const Ref<DebugPanel> panel = Host()->debugPanel();
    ASSERT_TRUE(panel);
    // Adds up how far the green channel falls short of 255, at every fourth pixel each way. White
    // adds nothing, so a dark background dominates the sum.
    const auto darkness = [](const Image& image) {
        long sum = 0;
        for (int y = 0; y < image.Height(); y += 4) {
            for (int x = 0; x < image.Width(); x += 4) sum += 255 - image.At(x, y).g;
        }
        return sum;
    };
    // Over a light clear colour the half-transparent black shows.
    test::MakePixelCamera()->background = engine::Color::White();
    const long shaded = darkness(Render());
    panel->alphaSlider->value = 0;
    // Assigning the slider's value runs no handler, so the one for a dragged slider is called
    // directly.
    panel->UpdateBgAlhpa(*panel->alphaSlider);
    EXPECT_EQ(UIDebugInfo::bgAlpha, 0);
    const Image clear = Render();
    test::SavePng(clear, "message_log_window_clear");
    // Half is the bound and not zero, because the text and controls are still drawn over the
    // white.
    EXPECT_LT(darkness(clear), shaded / 2);
}

/// A window of the immediate-mode GUI with one text field, standing over the message-log window.
class FieldWindow final : public engine::Component {
public:
    // Holds what the field contains; the test reads it to see where typed characters went.
    std::string text;

private:
    void OnGui() override {
        // The field is immediate-mode: it gets the current text and returns the edited one, so the
        // result must be stored at each event or typing would be lost.
        engine::Gui::Window(
            7, {600, 310, 400, 120}, [this] { text = engine::Gui::TextField(text, 300); }, "field");
    }
};

TEST_F(MessageLogWindowTest, AWindowOverTheLogKeepsItsTapsAndItsKeyboardWhetherTheLogIsShownOrMinimised) {
    for (int i = 0; i < 10; ++i) AddGroup("组" + std::to_string(i), {"行"});
    CSDebug::SendCommand_Online(DebugPanelCommand::OpenDebugPanel);
    RunFrames(3);
    const Ref<DebugPanel> panel = Host()->debugPanel();
    ASSERT_TRUE(panel);
    const Ref<FieldWindow> window = MakeComponent<FieldWindow>();
    RunFrames(2);
    // The field's row, 35 pixels below the window's top, lies over a row of the list.
    const int fieldY = 310 + 35;
    // Finds the list row whose vertical span contains the click, so that the test knows which
    // group would be selected if the tap went through.
    const auto under = std::find_if(panel->msgItemList.begin(), panel->msgItemList.end(), [&](const Ref<MsgItem>& row) {
        return 75 + row->y <= fieldY && fieldY <= 75 + row->y + row->height();
    });
    // Without a row under the field, the check on the selection would pass for no reason.
    ASSERT_NE(under, panel->msgItemList.end());
    const int row = static_cast<int>(under - panel->msgItemList.begin());

    // At 700 across the click lies inside the window, which spans 600 to 1000, and inside its
    // 300-wide field.
    ClickAt(700, fieldY);
    Driver::TypeText("1011");
    RunFrames(3);
    EXPECT_EQ(window->text, "1011") << "the log window took the keyboard from the field above it";
    // Row index plus one turns the list position into the store's line number.
    EXPECT_FALSE(UIDebugInfo::GetData(row + 1).As<Ref<UIDebugGroup>>()->selected) << "the tap went through the field";

    panel->Hide();
    // Long enough that the next tap is no double click, which would select the word.
    RunFor(1);
    ClickAt(700, fieldY);
    Driver::TypeText("22");
    RunFrames(3);
    // The new characters join the earlier ones, so the field kept both its text and its place for
    // typing.
    EXPECT_EQ(window->text, "101122") << "minimised, the log window still took the keyboard";
    // Its own surface still takes its taps.
    ClickAt(8 + 14, 673 + 14);
    // The other half of the rule: yielding to the window above must not cost the minimised log its
    // own button.
    EXPECT_TRUE(panel->isShow);
}

}  // namespace
}  // namespace qv
