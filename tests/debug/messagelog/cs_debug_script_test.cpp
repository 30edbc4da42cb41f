#include <gmock/gmock.h>

#include "base/error.h"
#include "debug/messagelog/cs_debug.h"
#include "debug/messagelog/log_probe.proto.h"
#include "network/cs_network.h"
#include "network/net_info_msg.h"
#include "support/script_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

struct CSDebugScriptTest : ScriptFixture {
    CSDebugScriptTest() { Load("DebugLog"); }
    void TearDown() override {
        CSDebug_Online::IsOpenMsgDebug(false);
        HotNetInfoMsg::Clear();
        CSNetwork::addProtocolLog = {};
        ScriptFixture::TearDown();
    }
};

TEST_F(CSDebugScriptTest, TheScriptsSendCommandGetsTheMessageItsCopyAndItsErrorsGoToTheLog) {
    HotNetInfoMsg::AddMsg(5, logprobe::Bag::Parser());
    ASSERT_TRUE(CSDebug::InitCallback());
    CSDebug_Online::IsOpenMsgDebug(true);
    auto bag = New<logprobe::Bag>();
    bag->owner(3);
    CSNetwork::addProtocolLog(5, bag, true);
    CSNetwork::addProtocolLog(9, bag, true);
    EXPECT_EQ(CSDebug::SendCommand_Online(DebugPanelCommand::GetSelectedMsg), Value("selected"));
    EXPECT_THAT(reports, ElementsAre("3 5 logprobe.Bag True copy", "3 9 logprobe.Bag True none", "4    none"));

    EXPECT_ANY_THROW(CSDebug::SendCommand_Online(DebugPanelCommand::GetSelectedMsgScript));
}

}  // namespace
}  // namespace qv::test
