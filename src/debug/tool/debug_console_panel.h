#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "debug/tool/gui_panel.h"
#include "engine/world/log.h"

namespace qv {

/// The page "Console": what the platform log says while the window is enabled, counted and coloured by kind, with
/// filters, collapsed repeats, the selected message's stack, an export and a command line that runs nothing.
class QV_SCRIPT DebugConsolePanel final : public GUIPanel {
public:
    /// How a script error carries its own traceback inside its message.
    static constexpr std::string_view STACK_TRACEBACK = "\nstack traceback:";
    static constexpr std::string_view INPUT_NAME = "DebugConsolePanel.Input";

    struct Node {
        engine::LogType type = engine::LogType::Log;
        std::string message;
        std::string stackTrace;

        bool operator==(const Node&) const = default;
    };

    int infoCount() const { return m_InfoCount; }
    int warningCount() const { return m_WarningCount; }
    int errorCount() const { return m_ErrorCount; }

    void OnLog(const std::string& condition, const std::string& stackTrace, engine::LogType type);
    void Clear();
    /// Writes the messages that the filters let through to a file in the debug folder, and opens it.
    void Save();
    /// Hands the command line to the script VM, which runs nothing, and empties it.
    void Enter();

    void OnPanelEnable() override;
    void OnPanelDisable() override;
    void OnPanelGUI() override;

    bool CheckLogType(const Node& node) const;
    /// An equal node stands below `index`.
    static bool Contains(const std::vector<Node>& nodes, const Node& node, int index);
    static int Count(const std::vector<Node>& nodes, const Node& node);
    static std::string GetLogString(const Node& node);

    // The state that the controls change.
    bool m_Collapse = true;
    bool m_InfoFilter = false;
    bool m_WarningFilter = false;
    bool m_ErrorFilter = true;
    std::string m_Input;

    QV_NATIVE const std::vector<Node>& nodes() const { return m_Nodes; }
    /// The indexes of the nodes that the list shows, in order.
    QV_NATIVE const std::vector<int>& shown();
    /// The selected node's index, or -1.
    int selected() const { return mSelected; }
    void Select(int index) { mSelected = index; }

private:
    struct NodeHash {
        std::size_t operator()(const Node& node) const;
    };
    struct Occurrences {
        int first = 0;
        int count = 0;
    };

    void DrawToolbar();
    void DrawList();
    void DrawStack();
    void DrawInput();
    bool IsShown(int index) const;
    void Reshow();

    int m_InfoCount = 0;
    int m_WarningCount = 0;
    int m_ErrorCount = 0;
    engine::Vector2 m_LogScrollPosition{};
    engine::Vector2 m_StackScrollPosition{};
    std::vector<Node> m_Nodes;
    int mSelected = -1;

    // Kept as nodes arrive, so that drawing costs what is on the screen, not what the list holds.
    std::unordered_map<Node, Occurrences, NodeHash> mOccurrences;
    std::vector<int> mShown;
    std::vector<bool> mShownFilters;
};

}  // namespace qv
