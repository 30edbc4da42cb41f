/*
 * Runs the "DebugLog" scripts against the message-log classes: the command channel, the store of
 * groups, the hub's switches and the text dump of messages that scripts define. Scripts answer
 * through the reports list, which the tests compare as strings, or return message objects that the
 * tests print. The log switch, the parser table and the protocol-log callback are static, so
 * TearDown resets them before the script fixture goes.
 */
#include <gmock/gmock.h>

#include "base/error.h"
#include "debug/messagelog/agreement_tools.h"
#include "debug/messagelog/cs_debug.h"
#include "debug/messagelog/cs_debug_ui_debug.h"
#include "debug/messagelog/debug_agreement_panel.h"
#include "debug/messagelog/log_probe.proto.h"
#include "debug/messagelog/ui_debug_info.h"
#include "debug/tool/debug_tool.h"
#include "engine/world/scene_object.h"
#include "network/cs_network.h"
#include "network/net_info_msg.h"
#include "runtime/script_method.h"
#include "support/script_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

struct CSDebugScriptTest : ScriptFixture {
    CSDebugScriptTest() { Load("DebugLog"); }
    // The callbacks lead into the script domain, so they are released before the base class tears
    // that domain down.
    void TearDown() override {
        CSDebug_Online::IsOpenMsgDebug(false);
        HotNetInfoMsg::Clear();
        CSNetwork::addProtocolLog = {};
        ScriptFixture::TearDown();
    }
};

TEST_F(CSDebugScriptTest, TheScriptsSendCommandGetsTheMessageItsCopyAndItsErrorsGoToTheLog) {
    // Only id 5 gets a parser. That is what separates the two messages below: a copy can be made
    // for 5 but not for 9.
    HotNetInfoMsg::AddMsg(5, logprobe::Bag::Parser());
    // The hub has to exist before the log is switched on, because commands without a hub answer
    // nothing.
    ASSERT_TRUE(CSDebug::InitCallback());
    CSDebug_Online::IsOpenMsgDebug(true);
    auto bag = New<logprobe::Bag>();
    bag->owner(3);
    CSNetwork::addProtocolLog(5, bag, true);
    CSNetwork::addProtocolLog(9, bag, true);
    EXPECT_EQ(CSDebug::SendCommand_Online(DebugPanelCommand::GetSelectedMsg), Value("selected"));
    // The fields are command, id, message, direction and copy. Command 3 carries a message, while
    // command 4 asks for the selection and leaves its parameters empty, hence the run of spaces.
    EXPECT_THAT(reports, ElementsAre("3 5 logprobe.Bag True copy", "3 9 logprobe.Bag True none", "4    none"));

    // An exception thrown by the script passes through SendCommand_Online to whoever sent the
    // command.
    EXPECT_ANY_THROW(CSDebug::SendCommand_Online(DebugPanelCommand::GetSelectedMsgScript));
}

TEST_F(CSDebugScriptTest, AScriptSwitchesTheDebugFlagAndTheMessageLogAndOpensTheToolOnTheHub) {
    const Ref<CSDebug> hub = CSDebug::InitCallback();
    ASSERT_TRUE(hub);
    RunStatic(Load("DebugLog"), "HubScript", "Main");
    EXPECT_THAT(reports, ElementsAre("debug True log True hub True"));
    EXPECT_TRUE(CSDebug::IsOpenDebug);
    EXPECT_TRUE(hub->debugPanelGUI()) << "Switching the log on makes the message-log window.";
    EXPECT_TRUE(hub->Owner()->FindComponent<DebugTool>());
    // TearDown above does not name this static flag, so the test puts it back itself.
    CSDebug::IsOpenDebug = false;
}

TEST_F(CSDebugScriptTest, AScriptRecordsGroupsInTheStoreAndWorksTheListViewOfItsOwnWidgets) {
    // The store is static and outlives a test, so it is emptied both before and after the script
    // records into it.
    UIDebugInfo::Clear();
    RunStatic(Load("DebugLog"), "StoreScript", "Main");
    EXPECT_THAT(reports, ElementsAre("closed False", "True 2 Server : id: 101112 payload True 2 等级: 12 True 单行",
                                     "hidden True True 过滤", "view True False False 1", "cleared 0 True False",
                                     "shown 0.25 0.75 Move Move"));
    UIDebugInfo::Clear();
}

TEST_F(CSDebugScriptTest, AScriptsMessageKeptInTheStoreOutlivesARestartHarmlessly) {
    UIDebugInfo::Clear();
    RunStatic(Load("DebugLog"), "KeptScript", "Main");
    // Building the group list comes first, since GetData reads from the list that this call
    // prepares.
    UIDebugInfo::GetGroupList();
    const Value before = UIDebugInfo::GetData(1).As<Ref<UIDebugGroup>>()->msgData;
    EXPECT_FALSE(before.IsNull());
    // The restart replaces the script domain while the store still holds a message made by the old
    // one.
    Restart();
    const auto group = UIDebugInfo::GetData(1).As<Ref<UIDebugGroup>>();
    const std::string dump = Message::Agreement::AgreementTools::Print(1, group->msgData.GetObject());
    // The domain that made it is gone: its class is still named, and nothing of it is read.
    EXPECT_THAT(dump, testing::StartsWith("Receive Msg: Satchel"));
    // Nothing stands between the braces, which shows that no field was read from the dead domain.
    EXPECT_THAT(dump, testing::EndsWith("{\n}"));
    UIDebugInfo::Clear();
    UIDebugInfo::AddLog("reused", 0);
    UIDebugInfo::GetGroupList();
    // Clear keeps the group object for reuse: the next line gets the same instance. Its old
    // message must be gone by then, or the new line would show a stale dump.
    EXPECT_EQ(UIDebugInfo::GetData(1).As<Ref<UIDebugGroup>>(), group);
    EXPECT_TRUE(group->msgData.IsNull());
    UIDebugInfo::Clear();
}

TEST_F(CSDebugScriptTest, AScriptsOwnMessageDumpsItsNestedAndRepeatedFieldsAndLogsUnderItsName) {
    // The last argument of FindStatic is the parameter count: 0 here, and 1 for "Links" further
    // down.
    const Value made = runtime::ScriptMethod::FindStatic("ScriptMessages", "Satchel", 0).Invoke({});
    const auto satchel = As<IMessage>(made.GetObject());
    ASSERT_TRUE(satchel);
    const std::string dump = Message::Agreement::AgreementTools::Print(1, satchel);
    const std::size_t body = dump.find("\r\n{\n");
    ASSERT_NE(body, std::string::npos) << dump;
    // "Receive Msg: " is 13 characters long, so the search from 13 finds the space after the class
    // name and cuts off the time, which varies.
    EXPECT_EQ(dump.substr(0, dump.find(' ', 13)), "Receive Msg: Satchel");
    // The four characters skipped are CR, LF, the opening brace and LF, which leaves just the
    // fields.
    EXPECT_EQ(dump.substr(body + 4),
              "   owner:= 42\n"
              "   runes.Count=2:\r\n   {\n"
              "      [1]Rune\n"
              "               level:= 3\n"
              "               name:= 火\n"
              "      [2]Rune\n"
              "               level:= 5\n"
              "               name:= 冰\n"
              "   }\n"
              "   codes.Count=1:\r\n   {\n"
              "      [1]7\n"
              "   }\n"
              "   best:= \n"
              "   {\n"
              "   }\n"
              "   note:= Note\n"
              "   {\n"
              "         sealed_:= False\n"
              "         weight:= 2.5\n"
              "         again:= Note\n"
              "         {\n"
              "         }\n"
              "   }\n"
              "   self:= Satchel\n"
              "   {\n"
              "   }\n"
              "   mood:Angry\n"
              "   odd:9\n"
              "   way:RECEIVED\n"
              "}")
        << "The links back to the message and to the note are not walked again; an enum shows its member's name, "
           "or the number that names none, of the scripts' enums and the bound ones alike.";

    // A chain deeper than a message from the wire nests is walked as deep as that: the message and 64 levels below it.
    const Value chain = runtime::ScriptMethod::FindStatic("ScriptMessages", "Chain", 0).Invoke({});
    // The chain is built in memory, so no wire parser has limited its depth; Print has to stop by
    // itself.
    const std::string deep = Message::Agreement::AgreementTools::Print(1, As<IMessage>(chain.GetObject()));
    int walked = 0;
    for (std::size_t at = deep.find("again:= Note\n"); at != std::string::npos;
         at = deep.find("again:= Note\n", at + 1))
        ++walked;
    EXPECT_EQ(walked, 64) << "the satchel's note and the 63 that follow it each name the next";
    // Indentation grows by 6 spaces a level, so the size rises with the square of the depth. The
    // bound catches a walk that goes on past the limit.
    EXPECT_LT(deep.size(), 100'000u);

    // A message that a peer nests as deep as the wire takes dumps to its deepest level, whose fields lie at 3 spaces
    // and 6 more for each level.
    const runtime::ScriptMethod links = runtime::ScriptMethod::FindStatic("ScriptMessages", "Links", 1);
    const Value asDeepAsTheWire[] = {Value(64)};
    const std::string deepest =
        Message::Agreement::AgreementTools::Print(1, As<IMessage>(links.Invoke(asDeepAsTheWire).GetObject()));
    // For level 64 that is 3 + 6 * 64 = 387 spaces. The leading line break makes the match exact,
    // so a deeper indentation cannot pass for it.
    EXPECT_NE(deepest.find("\n" + std::string(3 + 6 * 64, ' ') + "depth:= 64\n"), std::string::npos);
    const Value deeper[] = {Value(65)};
    EXPECT_ANY_THROW(links.Invoke(deeper)) << "one level more is not read from the wire";

    Message::Agreement::DebugAgreementPanel page;
    // The caption uses the script class's name as well, and type 1 gives it the yellow server
    // form.
    page.LogMessage(1, 77, satchel);
    ASSERT_FALSE(Message::Agreement::DebugAgreementPanel::m_NodesNormal.empty());
    EXPECT_EQ(Message::Agreement::DebugAgreementPanel::m_NodesNormal.back()->message,
              "<color=#FFFF00>Server :     id: 77      msg: Satchel</color>");
    // The node lists are static and hold script messages' dumps, so the entry is removed for the
    // tests that follow.
    Message::Agreement::DebugAgreementPanel::m_NodesNormal.clear();
}

}  // namespace
}  // namespace qv::test
