/*
 * Runs the resource update against folders on disk and a local HTTP server, and checks what ends
 * up in the data and cache folders. A test usually calls Install for version 1.0 and Publish for
 * version 1.1, then either RunUpdate or its steps one by one, in the order InitializeAsync,
 * UpdateAsync, GetDownloadSizeAsync, DownloadAsync. BadSpots stands in for the disk where a test
 * needs chosen paths to fail. The tests built on UpdateClientTest start the update as a separate
 * process, let it be killed or broken part way, and then run it again on the folders it left
 * behind.
 */
#include <csignal>
#include <map>
#include <optional>
#include <set>

#include <fmt/core.h>

#include "base/file.h"
#include "base/md5.h"
#include "base/numbers.h"
#include "base/text.h"
#include "resources/update/download_versions.h"
#include "resources/update/list_operations.h"
#include "resources/update/manifest.h"
#include "resources/update/start_up_digest.h"
#include "resources/update/update_disk.h"
#include "resources/update/versions.h"
#include "support/process.h"
#include "update_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

constexpr const char* kList = "ResourceList.bytes";
constexpr const char* kListVersion = "ResourceList.version";
const std::string kScripts(StartUpDigest::kBundleName);

class HotUpdateTest : public UpdateFixture {
protected:
    // Takes the steps of an update up to the comparison and stops there, so that a test can look
    // at the sizes or start the download itself. Unlike RunUpdate it neither calls OnDestroy first
    // nor checks the steps for errors.
    Ref<GetDownloadSize> Compare() {
        Await(Versions::InitializeAsync());
        return Await(Versions::GetDownloadSizeAsync(*Await(Versions::UpdateAsync())));
    }

    // Keeps the order of the list in use, which the merge tests compare as well as the names.
    static std::vector<std::string> NamesInUse() {
        std::vector<std::string> names;
        for (const auto& entry : Versions::Manifest->GetResourceLists()) names.push_back(entry.Key);
        return names;
    }
};

// Each file stands for one case: "same" is unchanged, "changed" differs, "late" has class "0" and
// is removed from the data folder, "unneeded" has class "2" and is listed but not fetched, and
// "dropped" is missing from the new list yet stays on disk.
TEST_F(HotUpdateTest, FetchesOnlyChangedFilesThatPlayNeedsAndThenOnlyTheVersion) {
    Install({{"same", "same"}, {"changed", "old"}, {"late", "old", "0"}, {"dropped", "stays"}});
    Publish({{"same", "same"},
             {"changed", "newer"},
             {"late", "newer", "0"},
             {"New/folder/file", "new"},
             {"empty", ""},
             {"unneeded", "new", "2"}});

    EXPECT_EQ(RunUpdate(), "");
    // Files are fetched from the end of the list to its start: the list has "changed",
    // "New/folder/file" and "empty" in that order, and the requests come the other way round.
    EXPECT_THAT(TakeRequests(), ElementsAre(kListVersion, kList, "empty", "New/folder/file", "changed"));
    for (const HttpCall& call : server.Calls()) EXPECT_THAT(call.target, testing::EndsWith("?v=5"));
    EXPECT_THAT(ListFilesBelow(Data("")),
                ElementsAre("New/folder/file", kList, kListVersion, "changed", "dropped", "empty", "same"));
    EXPECT_EQ(ReadFile(Data("changed")), "newer");
    EXPECT_FALSE(FolderExists(Cache(kVersion)));
    EXPECT_EQ(Versions::Manifest->resVersion(), kVersion);

    // The list stored by the first run has the digest that the version file names, so neither the
    // list nor a file is requested again.
    EXPECT_EQ(RunUpdate(), "");
    EXPECT_THAT(TakeRequests(), ElementsAre(kListVersion));
    EXPECT_FALSE(Versions::Manifest->isStreamingAsset);
    EXPECT_TRUE(Versions::ContainsResource("unneeded"));
}

// The sizes come from the published list: "a" and "b" give 3 + 5 = 8 to download, and "late" gives
// 7 to delete although the installed "late" holds only the 3 bytes of "old".
TEST_F(HotUpdateTest, ReportsSizesAndMovesOneFileAFrameWhenFramesAreBusy) {
    Install({{"late", "old", "0"}});
    Publish({{"late", "1234567", "0"}, {"a", "123"}, {"b", "12345"}});
    const auto size = Compare();
    EXPECT_EQ(size->totalSize, 8);
    EXPECT_EQ(size->deleteSize, 7);

    const auto download = Versions::DownloadAsync(size);
    int completions = 0;
    download->completed += [&](const auto&) { ++completions; };
    PumpUntil([&] { return download->updateState() == DownloadVersions::UpdateState::Move; });
    EXPECT_EQ(download->downloadedBytes(), 8);
    EXPECT_EQ(download->progress(), 1);

    // With each frame reported as busy, the first frames get as far as deleting "late" and move
    // nothing. One more Update then moves "a" and leaves "b" staged, so a busy frame handles one
    // file at a time.
    Operation::isFrameBusy = [] { return true; };
    RunFrames();
    EXPECT_THAT(ListFilesBelow(Data("")), IsEmpty());
    download->Update();
    EXPECT_THAT(ListFilesBelow(Data("")), ElementsAre("a"));

    // The hook is static and would outlast this test. Without it the remaining file and the end of
    // the operation fit into five frames.
    Operation::isFrameBusy = nullptr;
    RunFrames(5);
    EXPECT_EQ(download->status(), OperationStatus::Success);
    EXPECT_EQ(completions, 1);
}

// Nothing has to be fetched here, so a progress computed as downloaded over total would be 0 / 0.
// The resulting NaN fails both the Ge and the Le matcher, as no comparison with NaN holds.
TEST_F(HotUpdateTest, AnUpdateThatOnlyDeletesKeepsItsProgressInRange) {
    Install({{"late", "old", "0"}});
    Publish({{"late", "new", "0"}});
    const auto size = Compare();
    ASSERT_EQ(size->totalSize, 0);

    const auto download = Versions::DownloadAsync(size);
    std::vector<float> progress;
    download->updated += [&](const auto& self) { progress.push_back(self->progress()); };
    Await(download);
    EXPECT_EQ(download->status(), OperationStatus::Success);
    EXPECT_THAT(progress, Not(IsEmpty()));
    EXPECT_THAT(progress, testing::Each(testing::AllOf(testing::Ge(0.0f), testing::Le(1.0f))));
    EXPECT_FALSE(FileExists(Data("late")));
}

// Deleting and moving wait until every file has been staged. One 404 therefore leaves "a" with its
// old content, "late" in place and version 1.0 in use, while the files that did arrive stay in the
// cache for the next run.
TEST_F(HotUpdateTest, AFailedFileChangesNothingAndTheNextRunTrustsOnlyIntactStagedFiles) {
    Install({{"a", "old"}, {"late", "old", "0"}});
    Publish({{"missing", "new"}, {"a", "new a"}, {"b", "new b"}, {"late", "new", "0"}});
    Answer("missing", {.status = 404});

    EXPECT_THAT(RunUpdate(), StartsWith("down error:::url:"));
    EXPECT_THAT(ListFilesBelow(Data("")), ElementsAre("a", "late"));
    EXPECT_EQ(ReadFile(Data("a")), "old");
    EXPECT_EQ(Versions::Manifest->resVersion(), "1.0");

    StopAnswering("missing");
    // "bad b" is as long as "new b", five bytes, so a check of the length alone would accept it.
    // The next run has to compare digests to see that "b" must be fetched again; the staged list
    // and "a" are intact and are not requested.
    WriteFiles(Cache(kVersion), {{"b", "bad b"}});
    TakeRequests();
    EXPECT_EQ(RunUpdate(), "");
    EXPECT_THAT(TakeRequests(), ElementsAre(kListVersion, "b", "missing"));
    EXPECT_EQ(ReadFile(Data("a")) + ReadFile(Data("b")), "new anew b");
}

// A folder that is not empty takes the place of a file, once where the update deletes and once
// where it moves. Deletions come first and in list order, so "late1" is already gone when "late2"
// fails. After the failed move the staged "a" is still in the cache and no list has been stored,
// so a later run can carry on.
TEST_F(HotUpdateTest, AFileThatCannotBeDeletedOrReplacedFailsTheUpdate) {
    Install({{"late1", "old", "0"}, {"late2", "old", "0"}});
    Publish({{"late1", "new", "0"}, {"late2", "new", "0"}, {"a", "new"}});
    DeleteFile(Data("late2"));
    WriteFiles(Data(""), {{"late2/in the way", "x"}, {"a/in the way", "x"}});

    EXPECT_THAT(RunUpdate(), HasSubstr("Cannot delete"));
    EXPECT_FALSE(FileExists(Data("late1")));
    DeleteFolder(Data("late2"));
    EXPECT_THAT(RunUpdate(), HasSubstr("Cannot move"));
    EXPECT_EQ(ReadFile(Cache("1.1/a")), "new");
    EXPECT_FALSE(FileExists(Data(kList)));
}

// Joined to the data folder, "../victim" names a file directly in home. Its class "0" asks for a
// deletion, so the update must pass over the name and still succeed.
TEST_F(HotUpdateTest, NamesFromTheServerReachNothingOutsideTheFolders) {
    WriteList(home / "package", "1.0", {{"../victim", "old", "0"}});
    WriteFiles(home.Path(), {{"victim", "mine"}});
    WriteList(Served(""), kVersion, {{"../victim", "new", "0"}});
    EXPECT_EQ(RunUpdate(), "");
    EXPECT_TRUE(FileExists(home / "victim"));

    // The server does have a file at that relative path, so a client that followed the name would
    // get an answer and write it. The update has to fail with nothing written below home.
    WriteList(Served(""), "1.2", {{"../x", "evil"}});
    WriteFiles(served / "Android", {{"x", "evil"}});
    EXPECT_THAT(RunUpdate(), StartsWith("down error:::"));
    EXPECT_THAT(ListFilesBelow(home.Path()), Not(testing::Contains(testing::EndsWith("x"))));

    Publish({{"a", "new"}});
    WriteList(Served(""), "1.3", {{"a", "new"}});
    const auto size = Compare();
    // The selected version names the folder for staged files. With ".." that folder would be the
    // parent of the cache, and with "" the cache folder itself, so the download refuses both.
    for (const char* version : {"..", ""}) {
        Versions::SelectServer(version);
        EXPECT_THAT(Await(Versions::DownloadAsync(size))->error(), HasSubstr("no place in the cache folder"));
    }
}

// Each case pairs a version file with a list reply and the error expected of them. The list has to
// match the named digest and also hold at least one row: an empty body with a correct digest
// passes the first check and fails the second.
TEST_F(HotUpdateTest, ADamagedListIsDroppedAndNeverBecomesTheOneInUse) {
    Install({{"a", "old"}});
    Publish({{"a", "new"}});
    const std::string goodVersion = ReadFile(Served(kListVersion));
    // A version file that names the digest of the list that comes with it.
    const auto describing = [](const std::string& list) {
        return R"({"resVersion": 1.1, "manifestMd5": ")" + Md5::Of(AsBytes(list)) + R"("})";
    };
    const std::string noRows = "\x10\x01";  // A field that readers skip, and no row.
    const struct {
        std::string version;
        HttpReply list;
        std::string error;
    } cases[] = {
        {goodVersion, {.body = ""}, "does not have the digest"},
        {goodVersion, {.status = 404}, "404"},
        {describing("<html>"), {.body = "<html>"}, "is not a resource list"},
        {describing(""), {.body = ""}, "is not a resource list"},
        {describing(noRows), {.body = noRows}, "is not a resource list"},
        {R"({"resVersion": "eleven"})", {}, "names no valid version"},
        {"<html><body>502 Bad Gateway</body></html>", {}, "names no valid version"},
        {"", {}, "names no valid version"},
        {R"(["1.1"])", {}, "names no valid version"},
        {R"({"resVersion": "1.1"})", {}, "names no digest of its list"},
    };
    Await(Versions::InitializeAsync());
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.version);
        Answer(kListVersion, {.body = bad.version});
        Answer(kList, bad.list);
        const auto update = Await(Versions::UpdateAsync());
        // Override is called although the update has failed. It must then store nothing, which the
        // checks of the data folder below depend on.
        update->Override();

        EXPECT_THAT(update->error(), HasSubstr(bad.error));
        EXPECT_FALSE(FileExists(Cache(kList)));
        EXPECT_FALSE(FileExists(Data(kList)));
        EXPECT_FALSE(FileExists(Data(kListVersion)));
        EXPECT_EQ(Versions::Manifest->resVersion(), "1.0");
    }

    // With the prepared answers gone the server hands out the published files again, and the
    // failed attempts must have left nothing behind that stops a normal update.
    StopAnswering(kListVersion);
    StopAnswering(kList);
    EXPECT_EQ(RunUpdate(), "");
    EXPECT_EQ(ReadFile(Data(kList)), ReadFile(Served(kList)));
    EXPECT_EQ(ReadFile(Data("a")), "new");
}

// What a home holds after an empty list with a matching version file was taken for a finished update.
TEST_F(HotUpdateTest, AStoredListWithoutRowsGivesWayToThePackagesAndTheNextUpdateMendsTheHome) {
    // The digest fits here, so only the lack of rows shows that the stored list is unusable. The
    // start deletes it and uses the package's list. Had it been kept, its version and digest would
    // look like a finished update.
    Install({{"a", "old"}});
    Publish({{"a", "new"}});
    ReplaceFile(Data(kList), "");
    ReplaceFile(Data(kListVersion), R"({"resVersion":"1.1","manifestMd5":")" + Md5::Of(AsBytes("")) + R"("})");

    Await(Versions::InitializeAsync());
    EXPECT_TRUE(Versions::Manifest->isStreamingAsset);
    EXPECT_TRUE(Versions::ContainsResource("a"));
    EXPECT_FALSE(FileExists(Data(kList)));

    EXPECT_EQ(RunUpdate(), "");
    EXPECT_EQ(ReadFile(Data("a")), "new");
    EXPECT_EQ(ReadFile(Data(kList)), ReadFile(Served(kList)));
    EXPECT_EQ(ReadFile(Data(kListVersion)), ReadFile(Served(kListVersion)));
}

// The merge keeps the stored order "b", "a", replaces the row of "a" in its place and appends "c".
// The package lists "a" twice and the later row wins, hence the length 11 of "new package" and not
// the 5 of "first".
TEST_F(HotUpdateTest, ANewPackageIsMergedIntoTheStoredListOnce) {
    Install({{"a", "package"}});
    Publish({{"b", "server"}, {"a", "server"}});
    ASSERT_EQ(RunUpdate(), "");

    channel->appData = R"({"packageName":"qv.test","appVersionName":"2.0"})";
    WriteList(home / "package", "2.0", {{"c", "new package"}, {"a", "first"}, {"a", "new package"}});
    // The first start merges and stores the result while it still counts as running from the
    // package. The second finds the stored list at version 2.0 and has nothing left to merge, so
    // the flag is false and the names are the same.
    for (const bool isFirstStart : {true, false}) {
        Await(Versions::InitializeAsync());
        EXPECT_EQ(Versions::Manifest->isStreamingAsset, isFirstStart);
        EXPECT_EQ(Versions::Manifest->resVersion(), "2.0");
        EXPECT_THAT(NamesInUse(), ElementsAre("b", "a", "c"));
        EXPECT_EQ(Versions::GetResource("a")->length(), 11);
    }

    // The appended bytes are a field that readers skip, so the rows still read as before and only
    // the digest in the version file no longer fits. The stored list is dropped and the names come
    // from the package alone, without "b".
    File::OpenToAppend(Data(kList)).Write(AsBytes("\x10\x01"));
    Await(Versions::InitializeAsync());
    EXPECT_THAT(NamesInUse(), ElementsAre("c", "a"));
    EXPECT_FALSE(FileExists(Data(kList)));
}

// Nothing is installed at first, so each step lacks its input. Most failures are reported through
// error() after some frames, but a download without sizes stays Idle, and after OnDestroy an
// update is Failed as soon as it is returned.
TEST_F(HotUpdateTest, OperationsFailWithoutWhatTheyNeed) {
    EXPECT_THAT(Await(Versions::InitializeAsync())->error(), HasSubstr(kListVersion));

    Publish({{"a", "new"}});
    const auto update = Await(Versions::UpdateAsync());
    EXPECT_EQ(Await(Versions::GetDownloadSizeAsync(*update))->error(), "local assetsList is null");
    EXPECT_EQ(Versions::DownloadAsync(nullptr)->status(), OperationStatus::Idle);

    const auto cancelled = Versions::UpdateAsync();
    cancelled->Cancel();
    RunFrames(3);
    EXPECT_EQ(cancelled->error(), "User Cancel.");

    Versions::OnDestroy();
    EXPECT_EQ(Versions::UpdateAsync()->status(), OperationStatus::Failed);
}

// FindFault returns nothing when the bundle may run. A bundle that no list names is accepted, but
// once a list names it the digest has to match the package's list, the stored list or the record;
// a match with one of them is enough.
TEST_F(HotUpdateTest, TheScriptsRunOnlyWithAListedOrRecordedDigest) {
    const auto mayRun = [&](const std::string& content) {
        WriteFiles(Data(""), {{kScripts, content}});
        return !StartUpDigest::FindFault();
    };
    EXPECT_TRUE(mayRun("unlisted"));

    Install({{kScripts, "package"}});
    EXPECT_FALSE(mayRun("tampered"));
    EXPECT_TRUE(mayRun("package"));

    WriteList(Data(""), kVersion, {{kScripts, "stored"}});
    EXPECT_TRUE(mayRun("stored"));
    EXPECT_TRUE(mayRun("package"));

    // An update moved its bundle and stored no list; the next one got no further than the record.
    StartUpDigest::Record(RowOf({kScripts, "moved"})->md5());
    EXPECT_TRUE(mayRun("moved"));
    // Record looks at the bundle in place before it replaces the old record. The file still holds
    // "moved", which the old record vouched for, so that digest has to survive beside the new one.
    // Otherwise an update that ends before its move would leave scripts that may not run.
    StartUpDigest::Record(RowOf({kScripts, "never moved"})->md5());
    EXPECT_TRUE(mayRun("moved"));
    EXPECT_FALSE(mayRun("tampered"));
}

/// Fails to read or write the files that it is given, as a disk that has gone bad there would. In use while it lives.
class BadSpots final : public UpdateDisk {
public:
    // Only one of these can be in use at a time: the destructor hands null to Use and does not
    // bring back an earlier disk.
    BadSpots() { UpdateDisk::Use(this); }
    ~BadSpots() override { UpdateDisk::Use(nullptr); }

    // Paths are compared as plain strings, so they have to be spelled exactly as the update builds
    // them. The check runs before the real operation, so a refused write leaves the old file as it
    // was.
    std::set<std::string> unreadable;
    std::set<std::string> unwritable;

    std::string Read(const std::string& path) override {
        Check(unreadable, path);
        return UpdateDisk::Read(path);
    }
    std::string DigestOf(const std::string& path) override {
        Check(unreadable, path);
        return UpdateDisk::DigestOf(path);
    }
    void Replace(const std::string& path, std::string_view content) override {
        Check(unwritable, path);
        UpdateDisk::Replace(path, content);
    }
    void Copy(const std::string& source, const std::string& target) override {
        Check(unwritable, target);
        UpdateDisk::Copy(source, target);
    }

private:
    static void Check(const std::set<std::string>& paths, const std::string& path) {
        if (paths.contains(path)) throw IoError("Cannot use '" + path + "': the disk has gone bad.");
    }
};

// A read error says nothing about the content. Treating it as damage would delete a good list, and
// treating it as a missing list would let an unknown bundle run, so the error has to reach the
// caller.
TEST_F(HotUpdateTest, AFileThatCannotBeReadIsNeitherTrustedNorTakenForADamagedOne) {
    Install({{kScripts, "package"}, {"a", "old"}});
    Publish({{kScripts, "stored"}, {"a", "new"}});
    ASSERT_EQ(RunUpdate(), "");
    BadSpots disk;

    for (const std::string& path : {Data(kList), Data(kListVersion)}) {
        disk.unreadable = {path};
        EXPECT_THAT(Await(Versions::InitializeAsync())->error(), HasSubstr("gone bad"));
        EXPECT_TRUE(FileExists(Data(kList))) << path;
    }

    disk.unreadable = {Cache(kListVersion)};
    EXPECT_THAT(Await(Versions::UpdateAsync())->error(), HasSubstr("gone bad"));

    WriteFiles(Data(""), {{kScripts, "tampered"}});
    // With both lists unreadable it is unknown whether the bundle is listed. This must not count
    // as the unlisted case, in which any content may run.
    disk.unreadable = {Data(kList), home / (std::string("package/") + kList)};
    EXPECT_THAT(StartUpDigest::FindFault(), testing::Optional(HasSubstr("gone bad")));

    // An update moved its bundle and stored no list; the next one cannot read the bundle as it records its own.
    WriteFiles(Data(""), {{kScripts, "moved"}});
    disk.unreadable = {};
    StartUpDigest::Record(RowOf({kScripts, "moved"})->md5());
    // Record has to read the bundle to know whether the old digest is still needed. When it
    // cannot, it throws and leaves the old record alone, so "moved" is still accepted once the
    // disk can be read.
    disk.unreadable = {Data(kScripts)};
    EXPECT_THROW(StartUpDigest::Record(RowOf({kScripts, "next"})->md5()), IoError);
    disk.unreadable = {};
    EXPECT_EQ(StartUpDigest::FindFault(), std::nullopt);
}

// After the failed start the stored list and its version file may no longer belong together. If
// the next start simply dropped the list, "a" and "b" from the server would be lost and only the
// package's "c" would remain. The second start shows that the repaired state was stored.
TEST_F(HotUpdateTest, AStartThatEndsAsItMergesANewPackageKeepsTheStoredRows) {
    Install({{"a", "package"}});
    Publish({{"b", "server"}, {"a", "server"}});
    ASSERT_EQ(RunUpdate(), "");
    channel->appData = R"({"packageName":"qv.test","appVersionName":"2.0"})";
    WriteList(home / "package", "2.0", {{"c", "new package"}});

    // The start fails as it stores the merged list's version file, as it would if it ended there.
    {
        BadSpots disk;
        disk.unwritable = {Data(kListVersion)};
        EXPECT_THAT(Await(Versions::InitializeAsync())->error(), HasSubstr("gone bad"));
    }
    for (int start = 0; start < 2; ++start) {
        EXPECT_EQ(Await(Versions::InitializeAsync())->error(), "");
        EXPECT_THAT(NamesInUse(), ElementsAre("b", "a", "c"));
        EXPECT_EQ(Versions::Manifest->resVersion(), "2.0");
    }
}

/// Runs the update as a program of its own, which can be broken part way.
class UpdateClientTest : public UpdateFixture {
protected:
    struct Ending {
        /// 128 and the number of the signal if one ended it.
        int code = 0;
        std::string output;
    };

    /// The needed file "a" has that content on the server.
    explicit UpdateClientTest(std::string a)
        : needed{{kScripts, "new scripts"}, {"a", std::move(a)}, {"New/b", "new"}} {
        // "late" is published but kept out of needed, because a finished update has removed it.
        Files all = needed;
        all.push_back({"late", "new", "0"});
        Publish(all);
    }

    // The client takes the home folder, the server's address and the version, followed by the
    // words that say how to break it. It works on the same home as the fixture, so the test can
    // inspect the folders afterwards.
    Ending RunClient(const std::vector<std::string>& how, const std::string& version = kVersion) const {
        std::vector<std::string> command = {QV_UPDATE_CLIENT, home.Path(), server.Url(), version};
        command.insert(command.end(), how.begin(), how.end());
        Process client(command);
        const int code = client.Wait();
        return {code, client.Output()};
    }

    // Clears whatever an earlier client run left in the data folder, the cache and the
    // preferences, so that each round of a loop starts from the same installation. The served
    // files stay as they are.
    void Reinstall() {
        DeleteFolder(Data(""));
        DeleteFolder(Cache(""));
        DeleteFile(home / "preferences.json");
        Install({{kScripts, "old scripts"}, {"a", "old"}, {"late", "old", "0"}});
    }

    // Compares contents byte for byte, including both list files. Each path is checked for
    // existence before it is read, so a missing file gives false.
    bool IsUpToDate() const {
        for (const ListedFile& file : needed) {
            if (!FileExists(Data(file.name)) || ReadFile(Data(file.name)) != file.content) return false;
        }
        return !FileExists(Data("late")) && FileExists(Data(kList)) &&
               ReadFile(Data(kList)) == ReadFile(Served(kList)) && FileExists(Data(kListVersion)) &&
               ReadFile(Data(kListVersion)) == ReadFile(Served(kListVersion));
    }

    const Files needed;
};

class StoringTest : public UpdateClientTest {
protected:
    StoringTest() : UpdateClientTest("new a") {}
};

// The list is stored before its version file, and the kill falls between the two. The next start
// must recognise the list without its version file: it reports 1.1 as in use and requests nothing
// but the version.
TEST_F(StoringTest, AKillBetweenStoringTheListAndItsVersionFileIsMendedByTheNextStart) {
    Reinstall();
    const Ending killed = RunClient({"kill-after-storing", kList});
    ASSERT_EQ(killed.code, 128 + SIGKILL) << killed.output;
    EXPECT_EQ(ReadFile(Data(kList)), ReadFile(Served(kList)));
    EXPECT_FALSE(FileExists(Data(kListVersion))) << "The kill came before the version file was stored.";

    TakeRequests();
    // Operations are counted from 1, so breaking number 0 breaks none and the client runs to its
    // end.
    const Ending next = RunClient({"fail", "0"});
    ASSERT_EQ(next.code, 0) << next.output;
    EXPECT_THAT(next.output, HasSubstr(std::string("list in use: ") + kVersion));
    EXPECT_THAT(TakeRequests(), ElementsAre(kListVersion)) << "Nothing is fetched again.";
    EXPECT_TRUE(IsUpToDate());
}

// The file "a" has 1 << 20 = 1,048,576 bytes, so that it does not arrive in one piece and a kill
// can fall in the middle of it.
class KilledUpdateTest : public UpdateClientTest, public testing::WithParamInterface<int> {
protected:
    KilledUpdateTest() : UpdateClientTest(std::string(1 << 20, 'a')) {}

    // Milestone 0 is never reached, which makes it a run without a kill. The parameter adds the
    // delay.
    Ending RunClient(int milestone) const {
        return UpdateClientTest::RunClient({"milestone", std::to_string(milestone), std::to_string(GetParam())});
    }

    std::vector<std::string> IntactStagedFiles() const {
        std::vector<std::string> names;
        for (const ListedFile& file : needed) {
            const std::string path = Cache("1.1/" + file.name);
            if (FileExists(path) && ReadFile(path) == file.content) names.push_back(file.name);
        }
        return names;
    }
};

// Kills the client at milestone 1, 2, 3 and so on, each time from a new installation, until a run
// gets through with code 0 because it has no milestone of that number. After each kill an
// undisturbed run has to finish the update without requesting a file that was already staged
// whole.
TEST_P(KilledUpdateTest, TheNextRunStartsAndFinishesTheJob) {
    int runsWithStagedFiles = 0;
    for (int milestone = 1;; ++milestone) {
        SCOPED_TRACE(milestone);
        Reinstall();
        const Ending ending = RunClient(milestone);
        if (ending.code == 0) break;
        ASSERT_EQ(ending.code, 128 + SIGKILL) << ending.output;

        const std::vector<std::string> staged = IntactStagedFiles();
        runsWithStagedFiles += !staged.empty();
        TakeRequests();
        const Ending next = RunClient(0);
        ASSERT_EQ(next.code, 0) << next.output;
        EXPECT_THAT(TakeRequests(), testing::Each(Not(testing::AnyOfArray(staged))));
        EXPECT_TRUE(IsUpToDate());
    }
    // With nothing staged the check of the requests accepts everything. This makes sure that at
    // least one kill left something for it to test.
    EXPECT_GT(runsWithStagedFiles, 0);
}

// Microseconds from a milestone to the kill, so that it also falls between them.
INSTANTIATE_TEST_SUITE_P(Delays, KilledUpdateTest, testing::Values(0, 50, 400));

/// Breaks each file operation of a whole update in turn: "fail" has it raise the I/O error, "end" ends the process
/// there, half done if it writes. The update starts from a new installation, or from one that an earlier update
/// changed.
class BrokenFileOperationTest : public UpdateClientTest,
                                public testing::WithParamInterface<std::tuple<std::string, bool>> {
protected:
    // Small files come in one piece, so that a whole update does the same operations each time.
    BrokenFileOperationTest() : UpdateClientTest("new a") {
        // The earlier version has no "New/b", so the update from it has to replace files and add
        // one as well.
        const Files earlier = {{kScripts, "earlier scripts"}, {"a", "earlier a"}, {"late", "old", "0"}};
        WriteList(served / "Android/1.0.5", "1.0.5", earlier);
        WriteFiles(served / "Android/1.0.5", earlier);
    }

    /// As the client ends at the chosen operation.
    static constexpr int kEnded = 86;

    const std::string& Way() const { return std::get<0>(GetParam()); }
    std::string VersionBefore() const { return std::get<1>(GetParam()) ? "1.0.5" : "1.0"; }

    // For the second starting point an unbroken update to 1.0.5 runs first, so that the data
    // folder already holds a stored list when the real update begins.
    void Prepare() {
        Reinstall();
        if (VersionBefore() != "1.0") {
            ASSERT_EQ(RunClient({"fail", "0"}, VersionBefore()).code, 0);
        }
    }

    /// The content of each file in the data folder that the update may change, or none.
    using State = std::map<std::string, std::optional<std::string>>;
    // An absent file becomes nullopt and an empty one "", so the two never compare equal.
    State Now() const {
        State state;
        for (const std::string& name : {kScripts, std::string("a"), std::string("New/b"), std::string("late"),
                                        std::string(kList), std::string(kListVersion)}) {
            state[name] = FileExists(Data(name)) ? std::optional(ReadFile(Data(name))) : std::nullopt;
        }
        return state;
    }

    /// The rest of the line after the label.
    static std::string Printed(const std::string& output, std::string_view label) {
        // For the label "list in use: " and the line "list in use: 1.1" this gives "1.1". Without
        // the label in the output it gives an empty string.
        const std::size_t start = output.find(label);
        if (start == std::string::npos) return "";
        return std::string(Split(std::string_view(output).substr(start + label.size()), '\n').front());
    }
};

// An unbroken run first supplies the number of file operations and the final state. Then each
// operation is broken once from a fresh start. Whatever happens, each file must hold either its
// content from before or the updated one, and never a part, and the next run must reach the same
// final state.
TEST_P(BrokenFileOperationTest, AtEachOneNothingIsLostAndTheNextStartFinishesTheUpdate) {
    Prepare();
    const Ending whole = RunClient({"fail", "0"});
    ASSERT_EQ(whole.code, 0) << whole.output;
    ASSERT_TRUE(IsUpToDate());
    const State updated = Now();
    const int count = Parse<int>(Printed(whole.output, "file operations: "));
    RecordProperty("fileOperations", count);
    ASSERT_GT(count, 20);

    for (int chosen = 1; chosen <= count; ++chosen) {
        Prepare();
        const State before = Now();
        const Ending broken = RunClient({Way(), std::to_string(chosen)});
        SCOPED_TRACE(broken.output);
        ASSERT_THAT(broken.output, HasSubstr(fmt::format("Breaking file operation {}:", chosen)));
        if (Way() == "end") {
            EXPECT_EQ(broken.code, kEnded);
        } else if (broken.code == 0) {
            // A failed operation may be one that the update can do without. If the client still
            // reports success, the update has to be complete.
            EXPECT_TRUE(IsUpToDate()) << "The update reported success.";
        } else {
            EXPECT_EQ(broken.code, 1);
        }
        for (const auto& [name, content] : Now()) {
            EXPECT_THAT(content, testing::AnyOf(before.at(name), updated.at(name))) << name;
        }

        const Ending next = RunClient({"fail", "0"});
        ASSERT_EQ(next.code, 0) << next.output;
        // Depending on how far the broken run got, the next one starts with the old list or
        // already with the new one.
        EXPECT_THAT(Printed(next.output, "list in use: "), testing::AnyOf(VersionBefore(), kVersion));
        EXPECT_EQ(Now(), updated);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, BrokenFileOperationTest,
                         testing::Combine(testing::Values("fail", "end"), testing::Bool()));

}  // namespace
}  // namespace qv::test
