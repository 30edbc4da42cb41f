#include <limits>

#include <gmock/gmock.h>

#include "base/file.h"
#include "core/pools/cs_object_pool_mgr.h"
#include "debug/gm/gm_resource_log.h"
#include "debug/gm/gm_text_panels.h"
#include "debug/messagelog/cs_debug.h"
#include "engine/driver/driver.h"
#include "engine/render/screen.h"
#include "game/cs_game.h"
#include "platform/qu_dao_constant.h"
#include "support/render_fixture.h"
#include "support/tapped.h"
#include "widgets/event_camera.h"

namespace qv {
namespace {

using engine::Driver;
using engine::Image;

bool IsLit(engine::Color32 pixel) {
    return pixel.r + pixel.g + pixel.b > 90;
}

/// The lit pixels from `left` to `right`, from the bottom of the picture to its top.
int CountLit(const Image& image, int left, int right) {
    return test::CountPixels(
        image, {static_cast<float>(left), 0, static_cast<float>(right - left), static_cast<float>(image.Height())},
        IsLit);
}

struct GMPanelsTest : test::RenderFixture {
    GMPanelsTest() : RenderFixture({1001, 400}) { TakeDriverInput(); }
};

TEST_F(GMPanelsTest, ThePoolPanelShowsBothCountsAndThePanelsDrawWithoutTakingTheGamesTaps) {
    const auto managers = MakeObject("GameManager");
    CSObjectPoolMgr_Entity::CreateInstance(managers->GetTransform());
    CSObjectPoolMgr::CreateInstance(managers->GetTransform());
    for (const char* name : {"怪物", "特效", "掉落"}) {
        CSObjectPoolMgr_Entity::Instance()->GetPoolItem(name, EPoolType::Normal, 1);
    }
    for (int i = 0; i < 12; ++i)
        CSObjectPoolMgr::Instance()->GetPoolItem("pool" + std::to_string(i), EPoolType::Normal, 1);

    // A game button behind the panels, right of their area.
    const Ref<engine::Camera> camera = test::MakePixelCamera();
    camera->Owner()->Name("Camera");
    camera->Owner()->AttachComponent<widgets::EventCamera>();
    const Ref<test::Tapped> taps = test::Tapped::Button(MakeObject("GameButton"), {950, 300}, 60);

    const Ref<GM_ObjectPoolPanel> pools = MakeComponent<GM_ObjectPoolPanel>();
    RunFrames(2);
    EXPECT_EQ(pools->text, "===========================  count = 3\n===========================  count = 12\n");
    const Image shown = Render();
    test::SavePng(shown, "gm_object_pool_panel");
    // The text area is three quarters of the screen wide, beside the slider, of any width that a script passes too.
    EXPECT_EQ(pools->AreaWidth(1001), 750);
    EXPECT_EQ(pools->AreaWidth(std::numeric_limits<int>::max()), 1'610'612'735);
    EXPECT_EQ(pools->AreaWidth(std::numeric_limits<int>::min()), -1'610'612'736);
    EXPECT_GT(CountLit(shown, 0, 750), 2000);

    Driver::Click({950, 300});
    RunFrames(3);
    EXPECT_EQ(taps->taps, 1);

    // "Close" follows the area and a gap; it removes the panel and leaves its object.
    const Ref<engine::SceneObject> owner = pools->Owner();
    pools->Enabled(false);
    const Ref<GM_DownLoadResLogPanel> log = owner->AttachComponent<GM_DownLoadResLogPanel>();
    log->text = "下载日志: ui/mainpanel 完成";
    RunFrames(2);
    const Image half = Render();
    test::SavePng(half, "gm_download_log_panel");
    // Half of 1,001 pixels is 500.
    EXPECT_EQ(log->AreaWidth(engine::Screen::Width()), 500);
    EXPECT_GT(CountLit(half, 0, 520), 500);

    const Ref<GM_ResourceLogPanel> resources = MakeComponent<GM_ResourceLogPanel>();
    log->Enabled(false);
    RunFrames(2);
    test::SavePng(Render(), "gm_resource_log_panel");
    GM_ResourceLog::Instance()->SaveLog_ResLoad();
    GM_ResourceLog::Instance()->SaveLog_ResUpdate();
    EXPECT_FALSE(FileExists(GM_ResourceLog::Instance()->ResourceLogPath()));
    EXPECT_THAT(GM_ResourceLog::Instance()->ResourceLogPath(), testing::EndsWith("/ResourceLog.txt"));
    Driver::Click({950, 300});
    RunFrames(3);
    EXPECT_EQ(taps->taps, 2);
}

TEST_F(GMPanelsTest, CloseRemovesOnlyThePanel) {
    const Ref<GM_DownLoadResLogPanel> log = MakeComponent<GM_DownLoadResLogPanel>();
    RunFrames(2);
    // The slider (about 20 wide), the area of 500, a gap of 20, then "Close", 50 high at the top.
    Driver::Click({500 + 20 + 20 + 40, 400 - 20});
    RunFrames(3);
    EXPECT_FALSE(log);
    EXPECT_TRUE(engine::SceneObject::Find("GM_DownLoadResLogPanel"));
}

TEST_F(GMPanelsTest, F1InATestBuildAddsTheDownloadLogOnceToTheGamesObject) {
    CSDebug::InitCallback();
    // Inactive before its first frame, so that the game does not start.
    const auto gameState = MakeObject("GameState");
    gameState->AttachComponent<CSGame>();
    gameState->SetActive(false);
    ASSERT_TRUE(CSGame::Sington);
    const auto pressF1 = [&] {
        Driver::PressKey(engine::Key::F1);
        RunFrames(2);
        Driver::ReleaseKey(engine::Key::F1);
        RunFrames(2);
        return gameState->FindComponents<GM_DownLoadResLogPanel>().size();
    };
    // A channel build.
    QuDaoConstant::GetPlatformData()->platformID = 7;
    EXPECT_EQ(pressF1(), 0u);
    QuDaoConstant::GetPlatformData()->platformID = static_cast<int>(QuDaoPlatform::Test1);
    EXPECT_EQ(pressF1(), 1u);
    EXPECT_EQ(pressF1(), 1u);
}

}  // namespace
}  // namespace qv
