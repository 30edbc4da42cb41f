#include "platform/login_records.h"

#include <gtest/gtest.h>

#include "base/version.h"
#include "core/settings.h"
#include "platform/app_data.h"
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

// The hot update reads the neutral channel's application data whole: it finds the offered package by the package
// name and compares the offered version with the installed one.
TEST(QuDaoInterfaceDefaultTest, GivesApplicationDataThatTheUpdateReads) {
    const Ref<QuDaoInterfaceDefault> channel = New<QuDaoInterfaceDefault>();
    const Ref<AppData> data = New<AppData>();
    data->DeserializeJson(channel->GetAppData().value_or(""));
    EXPECT_EQ(data->packageName, Settings::Current().packageName);
    EXPECT_TRUE(Version::TryParse(data->appVersionName.value_or("")));
}

}  // namespace
}  // namespace qv
