#include <cstdio>
#include <cstdlib>
#include <thread>

#include <fmt/core.h>
#include <malloc.h>
#include <unistd.h>

#include "base/file.h"
#include "base/md5.h"
#include "base/numbers.h"
#include "base/text.h"
#include "engine/world/world.h"
#include "resources/update/download.h"
#include "resources/update/list_operations.h"
#include "resources/update/manifest.h"
#include "resources/update/versions.h"
#include "support/ratio.h"
#include "support/tcp_peer.h"
#include "support/temp_folder.h"

namespace qv::bench {
namespace {

constexpr int kMegabyte = 1'000'000;

/// A world with its folders, and the update's state set up for them.
struct Client {
    Client() { Versions::InitializeOnLoad(); }
    ~Client() { Versions::OnDestroy(); }

    test::TempFolder home;
    engine::World world{{.persistentFolder = home / "data", .cacheFolder = home / "cache"}};
};

/// Answers every request with one block over and over, so that serving costs neither memory nor much time.
class LargeFileServer {
public:
    explicit LargeFileServer(int megabytes) : mMegabytes(megabytes) { setenv("no_proxy", test::TcpServer::kHost, 1); }

    std::string Url() const { return fmt::format("http://{}:{}/", test::TcpServer::kHost, mListener.Port()); }

    Ref<TABLE::RESOURCELIST> Row() const {
        Md5 digest;
        for (int i = 0; i < mMegabytes; ++i) digest.Add(AsBytes(mBlock));
        auto row = New<TABLE::RESOURCELIST>();
        row->name("large");
        row->length(mMegabytes * kMegabyte);
        row->md5(digest.Finish());
        return row;
    }

private:
    void Serve(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            if (!mListener.HasClient(std::chrono::milliseconds(10))) continue;
            test::TcpPeer peer = mListener.Accept();
            peer.ReceiveThrough("\r\n\r\n");
            peer.Send(fmt::format("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: {}\r\n\r\n",
                                  mMegabytes * kMegabyte));
            for (int i = 0; i < mMegabytes; ++i) peer.Send(mBlock);
        }
    }

    const int mMegabytes;
    const std::string mBlock = std::string(kMegabyte, 'x');
    test::TcpServer mListener;
    std::jthread mThread{[this](const std::stop_token& stop) { Serve(stop); }};
};

const long kPageKilobytes = sysconf(_SC_PAGESIZE) / 1024;

int ResidentPages() {
    const std::string figures = ReadFile("/proc/self/statm");
    return Parse<int>(Split(figures, ' ')[1]);
}

/// The process's highest resident set since it last called `ForgetPeak`, in pages: all of its threads' pages, however
/// briefly they were resident.
int PeakPages() {
    const std::string status = ReadFile("/proc/self/status");
    for (const std::string_view line : Split(status, '\n')) {
        if (line.starts_with("VmHWM:")) {
            const std::string_view kilobytes = Split(Trim(line.substr(6)), ' ')[0];
            return static_cast<int>(Parse<long>(kilobytes) / kPageKilobytes);
        }
    }
    return 0;
}

/// Sets the highest resident set to the present one. False where the system does not let the process.
bool ForgetPeak() {
    std::FILE* file = std::fopen("/proc/self/clear_refs", "w");
    const bool forgot = file && std::fputs("5", file) >= 0;
    return (file ? std::fclose(file) == 0 : false) && forgot;
}

void DownloadMegabytes(benchmark::State& state) {
    const Client client;
    const LargeFileServer server(static_cast<int>(state.range(0)));
    const auto row = server.Row();
    Versions::DownloadUrl = server.Url();

    // The process's resident set keeps some of what the benchmarks before this repetition freed, and those differ
    // from one repetition to the next. So each download is counted from one floor, the resident set before the
    // program's first download, to which it adds the pages that it raised its own starting set by at its peak.
    static const int floorPages = (malloc_trim(0), ResidentPages());
    int peakPages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        const int startPages = ResidentPages();
        if (!ForgetPeak()) state.SkipWithError("the process's highest resident set could not be reset");
        state.ResumeTiming();
        const auto job = Download::DownloadAsync(row, AssetDownloadType::PreDownload);
        while (!job->isDone()) {
            Download::UpdateAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        peakPages = std::max(peakPages, floorPages + PeakPages() - startPages);
        Download::UpdateAll();
        if (job->status() != DownloadStatus::Success) state.SkipWithError(job->error().c_str());
        DeleteFile(job->info()->savePath());
    }
    state.counters["peakPages"] = peakPages;
}

void CurlAndMd5sum(benchmark::State& state) {
    const test::TempFolder folder;
    const LargeFileServer server(static_cast<int>(state.range(0)));
    const std::string path = folder / "large";
    const std::string command = fmt::format("curl -sf -o '{0}' {1} && md5sum '{0}' >/dev/null", path, server.Url());
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("curl or md5sum failed");
        DeleteFile(path);
    }
}

Ref<TABLE::RESOURCELISTARRAY> ListOf(std::int64_t rowCount, std::string_view edition) {
    auto list = New<TABLE::RESOURCELISTARRAY>();
    for (int i = 0; i < rowCount; ++i) {
        const auto row = New<TABLE::RESOURCELIST>();
        row->name(fmt::format("Model/Player/{}", 100000 + i));
        row->length(1000 + i);
        row->resType(i % 3 == 0 ? "1" : "0");
        row->md5(Md5::Of(AsBytes(fmt::format("{}{}", i, i % 2 == 0 ? edition : ""))));
        list->rows()->Add(row);
    }
    return list;
}

// Both lists are read and compared; half of their files differ.
void CompareLists(benchmark::State& state) {
    const Client client;
    for (const char* name : {"local", "server"}) {
        ReplaceFile(client.home / name, AsText(Encode(*ListOf(state.range(0), name))));
    }
    for (auto _ : state) {
        Versions::Manifest = New<Manifest>();
        Versions::Manifest->Load(client.home / "local");
        const auto serverList = New<Manifest>();
        serverList->Load(client.home / "server");
        const auto size = New<GetDownloadSize>(serverList);
        size->Start();
        Operation::UpdateAll();
        if (size->totalSize == 0) state.SkipWithError("nothing was compared");
    }
}

// Each file is asked for twice, so half of the requests join a waiting job.
void QueueDownloads(benchmark::State& state) {
    const Client client;
    const auto list = ListOf(state.range(0), "");
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& row : list->rows()) Download::DownloadAsync(row, AssetDownloadType::GamingDownload);
        }
        Download::ClearAllDownloads();
    }
}

// From one repetition to the next, a download's time moves by a sixth either way and curl's by a tenth, as the
// loopback's and the disk's work meet the machine's (439 to 588 ms and 636 to 769 ms in one run of twelve each), and
// the ratio of medians of five moved by up to 0.13 between runs: so these take the median of fifteen.
constexpr int kDownloadRepetitions = 15;
BENCHMARK(DownloadMegabytes)->Arg(20)->Arg(200)->Iterations(1)->Repetitions(kDownloadRepetitions);
BENCHMARK(CurlAndMd5sum)->Arg(200)->Iterations(1)->Repetitions(kDownloadRepetitions);
BENCHMARK(CompareLists)->Arg(3000)->Arg(30000);
BENCHMARK(QueueDownloads)->Arg(300)->Arg(3000);

// A download's buffers come from the heap, whose free pages each repetition trims before it starts, rather than from
// mappings of their own, which the allocator starts to keep only once it has freed one of that size.
const SteadyHeap kSteadyHeap;

const Ratio kDownload("200 MB download / curl and md5sum", "DownloadMegabytes/200", "CurlAndMd5sum/200", 1.25);
const Ratio kMemory("Memory, 200 MB download / 20 MB", "DownloadMegabytes/200", "DownloadMegabytes/20", 1.1,
                    "peakPages");
// Ten times the rows or jobs outgrow the caches, by a share that moves with what else the machine runs.
const Ratio kRows("30,000 list rows / 3,000", "CompareLists/30000", "CompareLists/3000", 15, Ratio::kInstructions);
const Ratio kRequests("3,000 queued downloads / 300", "QueueDownloads/3000", "QueueDownloads/300", 15,
                      Ratio::kInstructions);

}  // namespace
}  // namespace qv::bench
