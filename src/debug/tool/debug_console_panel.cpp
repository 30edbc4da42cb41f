/*
 * Gathers log messages into one growing list and draws it with filters, a stack box and a command
 * line. OnLog takes each message in: it stores the node, then updates the counts per kind, the
 * occurrence table and the list of shown indexes. That last list is rebuilt only when shown()
 * finds the switches changed since it was built. Selection, occurrences and shown rows all refer
 * to nodes by index, so nodes are never removed singly: Clear drops them all together with those
 * indexes.
 */
#include "debug/tool/debug_console_panel.h"

#include <algorithm>

#include <fmt/format.h>

#include "debug/tool/debug_tool_util.h"
#include "engine/device/url_opener.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"

namespace qv {

using engine::Gui;
using engine::LogType;

namespace {

enum class Kind { Info, Warning, Error };

constexpr float kStackHeight = 120;
constexpr float kInputHeight = 40;

// Whatever is neither a warning nor a plain log counts as an error, so a further log type lands
// there too.
Kind KindOf(LogType type) {
    if (type == LogType::Warning) return Kind::Warning;
    if (type == LogType::Log) return Kind::Info;
    return Kind::Error;
}

}  // namespace

// Uses the same three fields as Node's equality, so equal nodes hash alike. Different nodes may
// share a sum; the map then tells them apart by comparison.
std::size_t DebugConsolePanel::NodeHash::operator()(const Node& node) const {
    const std::hash<std::string> text;
    return static_cast<std::size_t>(node.type) + text(node.message) + text(node.stackTrace);
}

// Listens once however often it is enabled: a script may call it again, or put the page at a second place of the tree,
// and each message would be counted twice, with the log holding the page after the window had let it go. The log holds
// it weakly: a page that a script enables and no window disables would otherwise live on, keeping every message.
void DebugConsolePanel::OnPanelEnable() {
    const Ref<DebugConsolePanel> self = this;
    engine::Log::onMessage -= BindWeak(self, &DebugConsolePanel::OnLog);
    engine::Log::onMessage += BindWeak(self, &DebugConsolePanel::OnLog);
}

// Builds the same weak binding again to name the listener to remove. The messages gathered so far
// stay.
void DebugConsolePanel::OnPanelDisable() {
    engine::Log::onMessage -= BindWeak(Ref<DebugConsolePanel>(this), &DebugConsolePanel::OnLog);
}

void DebugConsolePanel::OnLog(const std::string& condition, const std::string& stackTrace, LogType type) {
    Node node{type, condition, stackTrace};
    // A traceback inside the message takes the place of the passed stack. The message ends before
    // the line break that opens the marker, and the stack starts one character later, without that
    // break.
    if (const std::size_t marker = condition.find(STACK_TRACEBACK); marker != std::string::npos) {
        node.message = condition.substr(0, marker);
        node.stackTrace = condition.substr(marker + 1);
    }
    const int index = static_cast<int>(m_Nodes.size());
    // The node is the key here and is moved from below, so this lookup has to come first.
    Occurrences& seen = mOccurrences[node];
    // Only the first occurrence sets the index. For messages A, B, A the entry of A ends with
    // first 0 and count 2.
    if (seen.count++ == 0) seen.first = index;
    m_Nodes.push_back(std::move(node));
    switch (KindOf(type)) {
        case Kind::Info: ++m_InfoCount; break;
        case Kind::Warning: ++m_WarningCount; break;
        case Kind::Error: ++m_ErrorCount; break;
    }
    // IsShown reads both the node and its occurrence entry, so this follows their storing. Until
    // shown() has run once there are no filters to judge by; every index goes in, and the first
    // call of shown() rebuilds the list.
    if (mShownFilters.empty() || IsShown(index)) mShown.push_back(index);
}

// The remembered filters may stay, as an empty shown list is right for an empty log under any
// filters.
void DebugConsolePanel::Clear() {
    m_Nodes.clear();
    mOccurrences.clear();
    mShown.clear();
    mSelected = -1;
    m_InfoCount = m_WarningCount = m_ErrorCount = 0;
}

bool DebugConsolePanel::CheckLogType(const Node& node) const {
    switch (KindOf(node.type)) {
        case Kind::Info: return m_InfoFilter;
        case Kind::Warning: return m_WarningFilter;
        case Kind::Error: return m_ErrorFilter;
    }
    return false;
}

// The search stops at the end of the list if `index` lies beyond it; zero or a negative index
// finds nothing.
bool DebugConsolePanel::Contains(const std::vector<Node>& nodes, const Node& node, int index) {
    const int end = std::min(index, static_cast<int>(nodes.size()));
    for (int i = 0; i < end; ++i) {
        if (nodes[static_cast<std::size_t>(i)] == node) return true;
    }
    return false;
}

int DebugConsolePanel::Count(const std::vector<Node>& nodes, const Node& node) {
    return static_cast<int>(std::count(nodes.begin(), nodes.end(), node));
}

std::string DebugConsolePanel::GetLogString(const Node& node) {
    switch (KindOf(node.type)) {
        case Kind::Warning: return "<color=#FFFF00>" + node.message + "</color>";
        case Kind::Info: return "<color=#FFFFFF>" + node.message + "</color>";
        case Kind::Error: return "<color=#FF0000>" + node.message + "</color>";
    }
    return node.message;
}

// Needs a valid index. Each stored node has an occurrence entry, so the lookup does not throw.
// With collapse on, only the first of equal nodes passes.
bool DebugConsolePanel::IsShown(int index) const {
    const Node& node = m_Nodes[static_cast<std::size_t>(index)];
    if (!CheckLogType(node)) return false;
    return !m_Collapse || mOccurrences.at(node).first == index;
}

// Compares the switches at each call instead of being told of a change, so a script may set the
// public fields directly.
const std::vector<int>& DebugConsolePanel::shown() {
    const std::vector<bool> filters{m_Collapse, m_InfoFilter, m_WarningFilter, m_ErrorFilter};
    if (filters != mShownFilters) {
        mShownFilters = filters;
        Reshow();
    }
    return mShown;
}

void DebugConsolePanel::Reshow() {
    mShown.clear();
    for (int i = 0; i < static_cast<int>(m_Nodes.size()); ++i) {
        if (IsShown(i)) mShown.push_back(i);
    }
}

// Goes by the kind filters but not by collapse: repeats are written each time they occurred, in
// order of arrival and without their stacks.
void DebugConsolePanel::Save() {
    std::string text;
    for (const Node& node : m_Nodes) {
        if (CheckLogType(node)) text += node.message + "\n";
    }
    WriteExport(ExportPath("Console_", ".txt"), text);
}

void DebugConsolePanel::Enter() {
    if (m_Input.empty()) return;
    DebugToolUtil::LuaDoString(m_Input);
    m_Input.clear();
}

void DebugConsolePanel::OnPanelGUI() {
    DrawToolbar();
    DrawList();
    DrawStack();
    DrawInput();
    // Handled after DrawInput, which has just copied the text area's content into m_Input. Return
    // runs the line and leaves the field when it has focus, and otherwise moves focus there.
    if (engine::Input::WasKeyReleased(engine::Key::Return)) {
        if (Gui::HasFocus(INPUT_NAME)) {
            Enter();
            Gui::ClearFocus();
        } else {
            Gui::Focus(INPUT_NAME);
        }
    }
}

void DebugConsolePanel::DrawToolbar() {
    Gui::BeginHorizontal();
    if (Gui::Button("Clear All", 0, 30)) Clear();
    if (Gui::Button("Save", 0, 30)) Save();
    m_Collapse = Gui::Toggle(m_Collapse, "Collapse", 0, 30, true);
    m_InfoFilter = Gui::Toggle(m_InfoFilter, fmt::format("Info Filter({})", m_InfoCount), 0, 30, true);
    m_WarningFilter = Gui::Toggle(m_WarningFilter, fmt::format("Warning Filter({})", m_WarningCount), 0, 30, true);
    m_ErrorFilter = Gui::Toggle(m_ErrorFilter, fmt::format("Error Filter({})", m_ErrorCount), 0, 30, true);
    Gui::EndHorizontal();
}

void DebugConsolePanel::DrawList() {
    const std::vector<int>& rows = shown();
    // What is left above the stack box, the command line and the gaps between them.
    const float listHeight = Gui::AvailableHeight() - kStackHeight - kInputHeight - 3 * Gui::Spacing();
    // The height is kept at 1 or more, for in a low window the fixed parts can take more than
    // there is.
    m_LogScrollPosition = Gui::BeginScrollView(m_LogScrollPosition, std::max(listHeight, 1.0f), true);
    const float height = Gui::LineHeight();
    Gui::Rows(static_cast<int>(rows.size()), height, [&](int row) {
        const int index = rows[static_cast<std::size_t>(row)];
        const Node& node = m_Nodes[static_cast<std::size_t>(index)];
        // A collapsed row stands for all its equals and shows their number from 2 on; uncollapsed
        // rows carry none.
        const int repeats = m_Collapse ? mOccurrences.at(node).count : 1;
        const std::string count = std::to_string(repeats);
        const float countWidth = repeats >= 2 ? Gui::MeasureText(count).x + 2 * Gui::Spacing() : 0;
        Gui::BeginHorizontal();
        if (index == mSelected) Gui::backgroundColor = engine::Color::Grey();
        const float width = Gui::AvailableWidth() - (repeats >= 2 ? countWidth + Gui::Spacing() : 0);
        if (Gui::Button(GetLogString(node), width, height, engine::ButtonStyle::Label)) mSelected = index;
        // The colour is shared GUI state, so it is put back before the count and the next row are
        // drawn.
        Gui::backgroundColor = engine::Color::Clear();
        if (repeats >= 2) Gui::Label(count, countWidth, true, true);
        Gui::EndHorizontal();
    });
    Gui::EndScrollView();
}

void DebugConsolePanel::DrawStack() {
    m_StackScrollPosition = Gui::BeginScrollView(m_StackScrollPosition, kStackHeight, true);
    // Select stores any number unchecked, so both bounds are tested before the node is read.
    if (mSelected >= 0 && mSelected < static_cast<int>(m_Nodes.size())) {
        const Node& node = m_Nodes[static_cast<std::size_t>(mSelected)];
        Gui::BeginHorizontal();
        Gui::Label(GetLogString(node), Gui::AvailableWidth() - 60 - Gui::Spacing());
        if (Gui::Button("COPY", 60, 30))
            engine::Clipboard::text(fmt::format("{}\n\n{}", node.message, node.stackTrace));
        Gui::EndHorizontal();
        Gui::Label(node.stackTrace);
    }
    Gui::EndScrollView();
}

void DebugConsolePanel::DrawInput() {
    Gui::BeginHorizontal();
    m_Input = Gui::TextArea(INPUT_NAME, m_Input, Gui::AvailableWidth() - 100 - Gui::Spacing(), kInputHeight);
    if (Gui::Button("Enter", 100)) Enter();
    Gui::EndHorizontal();
}

}  // namespace qv
