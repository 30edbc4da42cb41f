/*
 * Collects log text and message data into groups and presents them as numbered display lines.
 * Entries go to the group opened by BeginGroup until EndGroup; with none open, each entry gets a
 * group of its own. Writers fill a live list, while line lookup and search read a second list that
 * GetGroupList refills, so a reader calls it first, when dataNeedUpdate is set. Both lists refer
 * to the same group objects, so a change inside a group shows in both.
 */
#include "debug/messagelog/ui_debug_info.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "base/numbers.h"
#include "base/text.h"
#include "core/log_facades.h"
#include "debug/messagelog/frequent_ids.h"

namespace qv {

namespace {

// The group now being filled, or null. There is one slot, so groups do not nest: a second
// BeginGroup simply replaces the first.
Ref<UIDebugGroup> openGroup;

Ref<List<std::string>> Texts(std::initializer_list<const char*> texts) {
    Ref<List<std::string>> list = New<List<std::string>>();
    for (const char* text : texts) list->Add(text);
    return list;
}

// One line for the group itself, plus its entries when it is unfolded and has at least two. A
// single entry adds no line: 1 entry gives 1, 3 entries give 4 unfolded and 1 folded. GetMaxLine
// and GetData both count with this, so their numbering agrees.
int DisplayLines(const UIDebugGroup& group) {
    const int lines = group.list->Count();
    return 1 + (!group.isFolder && lines >= 2 ? lines : 0);
}

// The next sequence number. It wraps, as the scripts' own sums do, from whatever a script set: going past the largest
// stopped a sanitized build.
std::int64_t TakeGroupNum() {
    return std::exchange(UIDebugInfo::groupMaxNum, WrappingAdd(UIDebugInfo::groupMaxNum, 1));
}

// Ignores case only if the caller has already lowered the second argument; only the text is
// lowered here.
bool Holds(std::string_view text, const std::string& lowered) {
    return ToLower(text).find(lowered) != std::string::npos;
}

}  // namespace

Ref<UIDebugGroup> UIDebugGroupData::parent() const {
    return mParent.Lock();
}

void UIDebugGroupData::parent(const Ref<UIDebugGroup>& group) {
    mParent = group;
}

void UIDebugGroupData::Reset() {
    mParent = nullptr;
    color = engine::Color::White();
    selected = false;
    gcIndex = 0;
    log.clear();
}

void UIDebugGroup::Reset() {
    groupName.clear();
    color = engine::Color::White();
    isFolder = true;
    list->Clear();
    groupNum = 0;
    msgId = 0;
    msgData = {};
    msgServerToClient = false;
    selected = false;
    groupIndex = 0;
    gcIndex = 0;
}

// Built on the first call, so use does not depend on the order in which files initialise their
// statics.
const Ref<UIDebugInfo::GroupList>& UIDebugInfo::groupDataList() {
    static const Ref<GroupList> list = New<GroupList>();
    return list;
}

const Ref<UIDebugInfo::GroupList>& UIDebugInfo::copyGroupDataList() {
    static const Ref<GroupList> list = New<GroupList>();
    return list;
}

const Ref<List<std::string>>& UIDebugInfo::togNameList() {
    static const Ref<List<std::string>> names = Texts({"消息包", "异常", "普通日志"});
    return names;
}

const Ref<List<std::string>>& UIDebugInfo::popNameList() {
    static const Ref<List<std::string>> names = Texts({"透明度", "搜索", "过滤"});
    return names;
}

const Ref<Set<int>>& UIDebugInfo::FrequencyMSG() {
    static const Ref<Set<int>> ids = NewFrequentIds();
    return ids;
}

// Returns a reset or new group without adding it to the list; the caller does that.
Ref<UIDebugGroup> UIDebugInfo::NewGroup(GroupList& list, std::string_view name) {
    // Makes room before the caller's Add, so the list does not grow past maxGroupNum. Index 0 is
    // the oldest, since groups are appended.
    if (list.Count() >= maxGroupNum) list.RemoveAt(0);
    Ref<UIDebugGroup> group = list.GetUselessData();
    if (group) {
        group->Reset();
        group->groupName = std::string(name);
    } else {
        group = New<UIDebugGroup>(name);
    }
    return group;
}

bool UIDebugInfo::BeginGroup(std::string_view name, int colorType, bool canBeHide) {
    // While the console is hidden nothing is opened, and a group that was already open stays open.
    if (!QNDebug::developerConsoleVisible) return false;
    GroupList& list = *groupDataList();
    openGroup = NewGroup(list, name);
    openGroup->groupNum = TakeGroupNum();
    openGroup->color = GetColor(colorType);
    openGroup->canBeHide = canBeHide;
    list.Add(openGroup);
    return true;
}

void UIDebugInfo::AddMsgInfo(int id, const Value& message, bool serverToClient) {
    if (!openGroup) return;
    openGroup->msgId = id;
    openGroup->msgData = message;
    openGroup->msgServerToClient = serverToClient;
}

void UIDebugInfo::AddLog(std::string_view text, int colorType) {
    AddGroupData(*groupDataList(), text, colorType);
}

Ref<UIDebugGroup> UIDebugInfo::AddGroupData(GroupList& list, std::string_view text, int colorType) {
    // An open group takes the entry whatever list was passed, and keeps its own colour; colorType
    // then colours only the entry.
    Ref<UIDebugGroup> group = openGroup;
    if (!group) {
        group = NewGroup(list, text);
        group->color = GetColor(colorType);
        list.Add(group);
    }
    // Renewed with each entry, so a group carries the number of its latest one: opened as 5, it
    // becomes 6 after the next entry.
    group->groupNum = TakeGroupNum();
    Ref<UIDebugGroupData> line = group->list->GetUselessData();
    if (line) {
        line->Reset();
    } else {
        line = New<UIDebugGroupData>();
    }
    line->parent(group);
    line->log = std::string(text);
    line->color = GetColor(colorType);
    group->list->Add(line);
    dataNeedUpdate = true;
    return group;
}

void UIDebugInfo::EndGroup() {
    openGroup = nullptr;
}

engine::Color UIDebugInfo::GetColor(int colorType) {
    switch (colorType) {
        case 0: return {0.9098f, 1, 0.9333f, 1};
        case 1: return {1, 235.0f / 255, 4.0f / 255, 1};
        case 2: return {1, 0, 0, 1};
        case 3: return {0.2471f, 0.8784f, 0.4549f, 1};
        default: return engine::Color::White();
    }
}

Ref<UIDebugInfo::GroupList> UIDebugInfo::GetGroupList() {
    GroupList& copy = *copyGroupDataList();
    copy.Clear();
    const GroupList& live = *groupDataList();
    // Copies references, not groups. A group since dropped from the live list stays readable here
    // until the next refill.
    for (int i = 0; i < live.Count(); ++i) copy.Add(live[i]);
    dataNeedUpdate = false;
    return copyGroupDataList();
}

int UIDebugInfo::GetMaxLine() {
    const GroupList& copy = *copyGroupDataList();
    int lines = 0;
    for (int i = 0; i < copy.Count(); ++i) lines += DisplayLines(*copy[i]);
    return lines;
}

Value UIDebugInfo::GetData(int line) {
    // Lines count from 1: a smaller one would index before a group's first entry.
    if (line < 1) return {};
    const GroupList& copy = *copyGroupDataList();
    int before = 0;
    for (int i = 0; i < copy.Count(); ++i) {
        const Ref<UIDebugGroup>& group = copy[i];
        if (line == before + 1) return group;
        const int entries = group->list->Count();
        if (!group->isFolder && entries >= 2 && line <= before + 1 + entries) return (*group->list)[line - before - 2];
        before += DisplayLines(*group);
    }
    return {};
}

bool UIDebugInfo::IsMsgBlocked(int id, std::string_view name) {
    // Checked first, so a frequent id stays hidden even when the filter names it.
    if (applyMsgHide && FrequencyMSG()->Contains(id)) return true;
    // The id must match whole, the name only in part: filter "12" passes id 12, but id 120 only if
    // its name contains "12".
    if (!FilterMsg.empty() && FilterMsg != std::to_string(id)) return !Holds(name, ToLower(FilterMsg));
    return false;
}

int UIDebugInfo::Search(std::string_view text) {
    const std::string lowered = ToLower(text);
    const GroupList& copy = *copyGroupDataList();
    int found = 0;
    for (int i = 0; i < copy.Count(); ++i) {
        UIDebugGroup& group = *copy[i];
        // Empty text matches nothing, so searching for it clears the earlier marks and returns 0.
        group.selected = !lowered.empty() && Holds(group.groupName, lowered);
        found += group.selected;
        // Folded entries are searched too, and a group and its entries count separately, so the
        // result can exceed the number of visible lines.
        for (int j = 0; j < group.list->Count(); ++j) {
            UIDebugGroupData& entry = *(*group.list)[j];
            entry.selected = !lowered.empty() && Holds(entry.log, lowered);
            found += entry.selected;
        }
    }
    return found;
}

void UIDebugInfo::Clear() {
    groupDataList()->Clear();
    copyGroupDataList()->Clear();
    // Both lists are now empty, so there is nothing to copy. The sequence number is not restarted.
    dataNeedUpdate = false;
}

}  // namespace qv
