#include "platform/login_records.h"

#include <gtest/gtest.h>

#include "platform/qu_dao_interface_default.h"

namespace qv {
namespace {

TEST(LoginNormalParamTest, ParsesAJsonObjectWhoseTimeIsWhole) {
    EXPECT_FALSE(LoginNormalParam::parseLoginResult("not json"));
    EXPECT_FALSE(LoginNormalParam::parseLoginResult("[1]"));
    EXPECT_FALSE(LoginNormalParam::parseLoginResult(R"({"time":"soon"})"));
    const Ref<LoginNormalReq> empty = LoginNormalParam::parseLoginResult("{}");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->loginName);
    EXPECT_EQ(empty->time, 0);
    const Ref<LoginNormalReq> full =
        LoginNormalParam::parseLoginResult(R"({"loginName":"n","sign":"s","time":1700000000,"token":"t","ext":7})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->loginName, "n");
    EXPECT_EQ(full->time, 1'700'000'000);
    EXPECT_EQ(full->ext, "7");
    EXPECT_FALSE(full->user_id);
}

TEST(QuDaoInterfaceDefaultTest, AnswersNeutrally) {
    const Ref<QuDaoInterfaceDefault> channel = New<QuDaoInterfaceDefault>();
    QuDaoInterfaceDefault& neutral = *channel;
    EXPECT_EQ(neutral.GetBattery(), -1);
    EXPECT_TRUE(neutral.SetPushTags("t"));
    EXPECT_TRUE(neutral.GetPushTurnedOnState());
    EXPECT_EQ(neutral.GetServerVersionURL(), std::nullopt);
    EXPECT_EQ(neutral.GetAndroidID(), "");
    EXPECT_EQ(neutral.GetDefaultLoginServerType(), "0");
    const std::string data = neutral.GetAppData().value_or("");
    EXPECT_NE(data.find(R"("appVersionName":"1.0.0.0")"), std::string::npos);
    EXPECT_NE(data.find(R"("channelId":"101")"), std::string::npos);
}

}  // namespace
}  // namespace qv
