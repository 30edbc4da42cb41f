#include <optional>
#include <string>

#include "debug/out_log.h"
#include "debug/tool/debug_console_panel.h"
#include "debug/tool/debug_object_profiler_panel.h"
#include "debug/tool/debug_tool.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/texture.h"
#include "engine/window/window.h"
#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "engine/world/world.h"
#include "support/ratio.h"

namespace qv::bench {
namespace {

using namespace engine;

class Idle final : public Component {};

/// A world whose frames are drawn, headless, with a few idle objects.
struct DrawnWorld {
    DrawnWorld() {
        world.onDraw += [this] { renderer.Draw(); };
        world.onFrameEnd += [this] { renderer.Present(); };
        for (int i = 0; i < 100; ++i) New<SceneObject>("idle")->AttachComponent<Idle>();
    }
    ~DrawnWorld() { world.Shutdown(); }

    void Frame() {
        world.RunFrame();
        renderer.WaitForDevice();
    }

    World world{{.step = 1.0 / 60}};
    Window window{{.size = {1136, 640}, .headless = true}};
    FrameRenderer renderer{&window};
};

/// A frame of the open debug window on its console, which holds this many different errors.
void ConsoleFrame(benchmark::State& state) {
    DrawnWorld drawn;
    // Off to the side of the log's output: only the listeners matter here.
    Log::RedirectTo([](const LogEntry&) {});
    const Ref<DebugTool> tool = DebugTool::OpenOn(*New<SceneObject>("CSDebug"));
    tool->minimize(false);
    for (int i = 0; i < state.range(0); ++i) Log::onMessage("错误 " + std::to_string(i), "at frame", LogType::Error);
    for (int i = 0; i < 3; ++i) drawn.Frame();

    for ([[maybe_unused]] auto iteration : state) drawn.Frame();
    Log::RedirectTo(nullptr);
}

BENCHMARK(ConsoleFrame)->Arg(100)->Arg(10000);

// The frame's wall time is mostly waiting for the rasteriser's threads, which the load decides.
const Ratio kConsole("The console with 10,000 messages / with 100", "ConsoleFrame/10000", "ConsoleFrame/100", 2,
                     Ratio::kInstructions);

constexpr int kDrifting = 2000;

/// Moves its object a little each frame: the host's work of a frame.
class Drifting final : public Component {
public:
    void OnFrame() override {
        const Vector3 at = GetTransform()->LocalPosition();
        GetTransform()->LocalPosition({at.x + 0.5f, at.y, at.z});
    }
};

/// A frame before the debug window was ever opened: the error capture listens, and the window is there but hidden.
///
/// Unopened, the tools add nothing to the picture, so the frame is not drawn: what they may cost is the host's work,
/// here that of 2,000 objects that move. Waking the rasteriser for an empty picture and waiting for it takes a few
/// hundred microseconds, which vary from run to run by far more than the tools could take.
void UnopenedToolsFrame(benchmark::State& state) {
    World world{{.step = 1.0 / 60}};
    for (int i = 0; i < kDrifting; ++i) New<SceneObject>("drifting")->AttachComponent<Drifting>();
    if (state.range(0) == 1) {
        OutLog::InitCallback();
        const auto host = New<SceneObject>("CSDebug");
        host->AttachComponent<DebugTool>()->show = DebugTool::ShowType::Hide;
        host->FindComponent<DebugTool>()->Enabled(false);
    }
    for (int i = 0; i < 3; ++i) world.RunFrame();

    for ([[maybe_unused]] auto iteration : state) world.RunFrame();
    world.Shutdown();
}

BENCHMARK(UnopenedToolsFrame)->Arg(0)->Arg(1);

// A frame of some 30 microseconds moves with what shares its core by more than the limit allows, in processor time as
// in wall time; the instructions are what the tools add.
const Ratio kUnopened("A frame with the debug tools unopened / without them", "UnopenedToolsFrame/1",
                      "UnopenedToolsFrame/0", 1.05, Ratio::kInstructions);

/// A census of the object profiler over this many textures, each of its own name.
void ObjectCensus(benchmark::State& state) {
    World world{{.step = 1.0 / 60}};
    std::vector<Ref<Texture2D>> textures;
    for (int i = 0; i < state.range(0); ++i) {
        textures.push_back(New<Texture2D>(1, 1));
        textures.back()->Name("图标_" + std::to_string(i));
    }
    for ([[maybe_unused]] auto iteration : state) {
        DebugObjectProfilerPanel profiler;
        profiler.TakeSample();
        benchmark::DoNotOptimize(profiler.timeSamples());
    }
    textures.clear();
    world.Shutdown();
}

BENCHMARK(ObjectCensus)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Ten times the objects outgrow the caches, by a share that moves with what else the machine runs.
const Ratio kCensus("A census of 50,000 objects / of 5,000", "ObjectCensus/50000", "ObjectCensus/5000", 20,
                    Ratio::kInstructions);

}  // namespace
}  // namespace qv::bench
