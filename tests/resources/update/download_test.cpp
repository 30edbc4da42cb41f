/*
 * Checks the download jobs against a local HTTP server: sharing, retries, the limit on parallel
 * jobs, bandwidth, cancelling and clearing. Transfers run beside the frames, and the pump reports
 * their results, so the tests wait for a state with PumpUntil before they look. Many replies stall
 * after 4 bytes, which holds a job in the middle of its transfer until the server resumes. The
 * byte totals and the bandwidth belong to all jobs together.
 */
#include "resources/update/download.h"

#include "base/file.h"
#include "resources/update/versions.h"
#include "update_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class DownloadTest : public UpdateFixture {
protected:
    static Ref<Download> Request(const ListedFile& file) {
        return Download::DownloadAsync(RowOf(file), AssetDownloadType::GamingDownload);
    }

    /// Until the pump has completed the job.
    Ref<Download> Finish(const Ref<Download>& job) {
        // A job can be done before the pump has dealt with it, so more frames are run to let its
        // handlers be called.
        PumpUntil([&] { return job->isDone(); });
        RunFrames();
        return job;
    }

    // The space, "#" and "?" have to be escaped in the address but kept in the file's name on
    // disk.
    const ListedFile file{"Model/a b#?.bytes", "0123456789"};
};

TEST_F(DownloadTest, RequestsForOneFileShareAJobWhoseResultLasts) {
    Publish({file});
    const auto job = Request(file);
    EXPECT_EQ(Request(file), job);
    // The same row with another target path is a job of its own, so sharing depends on where the
    // file goes.
    const auto elsewhere =
        Download::DownloadAsync(*New<DownloadInfo>(*RowOf(file), Cache("copy")), AssetDownloadType::PreDownload);
    EXPECT_NE(elsewhere, job);

    int completions = 0;
    Ref<Download> askedAgain;
    // Added first, so its exception would keep the counting handler from running if the pump did
    // not catch and log it.
    job->completed += [](const auto&) { throw Error("a handler's own trouble"); };
    job->completed += [&](const auto&) {
        ++completions;
        // Asked from inside the completion: the finished job must no longer be shared, so this
        // gives a new one.
        askedAgain = Request(file);
    };
    Finish(job);
    Finish(elsewhere);
    EXPECT_NE(askedAgain, job);
    EXPECT_EQ(Finish(askedAgain)->status(), DownloadStatus::Success);

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(job->status(), DownloadStatus::Success);
    EXPECT_EQ(job->downloadedBytes(), 10);
    EXPECT_EQ(ReadFile(Data(file.name)), file.content);
    EXPECT_EQ(ReadFile(Cache("copy")), file.content);
    // The third job found the file in place.
    EXPECT_EQ(server.Calls().size(), 2u);
    EXPECT_EQ(server.Calls()[0].target, "/Android/1.1/Model/a%20b%23%3F.bytes?v=5");
    EXPECT_THAT(log.TakeExceptions(), ElementsAre(HasSubstr("own trouble")));
}

TEST_F(DownloadTest, ABadAnswerIsRetriedAndLeavesNoFile) {
    const struct {
        HttpReply reply;
        std::size_t attempts;
        std::string error;
    } cases[] = {
        {{.body = "9876543210"}, 4, "Download lenght 10 mismatch to 10"},
        {{.body = file.content, .cutAfter = 4}, 4, "message："},
        {{.body = file.content + "!"}, 4, "longer than the listed 10 bytes"},
        {{.status = 404}, 4, "404"},
        {{.body = file.content, .omitLength = true}, 1, "response.ContentLength==0"},
        {{.body = ""}, 1, "response.ContentLength==0"},
    };
    // Four requests are the first attempt and three retries, while an answer without a length ends
    // the job after one. The first case has the right ten bytes in number but not in content, so
    // only the digest gives it away and its message names 10 twice.
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.error);
        Answer(file.name, bad.reply);
        // An older file is in place before the attempt, and the failure must remove that too.
        WriteFiles(Data(""), {{file.name, "stale"}});
        const auto job = Finish(Request(file));

        EXPECT_EQ(job->status(), DownloadStatus::Failed);
        EXPECT_THAT(job->error(), HasSubstr(bad.error));
        EXPECT_EQ(TakeRequests().size(), bad.attempts);
        EXPECT_THAT(ListFilesBelow(Data("")), IsEmpty());
        EXPECT_THAT(ListFilesBelow(Cache("")), IsEmpty());
        EXPECT_EQ(log.Count("Unable to download"), 1);
        // Empties the log, or the count of messages would include those of earlier cases.
        log.Take();
    }
}

TEST_F(DownloadTest, AJobWaitsBetweenAttemptsAndALaterOneCanSucceed) {
    // The server has no answer for this name yet, so the first attempt gets 404.
    const auto job = Request(file);
    // Only the pause before a retry has both.
    PumpUntil([&] { return job->status() == DownloadStatus::Wait && !job->error().empty(); });
    EXPECT_THAT(job->error(), HasSubstr("404"));
    Answer(file.name, {.body = file.content});

    EXPECT_EQ(Finish(job)->status(), DownloadStatus::Success);
    // The text of the failed attempt stays after a success, so only the status tells how the job
    // ended.
    EXPECT_THAT(job->error(), HasSubstr("404"));
    EXPECT_EQ(ReadFile(Data(file.name)), file.content);
}

TEST_F(DownloadTest, TwoRunAtOnceAndKeepFilesOfOneNameApart) {
    Files files;
    std::vector<Ref<Download>> jobs;
    for (const char letter : {'a', 'b', 'c', 'd', 'e'}) {
        // All five names end in "12", so anything stored under the last part alone would collide.
        files.push_back({letter + std::string("/12"), std::string(8, letter)});
        Answer(files.back().name, {.body = files.back().content, .stallAfter = 4});
        jobs.push_back(Request(files.back()));
    }
    // Occupies that short name in the cache with a folder, which a partial file of the same name
    // could not replace.
    CreateFolder(Cache("12"));
    // Two jobs with 4 bytes each. The time that follows gives a third one the chance to start if
    // the limit failed.
    PumpUntil([&] { return Download::TotalDownloadedBytes() == 8; });
    RunFor(2.5);

    EXPECT_THAT(TakeRequests(), testing::UnorderedElementsAre("a/12", "b/12"));
    EXPECT_EQ(jobs[2]->status(), DownloadStatus::Wait);
    // Partial content must not show up in the data folder.
    EXPECT_THAT(ListFilesBelow(Data("")), IsEmpty());

    server.Resume();
    for (const auto& job : jobs) EXPECT_EQ(Finish(job)->error(), "");
    for (const auto& each : files) EXPECT_EQ(ReadFile(Data(each.name)), each.content);
}

TEST_F(DownloadTest, BandwidthIsTheBytesOfTheLastSecondOfWork) {
    Answer(file.name, {.body = file.content, .stallAfter = 4});
    // Idle time before the job must not enter the figure.
    RunFor(5);
    world.Step(1e-6);
    const auto job = Request(file);
    PumpUntil([&] { return job->downloadedBytes() == 4; });
    EXPECT_EQ(Download::TotalBandwidth(), 0);

    // Bandwidth is worked out once more than a second has passed: the 4 bytes received so far. The
    // reply is still stalled, so the following figure is 0.
    world.Step(1.1);
    RunFrames();
    EXPECT_EQ(Download::TotalBandwidth(), 4);
    RunFrames();
    EXPECT_EQ(Download::TotalBandwidth(), 0);
}

TEST_F(DownloadTest, ClearingAllDownloadsForgetsTheLastSecondsBandwidth) {
    Answer(file.name, {.body = file.content, .stallAfter = 4});
    world.Step(1e-6);
    const auto job = Request(file);
    PumpUntil([&] { return job->downloadedBytes() == 4; });
    world.Step(1.1);
    RunFrames();
    // Makes sure there is a figure to forget; otherwise the zeros below would prove nothing.
    ASSERT_EQ(Download::TotalBandwidth(), 4);

    Download::ClearAllDownloads();
    EXPECT_EQ(Download::TotalBandwidth(), 0);
    EXPECT_EQ(Download::TotalDownloadedBytes(), 0);
}

TEST_F(DownloadTest, ACancelIsFinalUntilRetry) {
    Answer(file.name, {.body = file.content, .stallAfter = 4});
    const auto job = Request(file);
    PumpUntil([&] { return job->downloadedBytes() == 4; });
    job->Cancel();
    Finish(job);
    EXPECT_EQ(job->status(), DownloadStatus::Failed);
    EXPECT_EQ(job->error(), "User Cancel");
    // One request shows that a cancelled job is not retried by itself, unlike one that got a bad
    // answer.
    EXPECT_EQ(TakeRequests().size(), 1u);
    EXPECT_FALSE(FileExists(Data(file.name)));

    server.Resume();
    job->Retry();
    // The retried job has succeeded by now, so this late cancel must change neither its status nor
    // its file.
    Finish(job)->Cancel();
    EXPECT_EQ(job->status(), DownloadStatus::Success);
    EXPECT_EQ(ReadFile(Data(file.name)), file.content);
}

TEST_F(DownloadTest, AJobCancelledWhileItWaitsForItsTurnIsNeverFetched) {
    std::vector<Ref<Download>> jobs;
    for (const char* name : {"a", "b", "c"}) {
        Answer(name, {.body = file.content, .stallAfter = 4});
        jobs.push_back(Request({name, file.content}));
    }
    // Both running jobs are stalled at 4 bytes, so the third is surely still waiting when it is
    // cancelled.
    PumpUntil([&] { return Download::TotalDownloadedBytes() == 8; });
    jobs[2]->Cancel();
    server.Resume();
    for (const auto& job : jobs) Finish(job);

    EXPECT_EQ(jobs[2]->status(), DownloadStatus::Failed);
    EXPECT_EQ(jobs[2]->error(), "User Cancel");
    EXPECT_THAT(TakeRequests(), testing::UnorderedElementsAre("a", "b"));
    EXPECT_FALSE(FileExists(Data("c")));
    EXPECT_EQ(jobs[0]->status(), DownloadStatus::Success);
}

TEST_F(DownloadTest, ClearingFromAHandlerStopsEveryJobSilently) {
    std::vector<Ref<Download>> jobs;
    int completions = 0;
    for (const char* name : {"a", "b", "c"}) {
        Answer(name, {.body = file.content, .stallAfter = 4});
        jobs.push_back(Request({name, file.content}));
        jobs.back()->completed += [&](const auto&) { ++completions; };
    }
    PumpUntil([&] { return Download::TotalDownloadedBytes() == 8; });
    // Added only once two jobs are running, so the clearing happens inside the pump while it is
    // busy with them. That must neither break the pump nor let any completion handler run, even in
    // the second frame.
    jobs[0]->updated += [](const auto&) { Download::ClearAllDownloads(); };
    RunFrames(2);

    for (const auto& job : jobs) EXPECT_EQ(job->error(), "User Cancel");
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Download::TotalDownloadedBytes(), 0);
}

TEST_F(DownloadTest, OddRows) {
    EXPECT_FALSE(Download::DownloadAsync("unlisted", AssetDownloadType::GamingDownload));
    // A row of length 0 gives no job at all, just like a name that is not listed.
    EXPECT_FALSE(Request({"empty", ""}));

    // The name leads out of the data folder, so the job fails before anything is requested.
    EXPECT_EQ(Finish(Request({"../x", "outside"}))->status(), DownloadStatus::Failed);
    EXPECT_THAT(TakeRequests(), IsEmpty());

    const auto undigested = RowOf(file);
    // Without a digest the content is taken as it comes: 8 bytes are kept although the row lists
    // 10.
    undigested->md5("");
    Answer(file.name, {.body = "anything"});
    Finish(Download::DownloadAsync(undigested, AssetDownloadType::GamingDownload));
    EXPECT_EQ(ReadFile(Data(file.name)), "anything");
}

}  // namespace
}  // namespace qv::test
