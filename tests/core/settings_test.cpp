/*
 * Checks how Settings::Parse treats the resource host: which URLs it takes, how it normalises them
 * and what it says when it refuses one. Both tests feed a table of hosts through ResourceHostOf,
 * which wraps each in a minimal JSON text.
 */
#include "core/settings.h"

#include <gmock/gmock.h>

#include "base/error.h"

namespace qv {
namespace {

using testing::HasSubstr;

// The host goes into the JSON unescaped, so a case must not contain a quote or a backslash.
std::string ResourceHostOf(const std::string& host) {
    return Settings::Parse(R"({"resourceHost": ")" + host + R"("})").resourceHost;
}

// An empty host is allowed and stays empty. All slashes at the end go, so "/game/v2//" becomes
// "/game/v2", while port, brackets and percent escapes are kept as written.
TEST(SettingsTest, AHostIsAUrlOfANamePortAndPathAndLosesItsTrailingSlashes) {
    const std::pair<const char*, const char*> accepted[] = {
        {"", ""},
        {"http://res.example.com", "http://res.example.com"},
        {"https://127.0.0.1:8080/", "https://127.0.0.1:8080"},
        {"http://[::1]:65535/game/v2//", "http://[::1]:65535/game/v2"},
        {"http://cdn-1.example/a%20b/", "http://cdn-1.example/a%20b"},
        {"http://game_res:81", "http://game_res:81"},
    };
    for (const auto& [host, kept] : accepted) EXPECT_EQ(ResourceHostOf(host), kept) << host;
}

TEST(SettingsTest, AHostThatIsNoSuchUrlIsRefusedWithItsSettingAndTheReason) {
    const std::pair<const char*, const char*> refused[] = {
        {"res.example", "It must be a URL of the form http://name[:port][/path] or https://..."},
        {"file:///etc", "of the form http://name"},
        {"http://res.example:99999", "the port \"99999\" is not from 1 to 65535"},
        {"http://res.example:0", "the port \"0\""},
        {"http://res.example:", "the port \"\""},
        {"http://res.example:80a", "the port \"80a\""},
        {"http://http://res.example", "the port \"\""},
        {"http://res example", "\"res example\" is no host name"},
        {"http://", "\"\" is no host name"},
        {"http://:8080", "\"\" is no host name"},
        {"http://user@res.example", "\"user@res.example\" is no host name"},
        {"http://res..example", "is no host name"},
        {"http://-res.example", "is no host name"},
        {"http://res.example/a b", "the path \"/a b\" is no URL path"},
        {"http://res.example/list?v=1", "is no URL path"},
    };
    for (const auto& [host, reason] : refused) {
        try {
            ResourceHostOf(host);
            // Reached only if nothing was thrown; an error of another type leaves the loop and
            // fails the test as well.
            ADD_FAILURE() << host << " was taken.";
        } catch (const InvalidDataError& error) {
            EXPECT_THAT(error.Message(), HasSubstr("The setting \"resourceHost\" cannot be used.")) << host;
            EXPECT_THAT(error.Message(), HasSubstr(reason)) << host;
        }
    }
}

}  // namespace
}  // namespace qv
