#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/message/message.h"
#include "base/set.h"
#include "debug/messagelog/agreement_tools.h"
#include "debug/tool/gui_panel.h"
#include "engine/maths/vector.h"

namespace qv::Message::Agreement {

/// The message-log page: while its box is ticked it records what the connection's protocol log reports, the last
/// 100 normal and the last 100 frequent messages, lists their captions and shows the dump of the one picked.
class QV_SCRIPT DebugAgreementPanel final : public GUIPanel {
public:
    static constexpr int MAX_AGREEMENT_COUNT = 100;
    /// The captions of the list selector: the normal messages, then the frequent ones.
    QV_NATIVE static constexpr std::array<std::string_view, 2> MsgName{"普通Msg", "频繁Msg"};

    /// The heartbeats, the object moves and the like, kept apart from the rest.
    QV_NATIVE static const Ref<Set<int>>& FrequencyMSG();
    QV_NATIVE static inline std::vector<Ref<Node>> m_NodesNormal;
    QV_NATIVE static inline std::vector<Ref<Node>> m_NodesFrequently;

    void OnPanelGUI() override;

    /// Records one message in its list, dropping that list's oldest once it holds 100.
    void LogMessage(int type, int id, const Ref<IMessage>& message);
    /// Follows the box: listens to the connection's protocol log while it is ticked.
    void AddLog();
    /// Writes both lists to "Message_…" and opens it.
    void Save();
    /// Empties both lists; the selection stays on screen.
    void Clear();

    bool isStartLog = false;
    int selectId = 0;
    QV_NATIVE const Ref<Node>& selectNode() const { return m_SelectNode; }
    QV_NATIVE void selectNode(const Ref<Node>& node) { m_SelectNode = node; }

    /// The text that `Save` writes.
    QV_NATIVE static std::string SavedText();

private:
    bool isLastStartLog = false;
    engine::Vector2 m_LogScrollPosition{};
    engine::Vector2 m_StackScrollPosition{};
    Ref<Node> m_SelectNode;
};

}  // namespace qv::Message::Agreement
