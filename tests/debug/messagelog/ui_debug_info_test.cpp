#include "debug/messagelog/ui_debug_info.h"

#include <cstdint>
#include <limits>

#include <gmock/gmock.h>

#include "base/scope_exit.h"
#include "core/log_facades.h"

namespace qv {
namespace {

// The log is the process's: each test starts from an empty one, whatever ran before, and leaves it empty.
struct UIDebugInfoTest : testing::Test {
    UIDebugInfoTest() { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset() {
        UIDebugInfo::EndGroup();
        UIDebugInfo::Clear();
        UIDebugInfo::FilterMsg.clear();
        UIDebugInfo::applyMsgHide = true;
        QNDebug::developerConsoleVisible = true;
    }

    static std::string CaptionOf(const Value& data) { return data.As<Ref<UIDebugGroup>>()->groupName; }
    static std::string LineOf(const Value& data) { return data.As<Ref<UIDebugGroupData>>()->log; }
};

TEST_F(UIDebugInfoTest, TheHundredAndFirstGroupDropsTheOldestAtTheNextSnapshot) {
    for (int i = 0; i < 100; ++i) UIDebugInfo::AddLog("行" + std::to_string(i), 0);
    UIDebugInfo::GetGroupList();
    ASSERT_TRUE(UIDebugInfo::BeginGroup("新组", 2, true));
    UIDebugInfo::EndGroup();

    EXPECT_EQ(UIDebugInfo::GetMaxLine(), 100);
    EXPECT_EQ(CaptionOf(UIDebugInfo::GetData(1)), "行0");
    EXPECT_EQ((*UIDebugInfo::groupDataList())[0]->groupName, "行1");
    const auto snapshot = UIDebugInfo::GetGroupList();
    EXPECT_EQ(snapshot->Count(), 100);
    EXPECT_EQ(CaptionOf(UIDebugInfo::GetData(1)), "行1");
    EXPECT_EQ(CaptionOf(UIDebugInfo::GetData(100)), "新组");
    EXPECT_EQ((*snapshot)[99]->color.r, 1);
    EXPECT_EQ((*snapshot)[99]->color.g, 0);
    EXPECT_FALSE(UIDebugInfo::dataNeedUpdate);
}

TEST_F(UIDebugInfoTest, WithTheFacadeOffGroupsAreRefusedButLinesStillRecord) {
    QNDebug::developerConsoleVisible = false;
    EXPECT_FALSE(UIDebugInfo::BeginGroup("消息", 1, false));
    UIDebugInfo::AddMsgInfo(5, Value(3), true);
    UIDebugInfo::AddLog("独行", 1);
    EXPECT_TRUE(UIDebugInfo::dataNeedUpdate);
    const auto snapshot = UIDebugInfo::GetGroupList();
    ASSERT_EQ(snapshot->Count(), 1);
    EXPECT_EQ((*snapshot)[0]->groupName, "独行");
    EXPECT_EQ((*snapshot)[0]->msgId, 0);
    EXPECT_FLOAT_EQ((*snapshot)[0]->color.g, 235.0f / 255);
}

TEST_F(UIDebugInfoTest, DisplayLinesCountCaptionsAndTheLinesOfUnfoldedGroupsOfTwoOrMore) {
    ASSERT_TRUE(UIDebugInfo::BeginGroup("一", 0, false));
    UIDebugInfo::AddMsgInfo(101, Value(8), true);
    UIDebugInfo::AddLog("一之一", 0);
    UIDebugInfo::EndGroup();
    ASSERT_TRUE(UIDebugInfo::BeginGroup("二", 0, false));
    UIDebugInfo::AddLog("二之一", 0);
    UIDebugInfo::AddLog("二之二", 0);
    UIDebugInfo::EndGroup();
    const auto snapshot = UIDebugInfo::GetGroupList();
    EXPECT_EQ((*snapshot)[0]->msgId, 101);
    EXPECT_EQ((*snapshot)[0]->msgData, Value(8));
    EXPECT_EQ(UIDebugInfo::GetMaxLine(), 2);

    (*snapshot)[0]->isFolder = false;
    (*snapshot)[1]->isFolder = false;
    EXPECT_EQ(UIDebugInfo::GetMaxLine(), 4);
    EXPECT_EQ(CaptionOf(UIDebugInfo::GetData(1)), "一");
    EXPECT_EQ(CaptionOf(UIDebugInfo::GetData(2)), "二");
    EXPECT_EQ(LineOf(UIDebugInfo::GetData(3)), "二之一");
    EXPECT_EQ(LineOf(UIDebugInfo::GetData(4)), "二之二");
    EXPECT_TRUE(UIDebugInfo::GetData(5).IsNull());
    EXPECT_TRUE(UIDebugInfo::GetData(0).IsNull());
}

TEST_F(UIDebugInfoTest, TheFilterPassesIdsAndNamesIgnoringCaseAndFrequentIdsStayHidden) {
    struct Case {
        const char* filter;
        bool hideFrequent;
        int id;
        const char* name;
        bool blocked;
    };
    for (const Case& c : {Case{"", true, 100101, "Heartbeat", true}, Case{"", false, 100101, "Heartbeat", false},
                          Case{"100101", true, 100101, "Heartbeat", true},
                          Case{"100101", false, 100101, "Heartbeat", false}, Case{"100101", false, 7, "Move", true},
                          Case{"BAG", true, 7, "ResBagInfo", false}, Case{"bag", true, 7, "ResMove", true}}) {
        UIDebugInfo::FilterMsg = c.filter;
        UIDebugInfo::applyMsgHide = c.hideFrequent;
        EXPECT_EQ(UIDebugInfo::IsMsgBlocked(c.id, c.name), c.blocked) << c.filter << " " << c.id << " " << c.name;
    }
}

TEST_F(UIDebugInfoTest, SearchFindsLinesOfFoldedGroupsAndAnEmptyTextClearsTheSelection) {
    ASSERT_TRUE(UIDebugInfo::BeginGroup("背包", 0, false));
    UIDebugInfo::AddLog("Item Sword", 0);
    UIDebugInfo::AddLog("item shield", 0);
    UIDebugInfo::AddLog("gold", 0);
    UIDebugInfo::EndGroup();
    const auto snapshot = UIDebugInfo::GetGroupList();
    EXPECT_EQ(UIDebugInfo::Search("ITEM"), 2);
    const auto& lines = *(*snapshot)[0]->list;
    EXPECT_TRUE(lines[0]->selected);
    EXPECT_TRUE(lines[1]->selected);
    EXPECT_FALSE(lines[2]->selected);
    EXPECT_EQ(UIDebugInfo::Search("背包"), 1);
    EXPECT_TRUE((*snapshot)[0]->selected);
    EXPECT_EQ(UIDebugInfo::Search(""), 0);
    EXPECT_FALSE((*snapshot)[0]->selected);
}

TEST_F(UIDebugInfoTest, AClearedLogRefillsWithItsOldObjects) {
    UIDebugInfo::AddLog("旧", 0);
    const Ref<UIDebugGroup> old = (*UIDebugInfo::groupDataList())[0];
    const Ref<UIDebugGroupData> oldLine = (*old->list)[0];
    UIDebugInfo::Clear();
    EXPECT_EQ(UIDebugInfo::GetMaxLine(), 0);
    UIDebugInfo::AddLog("新", 3);
    const auto snapshot = UIDebugInfo::GetGroupList();
    ASSERT_EQ(snapshot->Count(), 1);
    EXPECT_EQ((*snapshot)[0], old);
    EXPECT_EQ(old->groupName, "新");
    ASSERT_EQ(old->list->Count(), 1);
    EXPECT_EQ((*old->list)[0], oldLine);
    EXPECT_EQ(oldLine->log, "新");
    EXPECT_EQ(oldLine->parent(), old);
}

// A script may set the next sequence number to the largest: the numbers wrap, as the scripts' own sums do.
TEST_F(UIDebugInfoTest, SequenceNumbersWrapPastTheLargest) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    const ScopeExit restore([before = UIDebugInfo::groupMaxNum] { UIDebugInfo::groupMaxNum = before; });
    UIDebugInfo::groupMaxNum = kMost;
    ASSERT_TRUE(UIDebugInfo::BeginGroup("组", 0, false));
    UIDebugInfo::EndGroup();
    EXPECT_EQ(UIDebugInfo::groupMaxNum, std::numeric_limits<std::int64_t>::min());
    UIDebugInfo::groupMaxNum = kMost;
    UIDebugInfo::AddLog("行", 0);
    const Ref<UIDebugInfo::GroupList> groups = UIDebugInfo::GetGroupList();
    ASSERT_EQ(groups->Count(), 2);
    EXPECT_EQ((*groups)[0]->groupNum, kMost);
    EXPECT_EQ((*groups)[1]->groupNum, kMost);
    EXPECT_EQ(UIDebugInfo::groupMaxNum, std::numeric_limits<std::int64_t>::min());
}

}  // namespace
}  // namespace qv
