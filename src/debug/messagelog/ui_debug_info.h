#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/set.h"
#include "base/value.h"
#include "containers/cs_better_list.h"
#include "engine/maths/color.h"

namespace qv {

class UIDebugGroup;

/// One line of the message log.
class QV_SCRIPT UIDebugGroupData final : public Object {
public:
    /// Held weakly, since the group holds its lines.
    QV_PROPERTY Ref<UIDebugGroup> parent() const;
    QV_PROPERTY void parent(const Ref<UIDebugGroup>& group);
    engine::Color color = engine::Color::White();
    std::string log;
    bool selected = false;
    /// Written by the views as they draw.
    int gcIndex = 0;

    void Reset();

private:
    Weak<UIDebugGroup> mParent;
};

/// A group of the message log: a caption, a colour, the message it logs and its lines.
class QV_SCRIPT UIDebugGroup final : public Object {
public:
    UIDebugGroup() = default;
    explicit UIDebugGroup(std::string_view name) : groupName(name) {}

    /// A folded group shows only its caption.
    bool isFolder = true;
    bool canBeHide = false;
    std::string groupName;
    engine::Color color = engine::Color::White();
    /// Written by the views as they draw.
    int groupIndex = 0;
    int gcIndex = 0;
    bool selected = false;
    /// Renewed with every line added.
    std::int64_t groupNum = 0;
    Ref<CSBetterList<Ref<UIDebugGroupData>>> list = New<CSBetterList<Ref<UIDebugGroupData>>>();
    int msgId = 0;
    Value msgData;
    bool msgServerToClient = false;

    /// Empties it for reuse; the lines stay as spares.
    void Reset();
};

/// What the scripts record for the message log, and the settings that its two views share. The views draw a snapshot
/// taken by `GetGroupList`, in numbered display lines.
class QV_SCRIPT UIDebugInfo {
public:
    using GroupList = CSBetterList<Ref<UIDebugGroup>>;

    UIDebugInfo() = delete;

    /// A message id, or part of a name.
    static inline std::string FilterMsg;
    static inline int maxGroupNum = 100;
    QV_NATIVE static const Ref<GroupList>& groupDataList();
    QV_PROPERTY static const Ref<GroupList>& copyGroupDataList();
    static inline float bgAlpha = 0.45f;
    static inline bool isCheckDisableBoxCollider = false;
    static inline bool autoRefresh = true;
    static inline std::int64_t groupMaxNum = 0;
    /// Hide the frequent ids.
    static inline bool applyMsgHide = true;
    /// Lines were added since the last snapshot.
    static inline bool dataNeedUpdate = false;
    QV_PROPERTY static const Ref<List<std::string>>& togNameList();
    QV_PROPERTY static const Ref<Set<int>>& FrequencyMSG();
    static inline int selectPopIndex = 2;
    QV_PROPERTY static const Ref<List<std::string>>& popNameList();

    /// False, recording nothing, while `QNDebug`'s switch is off (not `Debug`'s, which the debug tool clears each
    /// frame).
    static bool BeginGroup(std::string_view name, int colorType, bool canBeHide);
    /// Into the open group, if there is one.
    static void AddMsgInfo(int id, const Value& message, bool serverToClient);
    static void AddLog(std::string_view text, int colorType);
    /// The open group takes the line; without one, the line becomes a group of its own.
    QV_NATIVE static Ref<UIDebugGroup> AddGroupData(GroupList& list, std::string_view text, int colorType);
    static void EndGroup();
    static engine::Color GetColor(int colorType);

    /// The live groups, copied into the snapshot.
    static Ref<GroupList> GetGroupList();
    /// A caption for each group, and a line for each entry of an unfolded group of two or more.
    static int GetMaxLine();
    /// Display line `line`, from 1: a group, one of its lines, or null.
    static Value GetData(int line);
    static bool IsMsgBlocked(int id, std::string_view name);
    /// Selects the groups and lines whose text holds `text`, ignoring case, and counts them.
    static int Search(std::string_view text);
    /// Empties both lists; their objects stay as spares, and an open group stays open.
    static void Clear();

private:
    static Ref<UIDebugGroup> NewGroup(GroupList& list, std::string_view name);
};

}  // namespace qv
