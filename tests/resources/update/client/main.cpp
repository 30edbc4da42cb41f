// One run of the client, as far as the hot update goes, for the test that kills it:
//
//     update_client HOME SERVER_URL RESOURCE_VERSION MILESTONE MICROSECONDS
//
// It gets SIGKILL that long after its MILESTONE-th sign of progress; 0 lets it live. It exits with 0 after a complete
// update.
#include <csignal>
#include <string>
#include <thread>

#include "base/numbers.h"
#include "engine/world/log.h"
#include "engine/world/world.h"
#include "resources/loadable.h"
#include "resources/update/download.h"
#include "resources/update/download_versions.h"
#include "resources/update/list_operations.h"
#include "resources/update/start_up_digest.h"
#include "resources/update/versions.h"

namespace qv {
namespace {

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
    if (count != 6) return 2;
    const bool succeeded = qv::engine::RunLogged([&] {
        qv::gMilestonesLeft = qv::Parse<int>(arguments[4]);
        qv::gDelay = std::chrono::microseconds(qv::Parse<int>(arguments[5]));
        qv::Run(arguments[1], arguments[2], arguments[3]);
    });
    return succeeded ? 0 : 1;
}
