/*
 * Gives the neutral channel's two answers that are not constants: the phone model and the
 * application data.
 */
#include "platform/qu_dao_interface_default.h"

#include "base/json.h"
#include "core/settings.h"
#include "platform/cs_constant_main.h"

namespace qv {

std::optional<std::string> QuDaoInterfaceDefault::getSystemModel() {
    return CSConstantMain::phoneModel;
}

std::optional<std::string> QuDaoInterfaceDefault::GetAppData() {
    const Settings& settings = Settings::Current();
    const Ref<Json> data = Json::NewObject();
    data->Set("appName", settings.appName);
    data->Set("packageName", settings.packageName);
    // Version and channel are fixed. "101" is the number of `Test1`, whereas `GetChannelId` of
    // this class answers 0.
    data->Set("appVersionName", "1.0.0.0");
    data->Set("appVersionCode", "0");
    data->Set("channelId", "101");
    return data->Serialize();
}

}  // namespace qv
