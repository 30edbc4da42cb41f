/*
 * Draws the rows that debug pages are made of, writes their exports and passes events down a tree
 * of pages. A group hands enabling and disabling to all its children, but entering, leaving,
 * updating and drawing to the selected one alone, so those events follow a single branch. A
 * toolbar pick goes through OnToolbarIndex, which the root overrides to catch its additional last
 * button. The toolbar's names are computed on first use and kept until AddPanel puts another child
 * into that group.
 */
#include "debug/tool/gui_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>

#include <fmt/format.h>

#include "base/file.h"
#include "base/numbers.h"
#include "engine/device/url_opener.h"
#include "engine/gui/gui.h"
#include "engine/world/application.h"
#include "engine/world/log.h"

namespace qv {

using engine::Gui;

void GUIPanel::DrawItem(std::string_view title, std::string_view content, float titleWidth) {
    Gui::BeginHorizontal();
    Gui::Label(title, titleWidth);
    Gui::Label(content);
    Gui::EndHorizontal();
}

bool GUIPanel::DrawItemButton(std::string_view title, std::string_view content, std::string_view button,
                              float titleWidth, float buttonWidth) {
    Gui::BeginHorizontal();
    Gui::Label(title, titleWidth);
    Gui::Label(content);
    // The tap is held in a local because the row must be closed before the method returns.
    const bool tapped = Gui::Button(button, buttonWidth);
    Gui::EndHorizontal();
    return tapped;
}

bool GUIPanel::DrawToggle(std::string_view title, bool value) {
    Gui::BeginHorizontal();
    Gui::Label(title, TITLE_WIDTH);
    const bool tapped = Gui::Button(value ? "True" : "False", BUTTON_WIDTH);
    Gui::EndHorizontal();
    return tapped ? !value : value;
}

int GUIPanel::IntSlider(std::string_view title, int value, int minValue, int maxValue) {
    Gui::BeginHorizontal();
    Gui::Label(title, TITLE_WIDTH);
    // The field's width and one gap are held back, so that slider and field fit on the same row.
    const float slid =
        Gui::HorizontalSlider(static_cast<float>(value), static_cast<float>(minValue), static_cast<float>(maxValue),
                              Gui::AvailableWidth() - BUTTON_WIDTH - Gui::Spacing());
    const int rounded = RoundToInt(slid);
    const std::string typed = Gui::TextField(std::to_string(rounded), BUTTON_WIDTH);
    Gui::EndHorizontal();
    // With the slider at 40, a typed "55" gives 55, while "abc" gives 40.
    return TryParse<int>(typed).value_or(rounded);
}

// Pages count from 0 here and from 1 in the label: 25 entries at 10 a page make `last` 2, and page
// 0 reads "1/3". A page size of 0 leaves a single page instead of dividing by zero.
int GUIPanel::DrawPage(int page, int total, int onePage) {
    // In 64 bits: the most negative total over -1 has no int quotient, which would stop the process, and the last
    // page's number plus one would overflow. A negative total has no pages beyond the first: a last page below 0
    // would clamp the page to a negative one, which no caller can show.
    const int last = onePage == 0 ? 0
                                  : static_cast<int>(std::clamp<std::int64_t>(std::int64_t{total} / onePage, 0,
                                                                              std::numeric_limits<int>::max()));
    Gui::BeginHorizontal();
    // Each button takes half of what the 80 wide label and the two gaps leave.
    const float share = (Gui::AvailableWidth() - 80 - 2 * Gui::Spacing()) / 2;
    if (Gui::Button("<", share) && page > 0) --page;
    // The clamp comes before the label, so a page left over from a longer list is never shown past
    // the end: page 7 with `last` 2 becomes 2. A step back already shows in this label, a step
    // forward only in the next drawing.
    page = std::clamp(page, 0, last);
    Gui::Label(fmt::format("{}/{}", std::int64_t{page} + 1, std::int64_t{last} + 1), 80, true);
    if (Gui::Button(">", share) && page < last) ++page;
    Gui::EndHorizontal();
    return page;
}

// The result ends in a slash, so a file name can be appended directly.
std::string GUIPanel::debugDir() {
    std::string folder = engine::Application::PersistentFolder() + "/DebugTool/";
    engine::RunLogged([&] { CreateFolder(folder); });
    return folder;
}

std::string GUIPanel::ExportPath(std::string_view kind, std::string_view ending) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct, where plain localtime would return a buffer shared by the
    // whole process.
    localtime_r(&now, &local);
    char stamp[32] = {};
    // The stamp takes 15 characters and a closing zero for a four-digit year, which fits the 32
    // bytes.
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    return debugDir() + std::string(kind) + stamp + std::string(ending);
}

void GUIPanel::WriteAndOpen(const std::string& path, std::string_view text) {
    // Writing comes first: if it throws, nothing is opened.
    ReplaceFile(path, text, File::Access::OwnerOnly);
    engine::UrlOpener::OpenFile(path);
}

// Turns a standard exception into a warning and a false result, so the caller needs no handler of
// its own for it.
bool GUIPanel::WriteExport(const std::string& path, std::string_view text) {
    try {
        WriteAndOpen(path, text);
    } catch (const std::exception& error) {
        engine::Log::Warning(fmt::format("The export was not written: {}", error.what()));
        return false;
    }
    return true;
}

void GUIScrollPanel::OnPanelGUI() {
    // The returned position must be stored, since it is what the next event passes in; otherwise
    // the view could not stay scrolled.
    mScrollPosition = Gui::BeginScrollView(mScrollPosition);
    DrawContent();
    Gui::EndScrollView();
}

Ref<GUIPanel> GUIPanelGroup::selectPanel() const {
    // The index starts at 0 even in a group without children, so callers must expect null.
    return mSelectIndex >= 0 && mSelectIndex < static_cast<int>(mPanels.size()) ? mPanels[mSelectIndex] : nullptr;
}

const std::vector<std::string>& GUIPanelGroup::toolbarNames() {
    if (!mHasToolbarNames) {
        // The call is virtual, so the root's own list is what gets cached. A `panelName` changed
        // later does not reach the toolbar until the cache is dropped.
        mToolbarNames = CalcToolbarNames();
        mHasToolbarNames = true;
    }
    return mToolbarNames;
}

// Compares by identity, not by name. The recursion ends because AddPanel, the one place that adds
// children, refuses cycles.
bool GUIPanelGroup::Holds(const GUIPanelGroup& group) const {
    if (this == &group) return true;
    return std::ranges::any_of(mPanels, [&](const Ref<GUIPanel>& panel) {
        const auto child = As<GUIPanelGroup>(panel);
        return child && child->Holds(group);
    });
}

// "Game/Input" adds the panel as "Input" to the group found under "Game", so parents must be added
// before their children. A path without a slash adds to this group.
void GUIPanelGroup::AddPanel(std::string_view path, const Ref<GUIPanel>& panel) {
    if (!panel) return;
    const std::size_t slash = path.rfind('/');
    const Ref<GUIPanelGroup> receiver =
        slash == std::string_view::npos ? Ref<GUIPanelGroup>(this) : As<GUIPanelGroup>(GetPanel(path.substr(0, slash)));
    // A group under itself or under one of its own pages would be walked round and round by every notification and
    // drawing until the stack ran out, and would keep itself alive: it is refused, and keeps its name.
    const auto group = As<GUIPanelGroup>(panel);
    if (group && receiver && group->Holds(*receiver)) return;
    panel->panelName = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!receiver) return;
    receiver->mPanels.push_back(panel);
    // The cache to drop is the receiver's, which may lie several levels below this group.
    receiver->mHasToolbarNames = false;
}

Ref<GUIPanel> GUIPanelGroup::GetPanel(std::string_view path) {
    if (path.empty()) return this;
    Ref<GUIPanelGroup> group = this;
    std::size_t start = 0;
    // For "A/B/C" the loop steps through "A" and "B", which must both be groups; the last part,
    // "C", may be any kind of page.
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', start)) {
        group = As<GUIPanelGroup>(group->GetPanelByName(path.substr(start, slash - start)));
        if (!group) return nullptr;
        start = slash + 1;
    }
    return group->GetPanelByName(path.substr(start));
}

Ref<GUIPanel> GUIPanelGroup::GetPanelByName(std::string_view name) const {
    for (const Ref<GUIPanel>& panel : mPanels) {
        if (panel->panelName == name) return panel;
    }
    return nullptr;
}

void GUIPanelGroup::OnPanelEnable() {
    // Walks a copy, because a handler that adds a page would grow `mPanels` and invalidate the
    // iterators of a loop over it.
    for (const Ref<GUIPanel>& panel : std::vector(mPanels)) panel->OnPanelEnable();
}

void GUIPanelGroup::OnPanelDisable() {
    for (const Ref<GUIPanel>& panel : std::vector(mPanels)) panel->OnPanelDisable();
}

void GUIPanelGroup::OnEnter() {
    if (const Ref<GUIPanel> panel = selectPanel()) panel->OnEnter();
}

void GUIPanelGroup::OnLeave() {
    if (const Ref<GUIPanel> panel = selectPanel()) panel->OnLeave();
}

void GUIPanelGroup::OnPanelUpdate() {
    if (const Ref<GUIPanel> panel = selectPanel()) panel->OnPanelUpdate();
}

void GUIPanelGroup::OnPanelGUI() {
    const std::vector<std::string> names = toolbarNames();
    const int picked = Gui::Toolbar(mSelectIndex, names, 30);
    if (picked != mSelectIndex) OnToolbarIndex(picked);
    // The selection is read again after the pick, so a newly chosen page is drawn within the same
    // event.
    if (const Ref<GUIPanel> panel = selectPanel()) panel->OnPanelGUI();
}

std::vector<std::string> GUIPanelGroup::CalcToolbarNames() {
    std::vector<std::string> names;
    for (const Ref<GUIPanel>& panel : mPanels) names.push_back("<b>" + panel->panelName + "</b>");
    return names;
}

void GUIPanelGroup::OnToolbarIndex(int index) {
    // The old page must be told before the index changes, because selectPanel reads that index;
    // the new one is told after.
    if (const Ref<GUIPanel> panel = selectPanel()) panel->OnLeave();
    mSelectIndex = index;
    if (const Ref<GUIPanel> panel = selectPanel()) panel->OnEnter();
}

std::vector<std::string> GUIPanelRoot::CalcToolbarNames() {
    std::vector<std::string> names = GUIPanelGroup::CalcToolbarNames();
    names.push_back("<b>Close</b>");
    return names;
}

void GUIPanelRoot::OnToolbarIndex(int index) {
    // "Close" stands just past the children: with three pages it is index 3. That index is never
    // stored, so the selection stays and its page gets no OnLeave from here.
    if (index != static_cast<int>(panels().size())) return GUIPanelGroup::OnToolbarIndex(index);
    if (onClose) onClose();
}

}  // namespace qv
