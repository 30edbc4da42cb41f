/*
 * Reads the channel's JSON into the optional fields, merging it with what they already hold.
 */
#include "platform/app_data.h"

#include "base/json.h"

namespace qv {

void AppData::DeserializeJson(std::string_view json) {
    const Ref<Json> object = Json::TryParse(json);
    if (!object) return;
    const auto take = [&](const char* key, std::optional<std::string>& field) {
        // A missing key keeps the old value: JSON with just "channelId" leaves the other four as
        // they were.
        if (auto text = object->FindText(key)) field = std::move(text);
    };
    take("appName", appName);
    take("packageName", packageName);
    take("appVersionName", appVersionName);
    take("appVersionCode", appVersionCode);
    take("channelId", channelId);
}

}  // namespace qv
