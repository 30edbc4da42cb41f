#include "debug/messagelog/ui_debug_views.h"

#include "debug/messagelog/ui_debug_info.h"
#include "widgets/label.h"
#include "widgets/slider.h"
#include "widgets/sprite.h"
#include "widgets/text_input.h"

namespace qv {

void UIDebug_AdjustBgAlpha::Show() {
    // Once, however often it is shown.
    slider->onChange -= BindWeak(Ref<UIDebug_AdjustBgAlpha>(this), &UIDebug_AdjustBgAlpha::OnSliderMoved);
    slider->onChange += BindWeak(Ref<UIDebug_AdjustBgAlpha>(this), &UIDebug_AdjustBgAlpha::OnSliderMoved);
    slider->Value(UIDebugInfo::bgAlpha);
    OnSliderChange(nullptr, UIDebugInfo::bgAlpha);
}

void UIDebug_AdjustBgAlpha::OnSliderChange(const Ref<engine::SceneObject>& /*go*/, float value) {
    UIDebugInfo::bgAlpha = value;
    for (const Ref<widgets::Sprite>& sprite : {bg, bg2}) {
        if (sprite) sprite->Alpha(1 - value);
    }
}

void UIDebug_AdjustBgAlpha::OnSliderMoved() {
    OnSliderChange(nullptr, slider->Value());
}

void UIDebug_FilterMsg::Show() {
    input->onChange -= BindWeak(Ref<UIDebug_FilterMsg>(this), &UIDebug_FilterMsg::OnInputChanged);
    input->onChange += BindWeak(Ref<UIDebug_FilterMsg>(this), &UIDebug_FilterMsg::OnInputChanged);
    input->Value(UIDebugInfo::FilterMsg);
    OnSliderChange(nullptr, UIDebugInfo::FilterMsg);
}

void UIDebug_FilterMsg::OnSliderChange(const Ref<engine::SceneObject>& /*go*/, const std::string& text) {
    UIDebugInfo::FilterMsg = text;
}

void UIDebug_FilterMsg::OnInputChanged() {
    OnSliderChange(nullptr, input->Value());
}

}  // namespace qv
