#include "ui/tips/ui_tips.h"

#include <gmock/gmock.h>

#include "engine/assets/built_in_assets.h"
#include "engine/image/image.h"
#include "tables/core/text_tables.h"
#include "ui/screen/script_binder.h"
#include "ui/screen/ui_layer_mgr.h"
#include "ui/tips/ui_tips_view_base.h"
#include "ui_fixture.h"
#include "widgets/label.h"
#include "widgets/panel.h"
#include "widgets/sprite.h"
#include "widgets/tween.h"

namespace qv {
namespace {

using namespace engine;
using Kind = UITipsViewPool::TipsViewType;

/// The tip template as the interface bundle holds it. Cloning a template needs the field tables that the bindings
/// give, which this program does not link, so each copy is built afresh.
class TestTipsPool final : public UITipsViewPool {
public:
    Ref<widgets::UIAtlas> atlas;
    int copies = 0;

    Ref<SceneObject> Build() const {
        auto tips = New<SceneObject>("UITips");
        tips->AttachComponent<widgets::Panel>();
        tips->AttachComponent<widgets::TweenAlpha>()->Enabled(false);
        const auto child = New<SceneObject>("child");
        child->GetTransform()->SetParent(tips->GetTransform(), false);
        const auto background = New<SceneObject>("bg");
        background->GetTransform()->SetParent(child->GetTransform(), false);
        const auto sprite = background->AttachComponent<widgets::Sprite>();
        sprite->Atlas(atlas);
        sprite->Type(widgets::SpriteType::Sliced);
        sprite->SetDimensions(100, 30);
        const auto text = New<SceneObject>("text");
        text->GetTransform()->SetParent(child->GetTransform(), false);
        const auto label = text->AttachComponent<widgets::Label>();
        label->FontSize(20);
        label->Depth(1);
        tips->AttachComponent<ScriptBinder>()->scriptItems = {
            {label, "lb_tips"}, {sprite, "sp_bg"}, {child, "SceneObject"}};
        return tips;
    }

protected:
    Ref<SceneObject> LoadTemplate() override {
        auto cached = Build();
        cached->GetTransform()->SetParent(GetTransform(), false);
        return cached;
    }
    Ref<SceneObject> CopyTemplate(SceneObject& /*cached*/) override {
        ++copies;
        return Build();
    }
};

constexpr Color32 kRed(255, 0, 0);
constexpr Color32 kBlue(0, 0, 255);
constexpr Color32 kYellow(255, 255, 0);
constexpr Color32 kMagenta(255, 0, 255);
constexpr Color32 kWhite(255, 255, 255);

class UITipsTest : public test::UiFixture {
protected:
    UITipsTest() : UiFixture({568, 320}) {
        UILayerMgr::Instance()->LayerInit();
        AddColour(ColorType::NewNormalWhite, "[FFFFFF]");
        AddColour(ColorType::NewQualityGreen, "[00FF00]");
        AddColour(ColorType::NewQualityBlue, "[0000FF]");
        AddColour(ColorType::NewQualityPurple, "[FF00FF]");
        AddColour(ColorType::NewQualityYellow, "[FFFF00]");
        AddColour(ColorType::NewQualityRed, "[FF0000]");
        AddTip(7, "物品{0}已用完");
        pool = MakeObject("UITipsViewPool")->AttachComponent<TestTipsPool>();
        pool->atlas = MakeAtlas(Color32(60, 60, 60), {"zjm_skilldi", "jb_l_d"});
        UITipsViewPool::Instance(pool);
        UITipsViewPool::CacheTrans(pool->GetTransform());
    }

    void TearDown() override {
        UITipsViewPool::Instance(nullptr);
        UILayerMgr::Instance(nullptr);
        UiFixture::TearDown();
    }

    static void AddColour(ColorType row, std::string_view code) {
        const auto colour = New<TABLE::COLORTYPE>();
        colour->id(static_cast<int>(row));
        colour->content(std::string(code));
        ColorTypeTableManager::Instance()->Dic()->Set(static_cast<int>(row), colour);
    }

    static void AddTip(int id, std::string_view text) {
        const auto tip = New<TABLE::CLIENTTIPS>();
        tip->id(id);
        tip->context(std::string(text));
        ClientTipsTableManager::Instance()->Dic()->Set(id, tip);
    }

    int Shown(Kind kind) const {
        const auto list = pool->GetTipsList(kind);
        return list ? list->Count() : 0;
    }

    Ref<UITipsViewBase> ShownAt(Kind kind, int index) const { return (*pool->GetTipsList(kind))[index]; }

    static float Y(const Ref<UITipsViewBase>& view) { return view->UIObject()->GetTransform()->LocalPosition().y; }

    /// Pixels of the row band [bottom, top) that are near the colour.
    static int CountNear(const Image& frame, int bottom, int top, Color32 colour) {
        int count = 0;
        for (int y = std::max(bottom, 0); y < std::min(top, frame.Height()); ++y) {
            for (int x = 0; x < frame.Width(); ++x) {
                const Color32 p = frame.At(x, y);
                if (std::abs(p.r - colour.r) < 40 && std::abs(p.g - colour.g) < 40 && std::abs(p.b - colour.b) < 40) {
                    ++count;
                }
            }
        }
        return count;
    }

    Ref<TestTipsPool> pool;
};

TEST_F(UITipsTest, SevenDownTipsShowSixInTheirColoursStackedThenFadeAndAreReused) {
    struct Tip {
        ColorType row;
        Color32 colour;
    };
    // Oldest first. Row 117 is shown in the colour of row 116.
    const Tip tips[] = {{ColorType::NewQualityRed, kRed},       {ColorType::NewQualityBlue, kBlue},
                        {ColorType::NewQualityYellow, kYellow}, {ColorType::NewQualityPurple, kMagenta},
                        {ColorType::NewQualityGreen, kWhite},   {ColorType::NewNormalWhite, kWhite}};
    for (const Tip& tip : tips) UITips::ShowTips("背包已满请整理", 2, tip.row);
    UITips::ShowTips("第七条", 2, ColorType::NewQualityRed);  // dropped at the limit
    ASSERT_EQ(Shown(Kind::Down), 6);
    EXPECT_EQ(pool->copies, 6);
    EXPECT_EQ(ShownAt(Kind::Down, 0)->Label()->Text(), "[FF0000]背包已满请整理[-]");
    EXPECT_EQ(ShownAt(Kind::Down, 4)->Label()->Text(), "[FFFFFF]背包已满请整理[-]");
    EXPECT_EQ(ShownAt(Kind::Down, 5)->Label()->Text(), "背包已满请整理");

    RunFor(0.3);
    // The oldest has moved five steps of 50 up from its base, the newest none; all are in the layer above windows.
    for (int index = 0; index < 6; ++index) {
        EXPECT_FLOAT_EQ(Y(ShownAt(Kind::Down, index)), 50.f * static_cast<float>(5 - index)) << index;
        EXPECT_GE(ShownAt(Kind::Down, index)->Panel()->Depth(), 330);
    }
    const Image frame = Render();
    test::SavePng(frame, "ui_six_down_tips");
    // Design pixels are half a pixel here; the text of tip i sits on the line 160 + (-145 + 50 (5 - i)) / 2.
    for (int index = 0; index < 6; ++index) {
        const int line = 160 + (-145 + 50 * (5 - index)) / 2;
        EXPECT_GT(CountNear(frame, line - 5, line + 5, tips[index].colour), 8) << index;
    }
    EXPECT_GT(CountNear(frame, 0, 320, Color32(60, 60, 60)), 500);  // the strips behind

    // Closing starts after 2 s and fades for 1 s; then every view is idle and nothing shows.
    RunFor(1.6);
    EXPECT_FLOAT_EQ(ShownAt(Kind::Down, 0)->Panel()->Alpha(), 1);
    RunFor(0.5);
    EXPECT_EQ(Shown(Kind::Down), 6);
    EXPECT_LT(ShownAt(Kind::Down, 0)->Panel()->Alpha(), 0.8f);
    RunFor(0.8);
    EXPECT_EQ(Shown(Kind::Down), 0);
    const Image empty = Render();
    EXPECT_EQ(CountNear(empty, 0, 320, kRed), 0);
    EXPECT_EQ(CountNear(empty, 0, 320, Color32(60, 60, 60)), 0);

    // A new tip takes an idle view, reset, and makes no copy.
    UITips::ShowRedTips("背包已满请整理");
    ASSERT_EQ(Shown(Kind::Down), 1);
    EXPECT_EQ(pool->copies, 6);
    const auto reused = ShownAt(Kind::Down, 0);
    EXPECT_FLOAT_EQ(reused->Panel()->Alpha(), 1);
    EXPECT_FLOAT_EQ(Y(reused), 0);
    EXPECT_GT(CountNear(Render(), 160 - 78, 160 - 66, kRed), 8);
}

TEST_F(UITipsTest, TheColourRuleTheClientTextsAndTheKindsThatDoNotShow) {
    const Value data[] = {Value(3)};
    UITips::ShowTips(7, 2, ColorType::NewQualityGreen, data);  // the row's own colour
    UITips::ShowTips(7, 2, ColorType::NewQualityGreen);
    UITips::ShowDownTips("plain", 2, ColorType::NewQualityRed);
    EXPECT_EQ(ShownAt(Kind::Down, 0)->Label()->Text(), "[00FF00]物品3已用完[-]");
    EXPECT_EQ(ShownAt(Kind::Down, 1)->Label()->Text(), "[FFFFFF]物品{0}已用完[-]");
    EXPECT_EQ(ShownAt(Kind::Down, 2)->Label()->Text(), "plain");

    UITips::ShowCenterMoveUpInfo(5, 7, ColorType::NewNormalWhite, data);
    EXPECT_EQ(Shown(Kind::MoveUp), 0);
}

TEST_F(UITipsTest, LimitedKindsDropAtTheirLimitAndCyclingKindsReuseTheOldest) {
    for (int index = 0; index < 11; ++index) UITips::ShowIncisionMoveUpInfo("灵石", 2, ColorType::NewNormalWhite, 16);
    EXPECT_EQ(Shown(Kind::MoveUpLingShi), 10);

    for (int index = 0; index < 6; ++index) UITips::ShowCenterInfo(std::to_string(index), 2, ColorType::NewNormalWhite);
    const auto oldest = ShownAt(Kind::Center, 0);
    UITips::ShowCenterInfo("seventh", 2, ColorType::NewNormalWhite);
    EXPECT_EQ(Shown(Kind::Center), 6);
    EXPECT_EQ(ShownAt(Kind::Center, 5), oldest);
    EXPECT_EQ(oldest->Label()->Text(), "seventh");
    EXPECT_EQ(ShownAt(Kind::Center, 0)->Label()->Text(), "1");
}

TEST_F(UITipsTest, AReusedCenterViewClosesWhenTheOldTipWasDueButAReusedLeftDownViewAfterItsOwnTime) {
    for (int index = 0; index < 6; ++index) {
        UITips::ShowCenterInfo("旧", 2, ColorType::NewNormalWhite);
        UITips::ShowGameInfo("旧", 2);
    }
    RunFor(1);
    UITips::ShowCenterInfo("新", 5, ColorType::NewNormalWhite);
    UITips::ShowGameInfo("新", 5);
    const auto center = ShownAt(Kind::Center, 5);
    const auto leftDown = ShownAt(Kind::LeftDown, 5);
    ASSERT_EQ(center->Label()->Text(), "新");
    ASSERT_EQ(leftDown->Label()->Text(), "新");
    // The binder kept the Center view's first due time, 2 s from the start; the LeftDown view's call was stopped.
    RunFor(1.5);
    EXPECT_LT(center->Panel()->Alpha(), 0.8f);
    EXPECT_FLOAT_EQ(leftDown->Panel()->Alpha(), 1);
    RunFor(1);
    EXPECT_EQ(Shown(Kind::Center), 0);
    EXPECT_EQ(Shown(Kind::LeftDown), 1);
    RunFor(2);  // due 5 s after it was shown again, at 6 s, and faded by 7 s
    EXPECT_FLOAT_EQ(leftDown->Panel()->Alpha(), 1);
    RunFor(2);
    EXPECT_EQ(Shown(Kind::LeftDown), 0);
}

TEST_F(UITipsTest, AViewThatComesBackTwiceIsIdleOnceAndTwoTipsGetTwoViews) {
    // A script may keep a view and show it again after it closed, or hand it back itself: either way it comes back
    // while it already waits in its queue.
    UITips::ShowTips("一", 0.5f, ColorType::NewNormalWhite);
    const auto kept = ShownAt(Kind::Down, 0);
    RunFor(1.7);
    ASSERT_EQ(Shown(Kind::Down), 0);
    kept->ShowTips("again", 0.5f);
    RunFor(1.7);
    pool->PushUITipPanel(kept);

    UITips::ShowTips("二", 2, ColorType::NewNormalWhite);
    UITips::ShowTips("三", 2, ColorType::NewNormalWhite);
    ASSERT_EQ(Shown(Kind::Down), 2);
    EXPECT_NE(ShownAt(Kind::Down, 0), ShownAt(Kind::Down, 1));
    EXPECT_EQ(ShownAt(Kind::Down, 0)->Label()->Text(), "二");
    EXPECT_EQ(pool->copies, 2);
    RunFor(3.5);
    EXPECT_EQ(Shown(Kind::Down), 0);
}

TEST_F(UITipsTest, MoveUpTipsAllStepUpAndCloseAfterOneSecondWhateverTheTimer) {
    for (int index = 0; index < 3; ++index) UITips::ShowCenterMoveUpInfo("升级", 5, ColorType::NewNormalWhite, 16);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(Y(ShownAt(Kind::MoveUp, 0)), 135);
    EXPECT_FLOAT_EQ(Y(ShownAt(Kind::MoveUp, 1)), 90);
    EXPECT_FLOAT_EQ(Y(ShownAt(Kind::MoveUp, 2)), 45);
    EXPECT_EQ(ShownAt(Kind::MoveUp, 0)->Background()->SpriteName(), "jb_l_d");
    // Closing from 1 s on: a fade of 1 s, while the child rises.
    RunFor(1.9);
    EXPECT_EQ(Shown(Kind::MoveUp), 0);
}

TEST_F(UITipsTest, RightMoveUpTipsStackRightOfTheMiddleAndCloseAfterTheirTime) {
    for (int index = 0; index < 2; ++index)
        UITips::ShowRightMiddleMoveUpInfo("经验+10", 1, ColorType::NewNormalWhite, 18);
    RunFor(0.3);
    ASSERT_EQ(Shown(Kind::RightMoveUp), 2);
    EXPECT_EQ(ShownAt(Kind::RightMoveUp, 0)->UIObject()->GetTransform()->LocalPosition(), Vector3(100, 120, 0));
    EXPECT_EQ(ShownAt(Kind::RightMoveUp, 1)->UIObject()->GetTransform()->LocalPosition(), Vector3(100, 60, 0));
    EXPECT_EQ(ShownAt(Kind::RightMoveUp, 1)->Label()->FontSize(), 18);

    const auto view = As<UITipRightMiddleMoveUp>(ShownAt(Kind::RightMoveUp, 1));
    ASSERT_TRUE(view);
    view->MoveUp(3);
    RunFor(0.3);
    EXPECT_EQ(view->UIObject()->GetTransform()->LocalPosition(), Vector3(0, 93, 0));
    RunFor(1.6);
    EXPECT_EQ(Shown(Kind::RightMoveUp), 0);
}

TEST_F(UITipsTest, EachKindTakesItsPlaceOnTheScreen) {
    UITips::ShowCenterInfo("居中提示", 5, ColorType::NewQualityRed);
    UITips::ShowGameInfo("左下角的系统消息", 5);
    UITips::ShowSeekTreasureTips("寻宝", 5, ColorType::NewNormalWhite);
    RunFor(0.3);
    const Image frame = Render();
    test::SavePng(frame, "ui_tip_kinds");
    // Design pixels are half a pixel: the centre tip's text is at y 200 - 205, just below the middle.
    EXPECT_GT(CountNear(frame, 155, 165, kRed), 8);
    // The game info has no strip, and its text starts at x -560 - 1 from the middle, at y -106 - 174 and one step
    // of 22 up, as the newest of its kind moves too.
    const int infoLine = 160 + (-106 - 174 + 22) / 2;
    EXPECT_GT(CountNear(frame, infoLine - 5, infoLine + 5, kWhite), 8);
    int leftmost = frame.Width();
    for (int y = infoLine - 5; y < infoLine + 5; ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            if (frame.At(x, y).r > 200) leftmost = std::min(leftmost, x);
        }
    }
    // Within the first glyph's own margin; centred, the text would begin some 40 pixels further right.
    // NOLINTNEXTLINE(bugprone-integer-division): whole pixels
    EXPECT_NEAR(leftmost, 284 + (-560 - 1) / 2, 6);
    EXPECT_FALSE(ShownAt(Kind::LeftDown, 0)->Background()->Owner()->ActiveSelf());
    const int treasureLine = 160 + (-174) / 2;  // the newest of its kind stays at its base
    EXPECT_GT(CountNear(frame, treasureLine - 5, treasureLine + 5, Color32(60, 60, 60)), 200);
}

TEST_F(UITipsTest, TheShippedTemplateHasTheReferencesAndSpritesThatTheViewsUse) {
    const auto shipped = BuiltInAssets::Load<SceneObject>("UITips");
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(shipped->FindComponent<widgets::Panel>());
    EXPECT_TRUE(shipped->FindComponent<widgets::TweenAlpha>());
    const auto binder = shipped->FindComponent<ScriptBinder>();
    ASSERT_TRUE(binder);
    EXPECT_TRUE(As<widgets::Label>(binder->GetObject("lb_tips")));
    const auto background = As<widgets::Sprite>(binder->GetObject("sp_bg"));
    ASSERT_TRUE(background && background->Atlas());
    for (const char* name : {"zjm_skilldi", "jb_l_d"}) EXPECT_TRUE(background->Atlas()->FindRecord(name)) << name;
    EXPECT_EQ(binder->GetObject("SceneObject"), shipped->GetTransform()->Find("child")->Owner());
    EXPECT_THAT(log.Messages(), testing::IsEmpty());
}

TEST_F(UITipsTest, TheFacadeDoesNothingWithoutAPool) {
    UITipsViewPool::Instance(nullptr);
    UITips::ShowTips("lost", 2, ColorType::NewNormalWhite);
    EXPECT_EQ(Shown(Kind::Down), 0);
}

TEST_F(UITipsTest, WithoutAnInterfaceBundleTheShippedTemplateShowsTheTip) {
    const auto shipped = MakeObject("UITipsViewPool")->AttachComponent<UITipsViewPool>();
    UITipsViewPool::Instance(shipped);
    UITipsViewPool::CacheTrans(shipped->GetTransform());
    UITips::ShowRedTips("背包已满请整理");
    ASSERT_EQ(shipped->GetTipsList(Kind::Down)->Count(), 1);
    const auto view = (*shipped->GetTipsList(Kind::Down))[0];
    EXPECT_EQ(view->Label()->Text(), "[FF0000]背包已满请整理[-]");
    RunFor(0.3);
    const Image frame = Render();
    test::SavePng(frame, "ui_tip_from_shipped_template");
    // Red text on the dark strip of the shipped atlas, on the newest tip's line, and nothing red above it.
    EXPECT_GT(CountNear(frame, 160 - 80, 160 - 62, kRed), 3);
    EXPECT_EQ(CountNear(frame, 160 - 62, 320, kRed), 0);
    EXPECT_GT(CountNear(frame, 0, 320, Color32(40, 40, 48)), 300);
}

TEST_F(UITipsTest, TipsFromTheShippedTemplateStackEachWithItsOwnTextAndNothingBeside) {
    const auto shipped = MakeObject("UITipsViewPool")->AttachComponent<UITipsViewPool>();
    UITipsViewPool::Instance(shipped);
    UITipsViewPool::CacheTrans(shipped->GetTransform());
    // The second tip comes once the template's copy has been drawn; its view is a copy of that copy.
    UITips::ShowRedTips("背包已满请整理");
    RunFor(0.1);
    UITips::ShowRedTips("第二条");
    ASSERT_EQ(shipped->GetTipsList(Kind::Down)->Count(), 2);
    RunFor(0.3);
    const Image frame = Render();
    test::SavePng(frame, "ui_two_down_tips_from_shipped_template");
    // The older tip stands 50 design pixels, 25 pixels here, above the newer, each with its red text on its strip.
    EXPECT_GT(CountNear(frame, 160 - 80, 160 - 62, kRed), 3);
    EXPECT_GT(CountNear(frame, 160 - 55, 160 - 37, kRed), 3);
    EXPECT_GT(CountNear(frame, 160 - 80, 160 - 37, Color32(40, 40, 48)), 300);
    // Above them the screen is empty: no frame of the template's own size and no text.
    EXPECT_EQ(CountNear(frame, 160 - 30, 320, Color32(40, 40, 48)), 0);
    EXPECT_EQ(CountNear(frame, 160 - 30, 320, kRed), 0);
}

}  // namespace
}  // namespace qv
