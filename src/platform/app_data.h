#pragma once

#include <string>
#include <string_view>

#include "base/object.h"

namespace qv {

/// What the distribution channel says about the installed application.
class QV_SCRIPT AppData final : public Object {
public:
    std::string appName;
    std::string packageName;
    std::string appVersionName;
    std::string appVersionCode;
    std::string channelId;

    /// Takes the members that a JSON object has. Any other text changes nothing.
    void DeserializeJson(std::string_view json);
};

}  // namespace qv
