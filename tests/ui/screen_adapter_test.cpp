/*
 * Checks how the screen size, a cutout and a downloaded ratio table become a content size, a side
 * margin and the position of anchored widgets. Init asks the Java bridge for a cutout first; with
 * none it fetches the table from the configured host, and the layout follows once that has been
 * answered or has failed. The results live in process-wide statics, so the fixture resets them
 * before a test and puts the former bridge back afterwards. The table's parser is tested by itself
 * at the end.
 */
#include <map>

#include <gmock/gmock.h>

#include "core/settings.h"
#include "engine/render/screen.h"
#include "platform/cs_constant_main.h"
#include "platform/java_bridge.h"
#include "platform/qu_dao_interface.h"
#include "platform/ui_screen_constant.h"
#include "support/http_server.h"
#include "ui/screen/screen_adapter_tools.h"
#include "ui_fixture.h"
#include "widgets/panel.h"
#include "widgets/sprite.h"

namespace qv {
namespace {

using namespace engine;

/// The Java side of a device with a cutout, a brand and a model.
class DeviceBridge final : public JavaBridge {
public:
    // A method without an entry throws, so a test that fills in no answers plays a device that
    // supports none of these calls, and the adaptation must carry on regardless.
    Value Call(const std::string& method, std::span<const Value> /*arguments*/) override {
        const auto found = answers.find(method);
        if (found == answers.end()) throw NotSupportedError(method);
        return found->second;
    }
    void Post(const std::string& /*method*/, std::vector<Value> /*arguments*/) override {}
    std::vector<JavaMessage> TakeMessages() override { return {}; }

    // Keyed by the Java method's name. Fill it before Init, which does the asking.
    std::map<std::string, Value> answers;
};

// One row of the layout test: the screen size that goes in, then everything expected to come out.
struct Layout {
    int width, height;
    int contentWidth, contentHeight;
    bool fullScreen;
    int cellsX, cellsY;
};

class ScreenAdapterTest : public test::UiFixture {
protected:
    ScreenAdapterTest() : UiFixture({2340, 1080}) {
        // The new bridge goes in before Forget, so that the next channel interface is made over
        // this one.
        JavaBridge::Current(bridge);
        QuDaoInterface::Forget();
        // What the adaptation and the tests before this one left for the whole process.
        CSConstantMain::pixelzoom = 0;
        UIScreenConstant::SpecialAdaptRadio = 1;
        // An empty host means that no table is fetched; a test that wants one sets the host before
        // Init.
        Settings::Current().ratioHost.clear();
    }

    // The channel interface made over this test's bridge would answer later tests with its empty app data.
    void TearDown() override {
        JavaBridge::Current(previousBridge);
        QuDaoInterface::Forget();
        UiFixture::TearDown();
    }

    // Member initialisers run before the constructor's body, so this still reads the bridge that
    // was current before the test installed its own.
    const Ref<JavaBridge> previousBridge = JavaBridge::Current();
    Ref<DeviceBridge> bridge = New<DeviceBridge>();
};

TEST_F(ScreenAdapterTest, TheContentKeeps640LinesOnWideScreensAnd1136ColumnsOnNarrowOnes) {
    // On the wide screen 2340 * 640 / 1080 = 1386.7 becomes 1386. On the narrow ones the height
    // follows from 1136 columns: 768 * 1136 / 1024 = 852, and 720 * 1136 / 1280 = 639, which
    // becomes 638.
    const Layout layouts[] = {
        {2340, 1080, 1386, 640, true, 14, 11},
        {1024, 768, 1136, 852, false, 11, 14},
        {1136, 640, 1136, 640, false, 11, 11},  // 1.775 counts as narrower
        {1280, 720, 1136, 638, false, 11, 10},  // 1.7778 too; 639 is made even
    };
    for (const Layout& layout : layouts) {
        // The adapter reads the current resolution and then replaces it with the content size, so
        // every row has to set its own screen first.
        Screen::SetResolution(layout.width, layout.height, false);
        ScreenAdapterTools::ScreenAdapter();
        SCOPED_TRACE(testing::Message() << layout.width << " x " << layout.height);
        EXPECT_EQ(CSConstantMain::ContentSize, Vector2(layout.contentWidth, layout.contentHeight));
        EXPECT_EQ(Screen::Size(), glm::ivec2(layout.contentWidth, layout.contentHeight));
        EXPECT_EQ(Screen::IsFullScreen(), layout.fullScreen);
        EXPECT_EQ(CSConstantMain::PadVisionCountX, layout.cellsX);
        EXPECT_EQ(CSConstantMain::PadVisionCountY, layout.cellsY);
        EXPECT_EQ(root->ManualWidth(), layout.contentWidth);
        EXPECT_EQ(root->ManualHeight(), layout.contentHeight);
        EXPECT_FLOAT_EQ(UIScreenConstant::SpecialAdaptRadio, 1);  // no cutout
    }
}

TEST_F(ScreenAdapterTest, ACutoutFromTheChannelInsetsAnchoredWidgetsOnTheLeftThenOnTheRight) {
    bridge->answers["getScreenDisplayCutout"] = Value(40);
    ScreenAdapterTools::Init(*root);
    // The cutout of 40 counts twice, giving 80. A number from the ratio table is taken as it is,
    // as the 64 in the table test shows.
    EXPECT_EQ(CSConstantMain::pixelzoom, 80);
    // The layout is done when Init returns: with a cutout there is no table to wait for.
    EXPECT_EQ(Screen::Size(), glm::ivec2(1386, 640));
    // The share of the width left beside the margin: 1386 - 80 = 1306.
    EXPECT_FLOAT_EQ(UIScreenConstant::SpecialAdaptRadio, 1306.f / 1386);
    EXPECT_FLOAT_EQ(UIScreenConstant::SpecialAdaptRadioLeft(), 1306.f / 1386);
    EXPECT_FLOAT_EQ(UIScreenConstant::SpecialAdaptRadioRight(), 1);

    const auto atlas = MakeAtlas(Color32(0, 200, 0), {"bar"});
    const auto panel = MakeObject("Panel", uiRoot)->AttachComponent<widgets::Panel>();
    // A bar of 100 x 40 tied to the middle of the view's left or right side.
    const auto anchored = [&](float side, int inward) {
        auto sprite = MakeObject("Bar", panel->Owner())->AttachComponent<widgets::Sprite>();
        sprite->Atlas(atlas);
        sprite->SpriteName("bar");
        const Ref<Transform>& view = camera->GetTransform();
        // Both anchors hang on the same side, 100 apart, so the bar keeps its width and moves as a
        // whole with that side.
        sprite->leftAnchor = {view, side, inward};
        sprite->rightAnchor = {view, side, inward + 100};
        sprite->bottomAnchor = {view, 0.5f, -20};
        sprite->topAnchor = {view, 0.5f, 20};
        sprite->UpdateAnchors();
        return sprite;
    };
    const auto left = anchored(0, 0);
    // From -100 to 0 inward, so the bar ends exactly at the right edge.
    const auto right = anchored(1, -100);
    // The view is 1386 wide around 0, so its edges are at -693 and 693. The left bar's centre lies
    // 40 for the cutout and 50 for half its width inside, at -603; the right bar is not inset and
    // stands at 643.
    EXPECT_FLOAT_EQ(left->GetTransform()->LocalPosition().x, -693 + 40 + 50);
    EXPECT_FLOAT_EQ(right->GetTransform()->LocalPosition().x, 693 - 50);

    const Color32 green(0, 200, 0);
    Image frame = Render();
    test::SavePng(frame, "ui_cutout_left");
    EXPECT_EQ(frame.Width(), 1386);
    // The left bar covers the columns from 40 to 140 and the right one those from 1286 to 1386,
    // which leaves column 20 black.
    EXPECT_THAT(frame.At(20, 320), test::IsColor(Color32(0, 0, 0)));  // under the cutout
    EXPECT_THAT(frame.At(60, 320), test::IsColor(green));
    EXPECT_THAT(frame.At(1370, 320), test::IsColor(green));

    // The change of side moves widgets that are already anchored; the test does not call
    // UpdateAnchors again.
    UIScreenConstant::SetScreen(1);
    EXPECT_FLOAT_EQ(left->GetTransform()->LocalPosition().x, -693 + 50);
    EXPECT_FLOAT_EQ(right->GetTransform()->LocalPosition().x, 693 - 40 - 50);
    frame = Render();
    test::SavePng(frame, "ui_cutout_right");
    EXPECT_THAT(frame.At(20, 320), test::IsColor(green));
    EXPECT_THAT(frame.At(1370, 320), test::IsColor(Color32(0, 0, 0)));
    // With its centre at 603 the right bar covers the columns from 1246 to 1346, so 1320 is green
    // and 1370 is not.
    EXPECT_THAT(frame.At(1320, 320), test::IsColor(green));

    UIScreenConstant::SetScreen(0);
    EXPECT_FLOAT_EQ(left->GetTransform()->LocalPosition().x, -693 + 40 + 50);
}

TEST_F(ScreenAdapterTest, WithoutACutoutTheLayoutWaitsForTheRatioTable) {
    // A cutout of 0 counts as none, so the table is consulted.
    bridge->answers["getScreenDisplayCutout"] = Value(0);
    bridge->answers["getDeviceBrand"] = Value("Acme");
    bridge->answers["getSystemModel"] = Value("X1");
    test::HttpServer server([](const test::HttpCall& call) {
        test::HttpReply reply;
        if (call.path == "/serverlist/ResolutionRatioAdapt.txt") {
            // The first record names another device. The second fits any device of this size, but
            // the third fits too and comes later, so 64 wins over 76. The last is for another
            // size. The blanks and the line break around the text must not spoil the first or last
            // record.
            reply.body = " 2340_1080_70_Other-Y9#2340_1080_76#2340_1080_64_Acme-X1#1024_768_12 \n";
        } else {
            reply.status = 404;
        }
        return reply;
    });
    Settings::Current().ratioHost = server.Url();
    ScreenAdapterTools::Init(*root);
    // The answer cannot have been handled before a frame runs, so the screen still has its old
    // size.
    EXPECT_EQ(Screen::Size(), glm::ivec2(2340, 1080));  // not yet
    ASSERT_TRUE(RunUntil([] { return Screen::Width() == 1386; }));
    EXPECT_EQ(CSConstantMain::pixelzoom, 64);
    EXPECT_FLOAT_EQ(UIScreenConstant::SpecialAdaptRadio, 1322.f / 1386);
}

TEST_F(ScreenAdapterTest, AFailedTableLeavesNoMargin) {
    test::HttpServer server([](const test::HttpCall&) { return test::HttpReply{.body = "", .status = 500}; });
    Settings::Current().ratioHost = server.Url();
    ScreenAdapterTools::Init(*root);
    // The layout must come even after a failed request, or the screen would keep its first size
    // for good.
    ASSERT_TRUE(RunUntil([] { return Screen::Width() == 1386; }));
    EXPECT_EQ(CSConstantMain::pixelzoom, 0);
    EXPECT_FLOAT_EQ(UIScreenConstant::SpecialAdaptRadio, 1);
    UIScreenConstant::SetScreen(1);  // nothing to move
    EXPECT_FLOAT_EQ(UIScreenConstant::SpecialAdaptRadioRight(), 1);
}

TEST_F(ScreenAdapterTest, WithNoTableHostTheLayoutStillFollows) {
    ScreenAdapterTools::Init(*root);
    ASSERT_TRUE(RunUntil([] { return Screen::Width() == 1386; }));
    EXPECT_EQ(CSConstantMain::pixelzoom, 0);
}

// A record reads width_height_zoom, optionally followed by _key, and # separates records. Each row
// is read for a 2340 x 1080 screen and the key Acme-X1.
TEST(RatioTable, RecordsMatchBySizeAndDeviceAndTheLastMatchWins) {
    struct Case {
        std::string_view table;
        // Empty when no record applies, which is not the same as a zoom of 0.
        std::optional<int> zoom;
    };
    const Case cases[] = {
        {"2340_1080_80", 80},
        {"2340_1080_80_Other-Y9", std::nullopt},           // another device
        {"2340_1080_80_Acme-X1#2340_1080_76_", 76},        // a later record without a key wins
        {"2340_1080_80_acme-x1", std::nullopt},            // the key is case-sensitive
        {"2400_1080_80#2340_1081_80", std::nullopt},       // the size must match
        {"2340_1080#2340_1080_x#_1080_80", std::nullopt},  // malformed
        {"2340_1080_5000#2340_1080_-3", std::nullopt},     // out of range
        {"2340_1080_10#garbage#2340_1080_20", 20},
        {"", std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(ScreenAdapterTools::ReadRatioTable(test.table, 2340, 1080, "Acme-X1"), test.zoom) << test.table;
    }
}

}  // namespace
}  // namespace qv
