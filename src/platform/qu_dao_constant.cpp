/*
 * Fills the channel configuration, keeps the one copy that the process shares, and answers the
 * battery and network queries from the operating system. The other static methods reach the
 * configuration through `GetPlatformData`, so whichever of them runs first creates it and thereby
 * asks the channel interface for the id. `SetConfig` changes the switches but leaves `platformID`
 * alone.
 */
#include "platform/qu_dao_constant.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "base/error.h"
#include "base/file.h"
#include "base/numbers.h"
#include "base/text.h"
#include "platform/qu_dao_interface.h"

namespace qv {
namespace {

constexpr const char* kBatteryFile = "/sys/class/power_supply/battery/capacity";

constexpr int kUnreachable = 0;
constexpr int kLocalNetwork = 2;

}  // namespace

void QuDaoConfig::SetConfig(const Ref<Dictionary<std::string, Value>>& config) {
    // A missing key gives nothing, so its field keeps the value it has now, which after an earlier
    // `SetConfig` need not be the default.
    const auto text = [&](const char* key) -> std::optional<std::string> {
        Value value;
        if (!config->TryGetValue(key, value)) return std::nullopt;
        return value.ToString();
    };
    if (const auto code = text("loginCode")) {
        loginCode = static_cast<LoginCode>(TryParse<int>(*code).value_or(static_cast<int>(LoginCode::MultiParameter)));
    }
    if (const auto code = text("requestCode")) {
        requestCode =
            static_cast<RequestCode>(TryParse<int>(*code).value_or(static_cast<int>(RequestCode::DirectConnection)));
    }
    if (const auto value = text("switchAccount")) SetConfigSwitchAccount(*value);
    if (const auto value = text("exitAccount")) SetConfigExitAccount(*value);
    if (const auto value = text("agreement")) SetConfigAgreement(*value);
    if (const auto value = text("isBanShu")) SetBanShu(*value);
}

Ref<QuDaoConfig> QuDaoConstant::GetPlatformData() {
    // The id is read once, at creation: a 0 from a call that failed then stays until
    // `SetConfigChannelID` runs.
    static Ref<QuDaoConfig> config;
    if (!config) {
        config = New<QuDaoConfig>();
        config->platformID = QuDaoInterface::Instance()->GetChannelId();
    }
    return config;
}

void QuDaoConstant::SetConfigChannelID() {
    GetPlatformData()->platformID = QuDaoInterface::Instance()->GetChannelId();
}

bool QuDaoConstant::isEditorMode() {
    const int id = platformid();
    // 0 and 101 to 104 count, the publishers' 1 to 10 do not. 0 is also the id after a failed
    // query.
    return id == 0 || (id >= static_cast<int>(QuDaoPlatform::Test1) && id <= static_cast<int>(QuDaoPlatform::Test4));
}

int ToolPhoneStateGet::GetBatteryLevel() {
    return GetBatteryLevel(kBatteryFile);
}

int ToolPhoneStateGet::GetBatteryLevel(const std::string& file) {
    try {
        // The trim takes off the line end that the system's file carries: "87" and a newline give
        // 87.
        return TryParse<int>(Trim(ReadFile(file))).value_or(0);
    } catch (const IoError&) {
        return 0;
    }
}

// A desktop has no mobile network: any interface but the loopback that is up and has an address is a local one.
int ToolPhoneStateGet::GetSignal() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return kUnreachable;
    int signal = kUnreachable;
    for (const ifaddrs* item = interfaces; item; item = item->ifa_next) {
        const unsigned up = IFF_UP | IFF_RUNNING;
        // An entry may come without an address, hence the null test. Both flags must be set: an
        // interface that is enabled but not running does not count.
        if (item->ifa_addr && (item->ifa_flags & up) == up && !(item->ifa_flags & IFF_LOOPBACK)) signal = kLocalNetwork;
    }
    // The system allocated the list, so it is released here once, after the loop has finished
    // reading it.
    freeifaddrs(interfaces);
    return signal;
}

}  // namespace qv
