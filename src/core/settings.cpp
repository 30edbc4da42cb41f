#include "core/settings.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/json.h"
#include "base/version.h"

namespace qv {
namespace {

template <bool Settings::*kField>
void ReadFlag(const Json& json, Settings& settings) {
    settings.*kField = json.AsBool();
}

template <std::string Settings::*kField>
void ReadText(const Json& json, Settings& settings) {
    settings.*kField = json.AsString();
}

template <int Settings::*kField, int kLeast>
void ReadNumber(const Json& json, Settings& settings) {
    if (json.AsInt() < kLeast) throw InvalidDataError(fmt::format("It must be at least {}.", kLeast));
    settings.*kField = json.AsInt();
}

template <std::string Settings::*kField>
void ReadHost(const Json& json, Settings& settings) {
    const std::string& host = json.AsString();
    if (!host.empty() && !host.starts_with("http://") && !host.starts_with("https://")) {
        throw InvalidDataError("It must start with http:// or https://.");
    }
    settings.*kField = host.substr(0, host.find_last_not_of('/') + 1);
}

void ReadVersionName(const Json& json, Settings& settings) {
    settings.appVersionName = Version::Parse(json.AsString()).ToString();
}

struct Entry {
    std::string_view name;
    void (*read)(const Json&, Settings&);
};

constexpr Entry kEntries[] = {
    {"debugLog", ReadFlag<&Settings::debugLog>},
    {"loadLocalRes", ReadFlag<&Settings::loadLocalRes>},
    {"debugPanelLog", ReadFlag<&Settings::debugPanelLog>},
    {"resourceHost", ReadHost<&Settings::resourceHost>},
    {"logHost", ReadHost<&Settings::logHost>},
    {"updateLogHost", ReadHost<&Settings::updateLogHost>},
    {"ratioHost", ReadHost<&Settings::ratioHost>},
    {"appName", ReadText<&Settings::appName>},
    {"packageName", ReadText<&Settings::packageName>},
    {"appVersionName", ReadVersionName},
    {"appVersionCode", ReadText<&Settings::appVersionCode>},
    {"channelId", ReadText<&Settings::channelId>},
    {"voiceAppId", ReadNumber<&Settings::voiceAppId, 0>},
    {"voiceKey", ReadText<&Settings::voiceKey>},
    {"maxFrameBytes", ReadNumber<&Settings::maxFrameBytes, 8>},
    {"maxQueuedFrames", ReadNumber<&Settings::maxQueuedFrames, 1>},
    {"maxQueuedBytes", ReadNumber<&Settings::maxQueuedBytes, 1>},
};

void ReadEntry(const std::string& name, const Json& value, Settings& settings) {
    const auto entry = std::find_if(std::begin(kEntries), std::end(kEntries), [&](auto& e) { return e.name == name; });
    if (entry == std::end(kEntries)) throw InvalidDataError(fmt::format("There is no setting \"{}\".", name));
    try {
        entry->read(value, settings);
    } catch (const Error& error) {
        throw InvalidDataError(fmt::format("The setting \"{}\" cannot be used. {}", name, error.Message()));
    }
}

}  // namespace

Settings& Settings::Current() {
    static Settings settings;
    return settings;
}

Settings Settings::Parse(std::string_view json) {
    Settings settings;
    const Ref<Json> root = Json::Parse(json);
    for (const auto& member : root->Members()) ReadEntry(member.Key, *member.Value, settings);
    return settings;
}

}  // namespace qv
