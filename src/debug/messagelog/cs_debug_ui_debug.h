#pragma once

#include <vector>

#include "base/value.h"
#include "debug/messagelog/uidebug/containers.h"
#include "debug/messagelog/uidebug/controls.h"
#include "debug/messagelog/uidebug/stage.h"
#include "engine/world/component.h"
#include "engine/world/routine.h"

namespace qv {

namespace engine {
class RunningRoutine;
class Texture2D;
}  // namespace engine

/// One display line of the message log: its number, a fold button and its text.
class MsgItem final : public UIDebug::DisplayObjectContainer {
public:
    static Ref<MsgItem> Create(int width, int height);

    Ref<UIDebug::Label> lineLabel;
    Ref<UIDebug::Button> btn;
    Ref<UIDebug::Label> contentLabel;
    /// The row's index, from 0.
    int gcIndex = 0;
    Callback<void(int)> OnFolderClick;

    void OnBtnClick(UIDebug::DisplayObject& owner, UIDebug::DisplayObject& target);
    void OnDestroy() override;
};

/// The message-log window over the game: filter and search, refresh and clear, the store's display lines with their
/// groups folded or open, switches for hiding frequent messages and for refreshing by itself, the background's
/// transparency, and a minimised form that is a single "+".
class DebugPanel final : public UIDebug::Panel {
public:
    DebugPanel() { name = "DebugPanel"; }
    Ref<UIDebug::Group> visiblePart;
    Ref<UIDebug::Group> unvisiblePart;
    Ref<UIDebug::Button> showBtn;
    Ref<UIDebug::Button> refreshBtn;
    Ref<UIDebug::Button> searchBtn;
    Ref<UIDebug::Button> clearBtn;
    Ref<UIDebug::Button> closeBtn;
    Ref<UIDebug::Button> hideBtn;
    Ref<UIDebug::TextInput> filterText;
    Ref<UIDebug::TextInput> searchText;
    Ref<UIDebug::Label> searchResultLabel;
    Ref<UIDebug::ToggleButton> autoRefreshToggle;
    Ref<UIDebug::ToggleButton> hideFrequencyToggle;
    Ref<UIDebug::Slider> alphaSlider;
    Ref<UIDebug::ScrollView> msgScrollView;
    std::vector<Ref<MsgItem>> msgItemList;
    /// The full window, or only "+".
    bool isShow = true;
    Ref<engine::RunningRoutine> refreshRoutine;

    void Init();
    void UpdateContent();
    void Show();
    void Hide();
    void Toggle();
    void RefreshMsgScrollView(bool withNewData);
    void UpdateData();
    /// The refresh button's caption turns yellow while the store has lines that the list lacks.
    void UpdateNeedUpdate();
    void DrawMsg();
    void UpdateBgAlhpa(UIDebug::Slider& slider);
    void OnDestroy() override;

private:
    void CreateChildren();
    void CreationComplate();
    Ref<UIDebug::DisplayObjectContainer> Row(int gap);

    void OnSearchClick(UIDebug::DisplayObject& owner, UIDebug::DisplayObject& target);
    void OnRefreshClick(UIDebug::DisplayObject& owner, UIDebug::DisplayObject& target);
    void OnClearClick(UIDebug::DisplayObject& owner, UIDebug::DisplayObject& target);
    void OnCloseClick(UIDebug::DisplayObject& owner, UIDebug::DisplayObject& target);
    void OnHideClick(UIDebug::DisplayObject& owner, UIDebug::DisplayObject& target);
    void OnShowClick(UIDebug::DisplayObject& owner, UIDebug::DisplayObject& target);
    void OnAutoRefreshClick(UIDebug::DisplayObject& owner, UIDebug::DisplayObject& target);
    void OnHideFrequencyClick(UIDebug::DisplayObject& owner, UIDebug::DisplayObject& target);
    void OnFilterChange(UIDebug::TextInput& input);
    void OnItemClick(UIDebug::DisplayObject& owner, UIDebug::DisplayObject& target);
    void OnClickFolder(int index);

    engine::Routine AutoRefresh();
};

/// The host of the message-log window on the debug hub's object. It makes the stage, whose first GUI event builds
/// the window, and destroys both with itself.
class CSDebug_UIDebug final : public engine::Component {
public:
    /// The open or toggle commands before the window is built change nothing.
    void OpenDebugPanel();
    void ToggleDebugPanel();
    /// Destroys this host at once, with its window.
    void CloseDebugPanel();
    void MarkMsgDirty();
    void UpdateMsg();

    const Ref<DebugPanel>& debugPanel() const { return mDebugPanel; }
    const Ref<UIDebug::Stage>& stage() const { return mStage; }

private:
    void OnCreated() override;
    void OnGui() override;
    void DropReferences() override;

    void BuildPanel();
    void OnDestroyEvent(const Value& argument);

    Ref<engine::Texture2D> mBlack;
    Ref<UIDebug::Stage> mStage;
    Ref<DebugPanel> mDebugPanel;
};

}  // namespace qv
