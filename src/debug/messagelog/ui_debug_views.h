#pragma once

#include <string>

#include "engine/world/component.h"

namespace qv {

namespace engine {
class SceneObject;
}

namespace widgets {
class Label;
class Slider;
class Sprite;
class TextInput;
}  // namespace widgets

/// The background's transparency in the scripts' message-log view: the slider sets the store's `bgAlpha`, which
/// this view reads as a transparency, so that its two sprites take 1 − the value as their alpha.
class QV_SCRIPT UIDebug_AdjustBgAlpha final : public engine::Component {
public:
    Ref<widgets::Slider> slider;
    Ref<widgets::Sprite> bg;
    Ref<widgets::Sprite> bg2;

    /// Follows the slider from now on, and sets it to the stored value.
    void Show();
    QV_NATIVE void OnSliderChange(const Ref<engine::SceneObject>& go, float value);

private:
    void OnSliderMoved();
};

/// The filter of the scripts' message-log view: what the input holds is the store's `FilterMsg`.
class QV_SCRIPT UIDebug_FilterMsg final : public engine::Component {
public:
    Ref<widgets::TextInput> input;

    void Show();
    QV_NATIVE void OnSliderChange(const Ref<engine::SceneObject>& go, const std::string& text);

private:
    void OnInputChanged();
};

/// The search box of the scripts' message-log view, which has nothing to do when shown.
class QV_SCRIPT UIDebug_Search final : public engine::Component {
public:
    Ref<engine::SceneObject> butSearch;
    Ref<widgets::TextInput> input;
    Ref<widgets::Label> labDesc;

    QV_NATIVE void Show() {}
};

}  // namespace qv
