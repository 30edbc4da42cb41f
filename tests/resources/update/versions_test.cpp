/*
 * Checks the static state of Versions and the addresses built from it: the offer of a newer
 * application, start-up with and without channel data, the suffix on download addresses, and paths
 * in the data folder. That state persists from call to call, so several tests rely on what the
 * previous step left.
 */
#include "resources/update/versions.h"

#include <fmt/core.h>

#include "base/json.h"
#include "core/px_out.h"
#include "core/settings.h"
#include "platform/app_data.h"
#include "resources/update/app_url_main.h"
#include "resources/update/list_operations.h"
#include "update_fixture.h"

namespace qv::test {
namespace {

using VersionsTest = UpdateFixture;

TEST_F(VersionsTest, ANewApplicationIsOfferedOnlyIfItIsLater) {
    // Parts compare as numbers, so 1.10 is later than 1.9, and a missing part ranks below zero, so
    // 1.0.0 is later than 1.0. Text that is no version, on either side, gives no offer. The
    // refused cases that follow accepted ones also show that the address is emptied again.
    const struct {
        const char* installed;
        const char* offered;
        bool isOffered;
    } cases[] = {
        {"2.0", "1.9", false},  {"1.2.0", "1.1.5", false}, {"1.0.3", "1.0", false}, {"1.9", "1.10", true},
        {"1.0", "1.0.0", true}, {"1.0", "1.0", false},     {"1.0", "two", false},   {"one", "2.0", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("{} against {}", each.installed, each.offered));
        Versions::appData->DeserializeJson(
            fmt::format(R"({{"packageName":"p","appVersionName":"{}"}})", each.installed));
        Versions::ParseApkVersion(Json::Parse(fmt::format(R"({{"p": {{"app": "{}", "url": "u"}}}})", each.offered)));
        EXPECT_EQ(Versions::NewAppUrl, each.isOffered ? "u" : "");
        EXPECT_EQ(Versions::NewAppVersion == each.offered, each.isOffered);
    }
}

TEST_F(VersionsTest, WithoutApplicationDataTheFoldersStayUnset) {
    Versions::OnDestroy();
    // The data is read during InitializeOnLoad, so a change takes effect at the next load.
    channel->appData = "";
    Versions::InitializeOnLoad();
    EXPECT_EQ(log.Count("获取游戏数据为空！！！！！！！！！"), 1);
    EXPECT_EQ(Versions::DownloadDataPath, "");
    EXPECT_EQ(Await(Versions::InitializeAsync())->status(), OperationStatus::Failed);

    channel->appData = R"({"packageName":"p","appVersionName":"3.1"})";
    Versions::InitializeOnLoad();
    EXPECT_EQ(Versions::DownloadDataPath, Data(""));
    EXPECT_EQ(Versions::NewAppVersion, "3.1");
    EXPECT_EQ(Versions::appData->packageName, "p");
}

TEST_F(VersionsTest, TheCdnVersionGetsItsMarkOnce) {
    // The order matters: the third entry has no CDNVersion and keeps the ?v=7 of the second, while
    // an empty text clears it.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"CDNVersion": 512})", "?v=512"},
        {R"({"CDNVersion": "?v=7"})", "?v=7"},
        {"{}", "?v=7"},
        {R"({"CDNVersion": ""})", ""},
    };
    for (const auto& [parameters, suffix] : cases) {
        Versions::ParseParameterList(*Json::Parse(parameters));
        EXPECT_EQ(Versions::GetDownloadURL("a"), server.Url("/Android/1.1/a") + suffix);
    }
}

TEST_F(VersionsTest, OnlyANameInsideTheDataFolderHasAPath) {
    EXPECT_EQ(Versions::RelateGetPath("Table/a.bytes"), Data("Table/a.bytes"));
    for (const char* name : {"../a", "/etc/passwd", "a\\b", ""}) EXPECT_EQ(Versions::RelateGetPath(name), "");
    // Without a data folder even a plain name has no path.
    Versions::OnDestroy();
    EXPECT_EQ(Versions::RelateGetPath("a"), "");
}

TEST_F(VersionsTest, AnAddressNeedsAHost) {
    EXPECT_EQ(AppUrlMain::errorUrl(), "");
    EXPECT_EQ(AppUrlMain::dynamicIconUrl(), "");

    Settings::Current().logHost = "http://log";
    Settings::Current().resourceHost = "http://res";
    // This stores the address as it is now, so the hosts must be set first.
    PXOut::URL_mServerResURL = AppUrlMain::mServerResURL();
    PXOut::CdnVersion = "?v=1";
    EXPECT_EQ(AppUrlMain::errorUrl(), "http://log/mrputlog.php");
    EXPECT_EQ(AppUrlMain::dynamicIconUrl(), "http://res/Model/Dy/DyJson.json?v=1");
}

}  // namespace
}  // namespace qv::test
