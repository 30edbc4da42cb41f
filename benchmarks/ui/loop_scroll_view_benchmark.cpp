#include <benchmark/benchmark.h>

#include "engine/world/scene_object.h"
#include "engine/world/world.h"
#include "support/ratio.h"
#include "ui/lists/loop_scroll_view.h"
#include "widgets/panel.h"
#include "widgets/scroll_view.h"
#include "widgets/widget.h"

namespace qv::bench {
namespace {

using namespace engine;

constexpr float kRow = 40;
/// Rows that one sweep scrolls down and back up, well within the shortest list.
constexpr int kSweep = 60;

/// A looping list of `entries` rows scrolled a row a frame down and back up over the same stretch, each iteration one
/// whole sweep: the work of a frame must not grow with the data.
void Scroll(benchmark::State& state) {
    World world({.step = 1.0 / 60});
    const auto view = New<SceneObject>("view");
    const auto panel = view->AttachComponent<widgets::Panel>();
    panel->Clipping(widgets::Clipping::SoftClip);
    panel->BaseClipRegion({0, 0, 160, 400});
    const auto scroll = view->AttachComponent<widgets::ScrollView>();
    const auto content = New<SceneObject>("content");
    content->GetTransform()->SetParent(view->GetTransform(), false);
    content->AttachComponent<widgets::Widget>();
    const auto row = New<SceneObject>("row");
    row->AttachComponent<widgets::Widget>()->SetDimensions(160, static_cast<int>(kRow));
    row->SetActive(false);

    const auto host = New<SceneObject>("list");
    host->SetActive(false);
    const auto list = host->AttachComponent<LoopScrollView>();
    list->itemTemplate = row;
    list->itemParent = content;
    list->scrollView = scroll;
    list->MaxShowCount = 20;
    host->SetActive(true);
    const auto datas = New<List<Ref<LoopItemData>>>();
    for (int i = 0; i < state.range(0); ++i) datas->Add(New<LoopItemData>());
    int bound = 0;
    list->Init(datas, [&](const Ref<LoopItemObject>&, const Ref<LoopItemData>&) { ++bound; });
    for (int i = 0; i < 30; ++i) world.RunFrame();

    for ([[maybe_unused]] auto iteration : state) {
        for (int step = 0; step < 2 * kSweep; ++step) {
            panel->MoveBy({0, step < kSweep ? kRow : -kRow});
            world.RunFrame();
        }
    }
    state.counters["items"] = static_cast<double>(list->itemsList->Count());
    benchmark::DoNotOptimize(bound);
    world.Shutdown();
}

BENCHMARK(Scroll)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

const Ratio kFlat("Looping list: scrolling 100,000 entries / 100 entries", "Scroll/100000", "Scroll/100", 1.2,
                  Ratio::kInstructions);

}  // namespace
}  // namespace qv::bench
