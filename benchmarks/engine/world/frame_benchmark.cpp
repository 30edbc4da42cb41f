#include "engine/world/scene_object.h"
#include "engine/world/world.h"
#include "support/ratio.h"

namespace qv::bench {
namespace {

using namespace engine;

class Idle final : public Component {};

/// A frame lasts some 100 nanoseconds, so an iteration is this many.
constexpr int kFrames = 1000;

/// Frames of a world whose components override no recurring notification.
void IdleFrame(benchmark::State& state) {
    World world({.step = 1.0 / 60});
    for (int i = 0; i < state.range(0); ++i) New<SceneObject>("idle")->AttachComponent<Idle>();
    // Each notification reaches a component once before it drops out.
    for (int i = 0; i < 3; ++i) world.RunFrame();

    for ([[maybe_unused]] auto iteration : state) {
        for (int i = 0; i < kFrames; ++i) world.RunFrame();
    }
}

BENCHMARK(IdleFrame)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Frames this short move with what shares their core by more than the limit allows.
const Ratio kIdle("A frame with 10,000 idle components / with 100", "IdleFrame/10000", "IdleFrame/100", 1.2,
                  Ratio::kInstructions);

const OneCore kOneCore;

}  // namespace
}  // namespace qv::bench
