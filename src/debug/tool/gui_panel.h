#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "base/object.h"
#include "engine/maths/vector.h"

namespace qv {

/// A page of the debug window. It draws itself on each GUI event; the window tells it when it is enabled and when it
/// is shown. Pages are found by '/'-separated paths of their names.
class QV_SCRIPT GUIPanel : public Object {
public:
    static constexpr float TITLE_WIDTH = 240;
    static constexpr float BUTTON_WIDTH = 100;

    /// The last part of the path under which it was added.
    std::string panelName;

    /// The window was enabled or disabled.
    virtual void OnPanelEnable() {}
    virtual void OnPanelDisable() {}
    /// It became, or stopped being, the page shown.
    virtual void OnEnter() {}
    virtual void OnLeave() {}
    /// Offered for a step each frame; the window does not call it.
    virtual void OnPanelUpdate() {}
    virtual void OnPanelGUI() {}

    // One row each.
    static void DrawItem(std::string_view title, std::string_view content, float titleWidth = TITLE_WIDTH);
    static bool DrawItemButton(std::string_view title, std::string_view content, std::string_view button,
                               float titleWidth = TITLE_WIDTH, float buttonWidth = BUTTON_WIDTH);
    /// Gives `value`, turned over when its button was tapped.
    static bool DrawToggle(std::string_view title, bool value);
    /// A slider and a field: what the field reads as an integer, also outside the range, else the slider's value.
    static int IntSlider(std::string_view title, int value, int minValue, int maxValue);
    /// A pager of `total` entries at `onePage` a page; gives the page now shown. A total that fills its last page
    /// exactly shows one more, empty page.
    static int DrawPage(int page, int total, int onePage);

    /// The folder of every export, "DebugTool/" in the persistent folder; made if it is missing.
    QV_PROPERTY static std::string debugDir();
    /// A new export's path: `kind`, the local time as yyyyMMdd_HHmmss, then `ending`.
    static std::string ExportPath(std::string_view kind, std::string_view ending);
    /// Writes for its owner alone, since what is shown may hold tokens, and opens it; a failed write raises.
    static void WriteAndOpen(const std::string& path, std::string_view text);
    /// `WriteAndOpen`, with a failed write logged as a warning. False when it was not written.
    static bool WriteExport(const std::string& path, std::string_view text);
};

/// A page whose content scrolls.
class QV_SCRIPT GUIScrollPanel : public GUIPanel {
public:
    void OnPanelGUI() override;
    virtual void DrawContent() = 0;

private:
    engine::Vector2 mScrollPosition{};
};

/// Child pages under a toolbar, the selected one shown below it.
class QV_SCRIPT GUIPanelGroup : public GUIPanel {
public:
    QV_PROPERTY const std::vector<Ref<GUIPanel>>& panels() const { return mPanels; }
    /// Null while the selection is past the last child.
    QV_PROPERTY Ref<GUIPanel> selectPanel() const;
    int selectIndex() const { return mSelectIndex; }
    QV_PROPERTY const std::vector<std::string>& toolbarNames();

    /// A path whose parent is missing or no group adds nothing; so does a group under itself or its own pages.
    void AddPanel(std::string_view path, const Ref<GUIPanel>& panel);
    /// An empty path is the group itself; the first child of each name is taken.
    Ref<GUIPanel> GetPanel(std::string_view path);
    Ref<GUIPanel> GetPanelByName(std::string_view name) const;
    template <class T>
    Ref<T> GetPanel(std::string_view path) {
        return As<T>(GetPanel(path));
    }

    void OnPanelEnable() override;
    void OnPanelDisable() override;
    void OnEnter() override;
    void OnLeave() override;
    void OnPanelUpdate() override;
    void OnPanelGUI() override;

    virtual std::vector<std::string> CalcToolbarNames();
    virtual void OnToolbarIndex(int index);

private:
    /// `group` is this one or stands somewhere below it.
    bool Holds(const GUIPanelGroup& group) const;

    std::vector<Ref<GUIPanel>> mPanels;
    int mSelectIndex = 0;
    std::vector<std::string> mToolbarNames;
    bool mHasToolbarNames = false;
};

/// The top group, whose toolbar ends with "Close".
class QV_SCRIPT GUIPanelRoot final : public GUIPanelGroup {
public:
    /// Minimizes the window.
    Callback<void()> onClose;

    std::vector<std::string> CalcToolbarNames() override;
    void OnToolbarIndex(int index) override;
};

}  // namespace qv
