/*
 * Turns the JSON text of the settings into a `Settings` value, checking each member on the way.
 * `Parse` starts from the defaults and passes each member to `ReadEntry`, which looks its name up
 * in `kEntries` and calls the reader found there. A reader converts the value, checks it where the
 * field has limits, and stores it. Failures are thrown as errors, so a caller gets either a
 * complete result or none, and `Current` is not touched by parsing.
 */
#include "core/settings.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/json.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/version.h"

namespace qv {
namespace {

// The field is a template argument, not a parameter, so that each instance has the plain function
// signature that `Entry::read` stores.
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
    // Checked before the assignment; `kLeast` itself is accepted, so a least value of 1 refuses 0.
    if (json.AsInt() < kLeast) throw InvalidDataError(fmt::format("It must be at least {}.", kLeast));
    settings.*kField = json.AsInt();
}

bool IsAsciiAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

/// A name of dot-separated labels of letters, digits, hyphens and underscores (an IPv4 address is one too), or an IPv6
/// address in brackets.
bool IsHostName(std::string_view host) {
    // The size test sends "[]" on to the label check, which refuses it because brackets are not
    // label characters.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        return std::all_of(host.begin() + 1, host.end() - 1,
                           [](char c) { return IsHexDigit(c) || c == ':' || c == '.'; });
    }
    for (const std::string_view label : Split(host, '.')) {
        // The empty test must come first, since `front` and `back` need at least one character.
        if (label.empty() || label.front() == '-' || label.back() == '-') return false;
        if (!std::all_of(label.begin(), label.end(),
                         [](char c) { return IsAsciiAlphanumeric(c) || c == '-' || c == '_'; })) {
            return false;
        }
    }
    return true;
}

/// What a path may hold as it stands: what no URL has to escape, and escapes. A query or a fragment would take in the
/// paths and the suffix that the client appends.
bool IsUrlPath(std::string_view path) {
    constexpr std::string_view kAllowed = "-._~!$&'()*+,;=:@/%";
    return std::all_of(path.begin(), path.end(),
                       [&](char c) { return IsAsciiAlphanumeric(c) || kAllowed.find(c) != std::string_view::npos; });
}

/// "http://name[:port][/path]" or the same with https, whose trailing slashes go.
std::string ParseHost(std::string_view url) {
    constexpr std::string_view kForm = "It must be a URL of the form http://name[:port][/path] or https://...";
    const std::size_t schemeEnd = url.find("://");
    // Without "://" the end is `npos` and this takes the whole text, which is harmless as the next
    // test refuses it. The comparison is exact, so an upper-case scheme is refused too.
    const std::string_view scheme = url.substr(0, schemeEnd);
    if (schemeEnd == std::string_view::npos || (scheme != "http" && scheme != "https")) {
        throw InvalidDataError(fmt::format("{}.", kForm));
    }
    const std::string_view rest = url.substr(schemeEnd + 3);
    // With no slash, `find` gives `npos`: the authority is then all of the rest and the path is
    // empty.
    const std::string_view authority = rest.substr(0, rest.find('/'));
    const std::string_view path = rest.substr(authority.size());
    // The port follows the last colon outside the brackets of an IPv6 address.
    const std::size_t colon = authority.rfind(':');
    // In "[::1]:80" the last colon is at 5 with no bracket after it, so "80" is the port. In
    // "[::1]" it is at 2 and a bracket follows, so it belongs to the address.
    const bool hasPort = colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos;
    const std::string_view host = hasPort ? authority.substr(0, colon) : authority;
    if (host.empty() || !IsHostName(host)) {
        throw InvalidDataError(fmt::format("{}; \"{}\" is no host name.", kForm, host));
    }
    if (hasPort) {
        const std::string_view port = authority.substr(colon + 1);
        // At most five digits keeps the number within 99999, which fits an `int`, and the digit
        // test refuses signs and spaces before the conversion.
        const std::optional<int> number =
            port.size() <= 5 && std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })
                ? TryParse<int>(port)
                : std::nullopt;
        if (!number || *number < 1 || *number > 65535) {
            throw InvalidDataError(fmt::format("{}; the port \"{}\" is not from 1 to 65535.", kForm, port));
        }
    }
    if (!IsUrlPath(path)) throw InvalidDataError(fmt::format("{}; the path \"{}\" is no URL path.", kForm, path));
    // For "name:80/a//" after the scheme, this keeps "name:80/a". The host is not empty by now, so
    // the cut cannot reach the slashes of the scheme.
    return std::string(url.substr(0, url.find_last_not_of('/') + 1));
}

template <std::string Settings::*kField>
void ReadHost(const Json& json, Settings& settings) {
    const std::string& host = json.AsString();
    // An empty text skips the parser, which would refuse it, because empty is the valid way to
    // switch a host off.
    settings.*kField = host.empty() ? host : ParseHost(host);
}

void ReadVersionName(const Json& json, Settings& settings) {
    // Going through `Version` refuses a text that it cannot parse and stores the form that
    // `ToString` gives.
    settings.appVersionName = Version::Parse(json.AsString()).ToString();
}

struct Entry {
    std::string_view name;
    void (*read)(const Json&, Settings&);
};

// A new setting needs a row here as well as its field; without the row, `ReadEntry` refuses its
// name as unknown.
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
    // The readers do not know which setting they serve, so the name is added to their message
    // here.
    try {
        entry->read(value, settings);
    } catch (const Error& error) {
        throw InvalidDataError(fmt::format("The setting \"{}\" cannot be used. {}", name, error.Message()));
    }
}

}  // namespace

Settings& Settings::Current() {
    // Made with the defaults on the first call; the caller gets a reference to this one object and
    // can assign to it.
    static Settings settings;
    return settings;
}

Settings Settings::Parse(std::string_view json) {
    Settings settings;
    // Held in a local so that the tree outlives the loop over its members.
    const Ref<Json> root = Json::Parse(json);
    for (const auto& member : root->Members()) ReadEntry(member.Key, *member.Value, settings);
    return settings;
}

}  // namespace qv
