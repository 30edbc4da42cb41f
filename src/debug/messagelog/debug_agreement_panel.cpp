#include "debug/messagelog/debug_agreement_panel.h"

#include <algorithm>
#include <array>

#include "debug/messagelog/frequent_ids.h"
#include "debug/tool/inspected_fields.h"
#include "engine/gui/gui.h"
#include "network/cs_network.h"

namespace qv::Message::Agreement {

using engine::Gui;

namespace {

constexpr float kButtonHeight = 30;
constexpr float kButtonWidth = 200;
constexpr float kSelectorWidth = 300;
constexpr float kDumpHeight = 200;

}  // namespace

const Ref<Set<int>>& DebugAgreementPanel::FrequencyMSG() {
    static const Ref<Set<int>> ids = NewFrequentIds();
    return ids;
}

void DebugAgreementPanel::LogMessage(int type, int id, const Ref<IMessage>& message) {
    std::string dump = AgreementTools::Print(type, message);
    std::vector<Ref<Node>>& nodes = FrequencyMSG()->Contains(id) ? m_NodesFrequently : m_NodesNormal;
    if (static_cast<int>(nodes.size()) >= MAX_AGREEMENT_COUNT) nodes.erase(nodes.begin());
    std::string name = "null";
    if (message) {
        name = InspectedClassName(*message);
        name.erase(0, name.rfind('.') + 1);
    }
    nodes.push_back(New<Node>(type, id, name, std::move(dump)));
}

// Taken off first, so that a second run while ticked, which a script may make, does not record each message twice and
// leave the page listening after it is unticked. The log holds the page weakly: a window that goes, as on a restart,
// lets go of its pages with the box still ticked, and a page kept alive by the log would go on filling the lists that
// the next window's page shows.
void DebugAgreementPanel::AddLog() {
    const Ref<DebugAgreementPanel> self = this;
    CSNetwork::LogMessage -= BindWeak(self, &DebugAgreementPanel::LogMessage);
    if (isStartLog) CSNetwork::LogMessage += BindWeak(self, &DebugAgreementPanel::LogMessage);
}

std::string DebugAgreementPanel::SavedText() {
    std::string text = "------------ Normal Msg -------------\n";
    for (const Ref<Node>& node : m_NodesNormal) text += node->content + "\n";
    text += "-------------------------------------\n";
    text += "---------- Frequently Msg -----------\n";
    for (const Ref<Node>& node : m_NodesFrequently) text += node->content + "\n";
    return text;
}

// A failed write is not caught here: it ends the caller's turn, a script's call or the window's pass, with its error.
void DebugAgreementPanel::Save() {
    WriteAndOpen(ExportPath("Message_", ".txt"), SavedText());
}

void DebugAgreementPanel::Clear() {
    m_NodesNormal.clear();
    m_NodesFrequently.clear();
}

void DebugAgreementPanel::OnPanelGUI() {
    Gui::BeginHorizontal();
    if (Gui::Button("Clear", kButtonWidth, kButtonHeight)) Clear();
    if (Gui::Button("Save", kButtonWidth, kButtonHeight)) Save();
    Gui::BeginBox();
    Gui::BeginHorizontal();
    for (int i = 0; i < static_cast<int>(MsgName.size()); ++i) {
        const std::string_view name = MsgName[static_cast<std::size_t>(i)];
        if (Gui::Toggle(selectId == i, name, kSelectorWidth / 2)) selectId = i;
    }
    Gui::EndHorizontal();
    Gui::EndBox();
    isStartLog = Gui::Toggle(isStartLog, "是否打印日志");
    Gui::EndHorizontal();
    if (isStartLog != isLastStartLog) {
        AddLog();
        isLastStartLog = isStartLog;
    }

    const std::vector<Ref<Node>>& nodes = selectId == 0 ? m_NodesNormal : m_NodesFrequently;
    Gui::BeginBox();
    // Both boxes add their padding above and below.
    const float listHeight = Gui::AvailableHeight() - kDumpHeight - 5 * Gui::Spacing();
    m_LogScrollPosition = Gui::BeginScrollView(m_LogScrollPosition, std::max(listHeight, 1.0f), true);
    const float height = Gui::LineHeight();
    Gui::Rows(static_cast<int>(nodes.size()), height, [&](int row) {
        const Ref<Node>& node = nodes[static_cast<std::size_t>(row)];
        if (node == m_SelectNode) Gui::backgroundColor = engine::Color::Grey();
        if (Gui::Button(node->message, 0, height, engine::ButtonStyle::Label)) m_SelectNode = node;
        Gui::backgroundColor = engine::Color::Clear();
    });
    Gui::EndScrollView();
    Gui::EndBox();

    Gui::BeginBox();
    m_StackScrollPosition = Gui::BeginScrollView(m_StackScrollPosition, kDumpHeight, true);
    if (m_SelectNode) Gui::Label(m_SelectNode->content);
    Gui::EndScrollView();
    Gui::EndBox();
}

}  // namespace qv::Message::Agreement
