/*
 * Drives three upkeep jobs against a local server and real folders: the background download, the
 * clearing of the game's files and the repair check. A test lays out files and server answers,
 * runs the job by frames or by direct updates, and then compares what is on disk, what was
 * requested and which error came back. Later runs in a test build on the files that earlier ones
 * left, so the order of the steps matters.
 */
#include <filesystem>

#include "base/file.h"
#include "base/json.h"
#include "engine/world/component.h"
#include "resources/update/clear_game_res.h"
#include "resources/update/cs_resource_repair_mgr.h"
#include "resources/update/download.h"
#include "resources/update/game_back_down_versions.h"
#include "resources/update/list_operations.h"
#include "resources/update/start_up_digest.h"
#include "resources/update/versions.h"
#include "update_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* kBackList = "GameBackResourceList.json";
constexpr const char* kProgress = "GameBackResourceList.version";

using UpkeepTest = UpdateFixture;

TEST_F(UpkeepTest, ABackgroundRunResumesFromItsStoredCount) {
    Files files;
    const auto names = Json::NewArray();
    for (int i = 0; i < 50; ++i) {
        files.push_back({std::to_string(i), "content", "0"});
        names->Add(files.back().name);
    }
    // This name has no row in the list. It is neither requested nor counted, so the final count is
    // 50 and not 51.
    names->Add("unlisted");
    WriteList(home / "package", "1.0", files);
    Publish(files);
    Answer(kBackList, {.body = names->Serialize()});
    // One byte arrives and then the answer stalls, which holds the first run at file 44 after one
    // request for the list and 45 for files.
    Answer("44", {.body = "content", .stallAfter = 1});
    Await(Versions::InitializeAsync());

    const auto interrupted = Versions::GameBackDownloadAsync();
    PumpUntil([&] { return server.Calls().size() == 1 + 45; });
    EXPECT_EQ(interrupted->GetDownSize(), 5 * 7);
    interrupted->Cancel();
    Download::ClearAllDownloads();
    EXPECT_EQ(ReadFile(Data(kProgress)),
              "\xEF\xBB\xBF"
              R"({"DownComplete":"0","DownCount":"30"})");

    StopAnswering("44");
    Answer("47", {.body = ""});
    // File 29 lies below the stored count of 30 and is not looked at again, although it is gone.
    // File 30 is the first one checked and is fetched anew, while 31 to 43 are still on disk and
    // cause no request.
    DeleteFile(Data("29"));
    DeleteFile(Data("30"));
    // Drops the first run's names. The second run does not ask for the list, because its cached
    // copy is still there.
    TakeRequests();
    EXPECT_EQ(Await(Versions::GameBackDownloadAsync())->error(), "");
    EXPECT_THAT(TakeRequests(), ElementsAre("30", "44", "45", "46", "47", "48", "49"));
    EXPECT_EQ(ReadTextFile(Data(kProgress)), R"({"DownComplete":"1","DownCount":"50"})");

    // DownComplete is 1 by now, so the run ends without the list.
    DeleteFile(Cache(kBackList));
    EXPECT_EQ(Await(Versions::GameBackDownloadAsync())->error(), "");
    EXPECT_THAT(TakeRequests(), IsEmpty());
}

TEST_F(UpkeepTest, ABadBackgroundListIsDroppedAndSavesNoProgress) {
    for (const char* bad : {"[\"a\"", "{}"}) {
        // One body is cut off, the other is valid JSON of the wrong kind. A cached copy left
        // behind would be read in place of the next answer.
        Answer(kBackList, {.body = bad});
        EXPECT_THAT(Await(Versions::GameBackDownloadAsync())->error(), HasSubstr("is not a list of names"));
        EXPECT_FALSE(FileExists(Cache(kBackList)));
    }
    Answer(kBackList, {.body = "[]"});
    EXPECT_EQ(Await(Versions::GameBackDownloadAsync())->error(), "GameDownVersions CollectRes isnull");
    EXPECT_FALSE(FileExists(Data(kProgress)));
}

TEST_F(UpkeepTest, ClearingEmptiesBothFoldersButFollowsNoLinkAndTheUpdateWorksAgain) {
    const std::string scripts(StartUpDigest::kBundleName);
    Install({{scripts, "package"}});
    Publish({{scripts, "server"}});
    ASSERT_EQ(RunUpdate(), "");
    WriteFiles(home / "outside", {{"keep", "mine"}});
    // A clear that walked through this link would delete outside/keep.
    std::filesystem::create_directory_symlink(home / "outside", Data("folder link"));
    std::filesystem::create_symlink(home / "outside/keep", Cache("file link"));

    const auto clear = Versions::ClearGameResAsync();
    // Busy frames make the clear yield with some progress and no end. The hook is static, so it
    // must be unset again; the next update then finishes the work.
    Operation::isFrameBusy = [] { return true; };
    clear->Update();
    clear->Update();
    EXPECT_GT(clear->progress(), 0);
    EXPECT_FALSE(clear->isDown());
    Operation::isFrameBusy = nullptr;
    clear->Update();

    EXPECT_EQ(clear->status(), OperationStatus::Success);
    EXPECT_THAT(ListFilesBelow(Data("")), ElementsAre("ClearRes.txt"));
    EXPECT_EQ(ReadFile(Data("ClearRes.txt")), "clear");
    EXPECT_THAT(ListFilesBelow(Cache("")), IsEmpty());
    EXPECT_EQ(ReadFile(home / "outside/keep"), "mine");

    Install({{scripts, "package"}});
    EXPECT_EQ(StartUpDigest::FindFault(), std::nullopt);
    EXPECT_EQ(RunUpdate(), "");
    EXPECT_EQ(ReadFile(Data(scripts)), "server");
}

TEST_F(UpkeepTest, TheRepairCheckReportsTheLinesOfDamagedFiles) {
    const std::string good = RowOf({"", "good"})->md5();
    WriteFiles(Data(""), {{"intact", "good"}, {"damaged", "bad"}, {"late", "bad"}, {"../outside", "bad"}});
    // A regular file that not even the superuser can read from its start.
    std::filesystem::create_symlink("/proc/self/mem", Data("unreadable"));
    // Fields are separated by #: the name is first, the download class fifth, the MD5 sixth. A
    // line with fewer fields is skipped.
    std::string list = "too#short\nintact####1#" + good + "\r\n";
    for (const char* entry : {"damaged####1#", "late####0#", "absent####1#", "../outside####1#", "unreadable####1#"}) {
        list += entry + good + "\r\n";
    }
    // The digest here cannot match, yet intact goes unreported: the first entry for a name counts.
    Answer("/repair", {.body = list + "intact####1#second entry"});

    const auto repair = CSResourceRepairMgr::Instance();
    const auto host = MakeComponent<engine::Component>();
    const auto check = [&](bool isPreDown) {
        repair->Reset();
        host->StartRoutine(repair->ImportResourceList(isPreDown));
        PumpUntil([&] { return repair->isDown(); });
        return ReadFile(Data("RepairList.txt"));
    };
    repair->resourceURL = server.Url("/repair");
    repair->mClientResURL = Data("");
    // Absent files and names outside the folder are left out, and so is the class 0 entry while
    // isPreDown is true.
    EXPECT_EQ(check(true), "damaged####1#" + good + "\r\nunreadable####1#" + good + "\r");
    EXPECT_THAT(check(false), HasSubstr("\nlate#"));
    EXPECT_EQ(repair->resourceProgress(), 1);

    bool failed = false;
    // The action refers to a local variable, so it must not run after the test returns.
    repair->errorAct = [&] { failed = true; };
    repair->resourceURL = server.Url("/absent");
    host->StartRoutine(repair->ImportResourceList(false));
    PumpUntil([&] { return failed; });
    repair->Destroy();
}

}  // namespace
}  // namespace qv::test
