/*
 * Puts together the client's addresses and paths anew at each call, from the settings, the
 * persistent folder and the two values that can be overridden. What is set through a setter
 * replaces the derived value from then on.
 */
#include "resources/update/app_url_main.h"

#include <optional>

#include "base/path.h"
#include "core/px_out.h"
#include "core/settings.h"
#include "engine/world/application.h"
#include "resources/resource_type.h"
#include "resources/update/versions.h"

namespace qv {
namespace {

using engine::Application;

// Optional, so that an empty string that was set still counts as chosen and is not replaced by the
// default.
std::optional<std::string> gChosenServerUrl;
std::optional<std::string> gChosenClientPath;

std::string Address(const std::string& host, std::string_view path) {
    // Without a host the path alone would look like a local one, so the result is empty.
    return host.empty() ? "" : JoinPath(host, path);
}

}  // namespace

std::string AppUrlMain::mServerResURL() {
    return gChosenServerUrl.value_or(Address(Settings::Current().resourceHost, "/"));
}

void AppUrlMain::mServerResURL(std::string url) {
    gChosenServerUrl = std::move(url);
}

std::string AppUrlMain::mClientResPath() {
    return gChosenClientPath.value_or(Application::PersistentFolder() + "/");
}

void AppUrlMain::mClientResPath(std::string path) {
    gChosenClientPath = std::move(path);
}

std::string AppUrlMain::mClientResURL() {
    return "file://" + Application::PersistentFolder() + "/";
}

std::string AppUrlMain::mClientVersionPath() {
    return Application::PersistentFolder() + "/Version.json";
}

std::string AppUrlMain::errorUrl() {
    return Address(Settings::Current().logHost, "/mrputlog.php");
}

std::string AppUrlMain::errorUrl2() {
    return Address(Settings::Current().logHost, "/mrzhongyaolog.php");
}

std::string AppUrlMain::getRatioAdapt() {
    return Address(Settings::Current().ratioHost, "/serverlist/ResolutionRatioAdapt.txt");
}

std::string AppUrlMain::resUpdateLogUrl() {
    return Address(Settings::Current().updateLogHost, "/resupdate_log.php");
}

std::string AppUrlMain::dynamicIconUrl() {
    if (Versions::UsesLocalResources()) return "";
    const std::string name = Versions::GetRelateName("DyJson.json", ResourceType::UIDynamicIcon);
    // The host comes from `PXOut`, not from the settings, and the version is appended to the name
    // before the two are joined.
    return Address(PXOut::URL_mServerResURL, name + PXOut::CdnVersion);
}

}  // namespace qv
