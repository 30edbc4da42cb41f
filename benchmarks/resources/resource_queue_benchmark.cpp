#include <fmt/core.h>

#include "base/file.h"
#include "engine/world/scene_object.h"
#include "engine/world/world.h"
#include "resources/cs_resource_manager.h"
#include "resources/update/versions.h"
#include "support/ratio.h"
#include "support/temp_folder.h"

namespace qv::bench {
namespace {

// Each table file is asked for twice, so half of the requests join a file that is loading; all are pumped until they
// are done, and then released and unloaded.
void QueueResourceRequests(benchmark::State& state) {
    test::TempFolder home;
    engine::World world{{.persistentFolder = home / "data", .cacheFolder = home / "cache"}};
    Versions::InitializeOnLoad();
    const auto manager = New<engine::SceneObject>("CSResourceManager")->AttachComponent<CSResourceManager>();
    std::vector<std::string> names;
    for (int i = 0; i < state.range(0); ++i) {
        names.push_back(fmt::format("t{}.bytes", i));
        File::Create(Versions::GetDownloadDataPath("Table/" + names.back())).Write(AsBytes("rows"));
    }

    for (auto _ : state) {
        std::vector<Ref<CSResource>> files;
        for (int pass = 0; pass < 2; ++pass) {
            for (const std::string& name : names) files.push_back(manager->AddQueue(name, ResourceType::TableBytes));
        }
        while (!files.back()->IsDone()) Loadable::UpdateAll();
        for (const auto& file : files) manager->DestroyResource(file->Path);
        Loadable::UpdateAll();
        if (files.front()->status != LoadableStatus::UnLoaded) state.SkipWithError("a file stayed loaded");
    }
    Versions::OnDestroy();
}

BENCHMARK(QueueResourceRequests)->Arg(300)->Arg(3000);

// As for the downloads, the count of instructions is what stays the same from run to run.
const Ratio kRequests("3,000 queued resource requests / 300", "QueueResourceRequests/3000", "QueueResourceRequests/300",
                      15, Ratio::kInstructions);

}  // namespace
}  // namespace qv::bench
