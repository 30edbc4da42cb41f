// One run of the client, as far as the hot update goes, for the tests that break it part way:
//
//     update_client HOME SERVER_URL RESOURCE_VERSION milestone N MICROSECONDS
//     update_client HOME SERVER_URL RESOURCE_VERSION fail N
//     update_client HOME SERVER_URL RESOURCE_VERSION end N
//     update_client HOME SERVER_URL RESOURCE_VERSION kill-after-storing NAME
//
// "milestone" has it get SIGKILL that long after its Nth sign of progress. "fail" has its Nth file operation raise
// the I/O error; "end" ends the process there with kEnded, half done where the operation writes. N = 0 lets it be.
// "kill-after-storing" has it get SIGKILL as soon as a file of that name has been copied into the data folder.
// It prints "list in use: " and the version of the list that its start chose, and after the last two ways
// "file operations: " and the count, unless the process ended. It exits with 0 after a complete update.
#include <csignal>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <fmt/core.h>
#include <unistd.h>

#include "base/numbers.h"
#include "engine/world/log.h"
#include "engine/world/world.h"
#include "resources/loadable.h"
#include "resources/update/download.h"
#include "resources/update/download_versions.h"
#include "resources/update/list_operations.h"
#include "resources/update/manifest.h"
#include "resources/update/start_up_digest.h"
#include "resources/update/update_disk.h"
#include "resources/update/versions.h"

namespace qv {
namespace {

constexpr int kEnded = 86;

int gMilestonesLeft = 0;
std::chrono::microseconds gDelay;

void PassMilestone() {
    if (--gMilestonesLeft != 0) return;
    if (gDelay.count() == 0) std::raise(SIGKILL);
    // Joined at exit, so the process cannot outrun it.
    static const std::jthread killer([] {
        std::this_thread::sleep_for(gDelay);
        std::raise(SIGKILL);
    });
}

/// Counts the file operations, and breaks the chosen one.
class BrokenDisk final : public UpdateDisk {
public:
    BrokenDisk(int chosen, bool ends) : mChosen(chosen), mEnds(ends) {}

    int Count() const {
        const std::lock_guard lock(mMutex);
        return mCount;
    }

    std::string Read(const std::string& path) override {
        Pass("read", path);
        return UpdateDisk::Read(path);
    }
    std::string DigestOf(const std::string& path) override {
        Pass("digest", path);
        return UpdateDisk::DigestOf(path);
    }
    // What an interrupted replacement or copy leaves: part of the new content in a file beside the target.
    void Replace(const std::string& path, std::string_view content) override {
        Pass("replace", path, [&] { WriteHalf(path + ".tmp", content); });
        UpdateDisk::Replace(path, content);
    }
    void Copy(const std::string& source, const std::string& target) override {
        Pass("copy to", target, [&] { WriteHalf(target + ".tmp", ReadFile(source)); });
        UpdateDisk::Copy(source, target);
    }
    void Move(const std::string& source, const std::string& target) override {
        Pass("move to", target);
        UpdateDisk::Move(source, target);
    }
    void Delete(const std::string& path) override {
        Pass("delete", path);
        UpdateDisk::Delete(path);
    }
    void DeleteFolder(const std::string& path) override {
        Pass("delete the folder", path, [&] {
            if (const auto files = ListFilesBelow(path); !files.empty()) DeleteFile(JoinPath(path, files.front()));
        });
        UpdateDisk::DeleteFolder(path);
    }
    void CreateFolder(const std::string& path) override {
        Pass("create", path);
        UpdateDisk::CreateFolder(path);
    }
    File Create(const std::string& path) override {
        Pass("create", path);
        return UpdateDisk::Create(path);
    }
    void Append(File& file, ByteView piece) override {
        Pass("append to", "a file", [&] { UpdateDisk::Append(file, piece.first(piece.size() / 2)); });
        UpdateDisk::Append(file, piece);
    }

private:
    static void WriteHalf(const std::string& path, std::string_view content) {
        File::Create(path).Write(AsBytes(content.substr(0, content.size() / 2)));
    }

    /// Raises, or ends the process after `interrupt`, if this is the chosen operation.
    void Pass(std::string_view operation, const std::string& path, const std::function<void()>& interrupt = {}) {
        const std::lock_guard lock(mMutex);
        if (++mCount != mChosen) return;
        const std::string what = fmt::format("file operation {}: {} '{}'", mCount, operation, path);
        std::cerr << "Breaking " << what << std::endl;
        if (!mEnds) throw IoError("The test broke " + what + ".");
        if (interrupt) interrupt();
        _exit(kEnded);
    }

    mutable std::mutex mMutex;
    int mCount = 0;
    const int mChosen;
    const bool mEnds;
};

/// Gets SIGKILL once a file of that name has been copied into the data folder.
class KilledAfterStoring final : public UpdateDisk {
public:
    explicit KilledAfterStoring(std::string name) : mName(std::move(name)) {}

    void Copy(const std::string& source, const std::string& target) override {
        UpdateDisk::Copy(source, target);
        if (target == Versions::GetDownloadDataPath(mName)) std::raise(SIGKILL);
    }

private:
    const std::string mName;
};

template <class Stage>
Ref<Stage> Await(Ref<Stage> operation) {
    while (!operation->isDown()) {
        Loadable::UpdateAll();
        Operation::UpdateAll();
        Download::UpdateAll();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (operation->status() == OperationStatus::Failed) throw Error(operation->error());
    PassMilestone();
    return operation;
}

// The time slice is asked about after each file that is deleted or moved.
void CountMilestonesOf(const Ref<DownloadVersions>& download) {
    Operation::isFrameBusy = [download, bytes = std::int64_t{0}]() mutable {
        const bool hasFetchedMore = std::exchange(bytes, download->downloadedBytes()) != download->downloadedBytes();
        if (hasFetchedMore || download->updateState() != DownloadVersions::UpdateState::Down) PassMilestone();
        return false;
    };
}

void Run(const std::string& home, const std::string& url, const std::string& version) {
    const engine::World world({.persistentFolder = home + "/data",
                               .cacheFolder = home + "/cache",
                               .packageFolder = home + "/package",
                               .preferencesFile = home + "/preferences.json"});
    if (const auto fault = StartUpDigest::FindFault()) throw Error(*fault);

    Await(Versions::InitializeAsync());
    std::cout << "list in use: " << Versions::Manifest->resVersion() << std::endl;
    Versions::ResUrl = url;
    Versions::SelectServer(version);
    const auto update = Await(Versions::UpdateAsync());
    const auto download = Versions::DownloadAsync(Await(Versions::GetDownloadSizeAsync(*update)));
    CountMilestonesOf(download);
    Await(download);
    update->Override();
}

}  // namespace
}  // namespace qv

int main(int count, char** arguments) {
    if (count < 6) return 2;
    const std::string how = arguments[4];
    std::optional<qv::BrokenDisk> disk;
    std::optional<qv::KilledAfterStoring> killing;
    if (how == "milestone" && count == 7) {
        qv::gMilestonesLeft = qv::Parse<int>(arguments[5]);
        qv::gDelay = std::chrono::microseconds(qv::Parse<int>(arguments[6]));
    } else if ((how == "fail" || how == "end") && count == 6) {
        disk.emplace(qv::Parse<int>(arguments[5]), how == "end");
        qv::UpdateDisk::Use(&*disk);
        // One at a time, so that the operations come in the same order in every run.
        qv::Download::MaxDownloads = 1;
    } else if (how == "kill-after-storing" && count == 6) {
        killing.emplace(arguments[5]);
        qv::UpdateDisk::Use(&*killing);
    } else {
        return 2;
    }

    const bool succeeded = qv::engine::RunLogged([&] { qv::Run(arguments[1], arguments[2], arguments[3]); });
    qv::Download::ClearAllDownloads();
    qv::UpdateDisk::Use(nullptr);
    if (disk) std::cout << "file operations: " << disk->Count() << std::endl;
    return succeeded ? 0 : 1;
}
