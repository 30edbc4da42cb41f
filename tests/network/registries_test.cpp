/*
 * Checks how message ids map to parsers, how a received message is given its type, and how a
 * message is encoded. The host's and the scripts' registries are static, so the fixture empties
 * both after its tests. The NetworkTest cases build their NetInfo values by hand and need no
 * registry.
 */
#include <gtest/gtest.h>

#include "base/error.h"
#include "network/net_info_msg.h"
#include "network/network.h"
#include "network/schema/heart.proto.h"
#include "network/schema/move.proto.h"
#include "support/captured_log.h"

namespace qv {
namespace {

struct RegistriesTest : testing::Test {
    ~RegistriesTest() override {
        NetInfoMsg::Clear();
        HotNetInfoMsg::Clear();
    }

    test::CapturedLog log;
};

TEST_F(RegistriesTest, TheHostKnowsOnlyTheHeartbeatReply) {
    NetInfoMsg::Init();
    // A second Init must not count as a duplicate registration; the empty log below shows that it
    // reports nothing.
    NetInfoMsg::Init();
    EXPECT_TRUE(NetInfoMsg::IsMainMsg(100102));
    EXPECT_FALSE(NetInfoMsg::IsMainMsg(100101));
    EXPECT_EQ(NetInfoMsg::GetMessageParser(100102), heart::Heartbeat::Parser());
    EXPECT_TRUE(log.Messages().empty());
    NetInfoMsg::Clear();
    EXPECT_FALSE(NetInfoMsg::GetMessageParser(100102));
}

TEST_F(RegistriesTest, AScriptIdKeepsItsFirstParser) {
    HotNetInfoMsg::AddMsg(238102, move::ObjectMoveResponse::Parser());
    // The second parser for the same id is logged and ignored, not swapped in.
    HotNetInfoMsg::AddMsg(238102, move::PlayerWalkStateInfo::Parser());
    EXPECT_EQ(HotNetInfoMsg::GetMessageParser(238102), move::ObjectMoveResponse::Parser());
    EXPECT_EQ(log.Count("id重复= "), 1);
    EXPECT_FALSE(HotNetInfoMsg::IsHotMsg(238104));
}

TEST(NetworkTest, DeserializeTypesTheMessage) {
    const NetInfo event{101, nullptr};
    // A NetInfo without a message object gives an empty result, whereas an object of the wrong
    // type throws.
    EXPECT_FALSE(Network::Deserialize<heart::Heartbeat>(event));
    EXPECT_FALSE(Network::Deserialize(TypeOf<heart::Heartbeat>(), event, true));
    const NetInfo reply{100102, New<heart::Heartbeat>()};
    EXPECT_TRUE(Network::Deserialize<heart::Heartbeat>(reply));
    EXPECT_THROW(Network::Deserialize<move::ObjectMoveResponse>(reply), InvalidCastError);
    // The older scripts' form types it the same way.
    EXPECT_EQ(NetworkMain::Deserialize(TypeOf<heart::Heartbeat>(), reply, false, true), reply.obj);
    EXPECT_FALSE(NetworkMain::Deserialize(TypeOf<heart::Heartbeat>(), event, true, false));
    EXPECT_THROW(NetworkMain::Deserialize(TypeOf<move::ObjectMoveResponse>(), reply, false, false), InvalidCastError);
}

TEST(NetworkTest, ToBytesArrayIsTheExactEncoding) {
    auto move = New<move::ObjectMoveResponse>();
    move->newX(-1);
    const Ref<Bytes> bytes = ProtoExtension::ToBytesArray(move);
    // One tag byte plus ten for the value: 0x10 is field 2 as a varint, and -1 is sent as 64 bits
    // in groups of seven. Nine groups cover 63 bits, leaving a single bit, 0x01, for the last
    // byte.
    ASSERT_EQ(bytes->Length(), 11);
    EXPECT_EQ((*bytes)[0], 0x10);
    EXPECT_EQ((*bytes)[10], 0x01);
    // Unset fields are not written, so a fresh message encodes to zero bytes; a null one throws
    // instead.
    EXPECT_EQ(ProtoExtension::ToBytesArray(New<heart::Heartbeat>())->Length(), 0);
    EXPECT_THROW(ProtoExtension::ToBytesArray(nullptr), NullReferenceError);
}

}  // namespace
}  // namespace qv
