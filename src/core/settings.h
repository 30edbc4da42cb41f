#pragma once

#include <string>
#include <string_view>

namespace qv {

/// What a deployment chooses, from the package's `settings.json`. docs/settings.md describes each of them.
struct Settings {
    bool debugLog = true;
    bool loadLocalRes = false;
    bool debugPanelLog = false;

    // Each is "http://host[:port]" or "https://...". While one is empty, no request is made to it.
    std::string resourceHost;
    std::string logHost;
    std::string updateLogHost;
    std::string ratioHost;

    std::string appName = "Quorvane";
    std::string packageName = "org.quorvane.client";
    std::string appVersionName = "1.0.0.0";
    std::string appVersionCode = "1";
    std::string channelId = "1";

    int voiceAppId = 0;
    std::string voiceKey;

    int maxFrameBytes = 64 * 1024 * 1024;
    // What the server has sent and the pump has not handed on yet: past either, the connection reads no further until
    // the pump has taken half of it.
    int maxQueuedFrames = 4096;
    int maxQueuedBytes = 16 * 1024 * 1024;

    /// Those of the running client, which are set once, before the first scene loads.
    static Settings& Current();

    /// What the text leaves out keeps its default. Anything unknown or unusable raises an error that names it.
    static Settings Parse(std::string_view json);
};

}  // namespace qv
