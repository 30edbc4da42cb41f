#pragma once

#include <string>
#include <string_view>

#include "engine/world/component.h"

namespace qv {

namespace engine {
class SceneObject;
}

namespace widgets {
class Label;
class ScrollView;
class Slider;
class Sprite;
class TextInput;
}  // namespace widgets

class UIGridContainer;

/// What the message list keeps on each of its rows: the row's parts and the display line that it shows.
class QV_SCRIPT UIDebugGCItem final : public engine::Component {
public:
    Ref<widgets::Label> labNum;
    Ref<widgets::Label> labContent;
    /// The fold button, an object of its own with its own collider.
    Ref<engine::SceneObject> folder;
    Ref<widgets::Sprite> spFolder;
    Ref<widgets::Sprite> spSelect;
    /// The display line, from 0.
    int gcIndex = 0;
};

/// The scripts' message-log list: the store's display lines on a grid of rows cloned from the grid's template, which
/// holds "labNum" and "labContent" (labels), "folder" (a sprite with a collider) and "spSelect" (a sprite).
class QV_SCRIPT UIDebugScrollBase : public engine::Component {
public:
    static constexpr std::string_view kFolded = "aj_jia";
    static constexpr std::string_view kUnfolded = "aj_jian";

    Ref<widgets::ScrollView> scroll;
    Ref<UIGridContainer> gc;
    /// Shown while the store has lines newer than the snapshot.
    Ref<engine::SceneObject> mark;

    /// With new data, takes a snapshot first and updates `mark`; then draws the rows.
    void RefreshScroll(bool withNewData);
    QV_NATIVE void UpdateData();
    void UpdateNeedUpdate();
    QV_NATIVE void DrawGC();
    /// Selects what holds the text, draws, and counts the selected.
    int Search(const std::string& text);
    /// Empties the store and the list, and scrolls back to the start.
    void Clear();
    /// Switches every collider under the scroll view but those of the fold buttons.
    void SetBoxColliderEnable(bool on);
    /// Flips the selection of the row's line or group.
    QV_NATIVE void OnClickGCItem(const Ref<engine::SceneObject>& row);
    /// Folds or unfolds the group of the button's row.
    QV_NATIVE void OnClickFolder(const Ref<engine::SceneObject>& folderButton);
};

/// The list of the server-message view.
class QV_SCRIPT UIDebugScrollServerMsg_Normal final : public UIDebugScrollBase {};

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
