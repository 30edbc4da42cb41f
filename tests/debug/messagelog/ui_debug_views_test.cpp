/*
 * Checks that two debug views stay in step with the static fields of UIDebugInfo in both
 * directions: Show copies the stored value into the widget, and a later change of the widget
 * writes it back. Each view gets its widgets by assignment before Show is called.
 */
#include "debug/messagelog/ui_debug_views.h"

#include <gmock/gmock.h>

#include "debug/messagelog/ui_debug_info.h"
#include "support/world_fixture.h"
#include "widgets/slider.h"
#include "widgets/sprite.h"
#include "widgets/text_input.h"

namespace qv {
namespace {

using UIDebugViewsTest = test::WorldFixture;

TEST_F(UIDebugViewsTest, TheStoredValueIsATransparencyForBothBackgrounds) {
    const Ref<UIDebug_AdjustBgAlpha> view = MakeComponent<UIDebug_AdjustBgAlpha>();
    view->slider = MakeComponent<widgets::Slider>();
    view->bg = MakeComponent<widgets::Sprite>();
    view->bg2 = MakeComponent<widgets::Sprite>();
    view->bg->Color({0.2f, 0.4f, 0.6f, 1});
    UIDebugInfo::bgAlpha = 0.45f;
    view->Show();
    // A second Show must give the same result as one: the alpha comes from the stored value, 1 -
    // 0.45 = 0.55, and the rest of the colour stays.
    view->Show();
    EXPECT_FLOAT_EQ(view->slider->Value(), 0.45f);
    EXPECT_FLOAT_EQ(view->bg->Alpha(), 0.55f);
    EXPECT_FLOAT_EQ(view->bg2->Alpha(), 0.55f);
    EXPECT_FLOAT_EQ(view->bg->Color().b, 0.6f);
    view->slider->Value(0.2f);
    EXPECT_FLOAT_EQ(UIDebugInfo::bgAlpha, 0.2f);
    EXPECT_FLOAT_EQ(view->bg2->Alpha(), 0.8f);
}

TEST_F(UIDebugViewsTest, TheFilterInputShowsAndSetsTheStoresFilter) {
    const Ref<UIDebug_FilterMsg> view = MakeComponent<UIDebug_FilterMsg>();
    view->input = MakeComponent<widgets::TextInput>();
    UIDebugInfo::FilterMsg = "101112";
    view->Show();
    EXPECT_EQ(view->input->Value(), "101112");
    view->input->Value("登录");
    EXPECT_EQ(UIDebugInfo::FilterMsg, "登录");
}

}  // namespace
}  // namespace qv
