#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/object.h"

namespace qv {

/// What the distribution channel says about the installed application.
class QV_SCRIPT AppData final : public Object {
public:
    /// Null until the channel's JSON gives a member of that name.
    std::optional<std::string> appName;
    std::optional<std::string> packageName;
    std::optional<std::string> appVersionName;
    std::optional<std::string> appVersionCode;
    std::optional<std::string> channelId;

    /// Takes the members that a JSON object has. Any other text changes nothing.
    void DeserializeJson(std::string_view json);
};

}  // namespace qv
