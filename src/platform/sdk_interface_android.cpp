/*
 * Carries the channel's operations over the Java bridge. Commands go through `SDKCall`, which
 * posts and forgets; queries go through `Text` or `Typed`, which wait for the answer and turn an
 * exception into the caller's fallback. `GetServerVersionURL` calls the bridge directly, so its
 * exceptions reach the caller.
 */
#include "platform/sdk_interface_android.h"

#include "base/error.h"
#include "base/json.h"
#include "engine/world/log.h"
#include "platform/java_bridge.h"

namespace qv {
namespace {

std::optional<std::string> AsText(const Value& result) {
    if (result.IsNull()) return std::nullopt;
    return result.As<std::string>();
}

template <class T>
T Convert(const Value& result) {
    // A Java method may answer with an int where 64 bits are asked for; it is widened here, so
    // that an int 512 arrives as 512 and not as a failed conversion.
    if constexpr (std::is_same_v<T, std::int64_t>) {
        if (result.Is<int>()) return result.As<int>();
    }
    return result.As<T>();
}

}  // namespace

SDKInterfaceAndroid::SDKInterfaceAndroid(const Ref<JavaBridge>& bridge) : jo(bridge) {
    // Throwing here means that no object with a null `jo` ever exists, so the calls below do not
    // test it.
    if (!bridge) throw ArgumentNullError("bridge");
}

void SDKInterfaceAndroid::SDKCall(const std::string& method, std::vector<Value> arguments) {
    try {
        jo->Post(method, std::move(arguments));
    } catch (const std::exception&) {
        // A call that cannot be posted is lost, as a posted one that fails is.
    }
}

std::optional<std::string> SDKInterfaceAndroid::Text(const std::string& method, std::optional<std::string> fallback) {
    try {
        return AsText(jo->Call(method, {}));
    } catch (const std::exception&) {
        // Only a failure ends here. A null from Java is returned as null even when a fallback was
        // given, which is why callers add `value_or`.
        return fallback;
    }
}

template <class T>
T SDKInterfaceAndroid::Typed(const std::string& method, T fallback, std::vector<Value> arguments) {
    try {
        return Convert<T>(jo->Call(method, arguments));
    } catch (const std::exception&) {
        return fallback;
    }
}

// The template's body is known only in this file, while the header's inline methods use it
// elsewhere. Another result type needs its own line here, or linking fails.
template bool SDKInterfaceAndroid::Typed(const std::string&, bool, std::vector<Value>);
template int SDKInterfaceAndroid::Typed(const std::string&, int, std::vector<Value>);
template std::int64_t SDKInterfaceAndroid::Typed(const std::string&, std::int64_t, std::vector<Value>);

std::optional<std::string> SDKInterfaceAndroid::GetServerVersionURL() {
    return AsText(jo->Call("GetServerVersionURL", {}));
}

std::string SDKInterfaceAndroid::GetYSDKRefreshData() {
    // The first answer only tells whether there is data to ask for.
    const std::optional<std::string> first = Text("getYSDKRefreshData", std::nullopt);
    // Null, empty or unparsable text ends the query with "". Otherwise Java is asked a second
    // time, and that answer is returned without being parsed.
    if (!first || first->empty() || !Json::TryParse(*first)) return "";
    return Text("getYSDKRefreshData", "").value_or("");
}

void SDKInterfaceAndroid::IOSOnly() {
    engine::Log::Error("ios 实现方法，Android 未定义！");
}

}  // namespace qv
