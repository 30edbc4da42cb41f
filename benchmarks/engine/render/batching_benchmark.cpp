#include <benchmark/benchmark.h>

#include "engine/maths/random.h"
#include "support/allocations.h"
#include "support/ratio.h"
#include "support/render_fixture.h"

namespace qv::engine {
namespace {

constexpr int kSprites = 2500;
constexpr int kTextures = 200;

/// Tinted sprites all over the screen, no two neighbours with the same texture.
void MakeSprites(float side) {
    std::vector<Ref<Texture2D>> textures;
    textures.reserve(kTextures);
    for (int i = 0; i < kTextures; ++i) textures.push_back(New<Texture2D>(Image(64, 64, Color32(i, 255 - i, 99, 200))));

    const auto material = New<Material>(Shader::Find(Shader::kPlain));
    const auto block = New<PropertyBlock>();
    Random::Seed(1);
    for (int i = 0; i < kSprites; ++i) {
        block->SetTexture(kMainTextureId, textures[i % kTextures]);
        block->SetColor(kColorId, {1, 1, Random::Range(0.0f, 1.0f)});
        const Rect area(Random::Range(0.0f, 1136 - side), Random::Range(0.0f, 640 - side), side, side);
        test::MakeQuad(area, material, static_cast<float>(i) * -0.1f)->SetPropertyBlock(block);
    }
    test::MakePixelCamera();
}

enum class Work { All, HostOnly };

/// The argument is the sprites' side. No `textures` means as many to a draw as the renderer chooses.
void Frame(benchmark::State& state, Work work, std::optional<int> textures) {
    World world;
    Window window({.headless = true});
    FrameRenderer renderer(&window);
    if (textures) renderer.Limits().textures = *textures;
    renderer.Rasterise(work == Work::All);
    MakeSprites(static_cast<float>(state.range(0)));

    renderer.Draw();  // Uploads and compiles.
    renderer.WaitForDevice();
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const test::AllocationCounter counter;
        renderer.Draw();
        allocations += counter.Count();
        renderer.WaitForDevice();
    }
    state.counters["draws"] = renderer.Statistics().drawCalls;
    state.counters["allocations"] = static_cast<double>(allocations);
}

BENCHMARK_CAPTURE(Frame, DrawEach, Work::All, 1)->Arg(16)->Arg(32)->Arg(96)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, Batched, Work::All, std::nullopt)->Arg(16)->Arg(32)->Arg(96)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, FourToADraw, Work::All, 4)->Arg(32)->Arg(96)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, FourteenToADraw, Work::All, 14)->Arg(32)->Arg(96)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, HostOnly, Work::HostOnly, std::nullopt)->Arg(32)->Unit(benchmark::kMillisecond);

// Batching saves draws and not pixels: what it saves is the host's work of issuing them. The wall time of a frame is
// mostly the rasteriser's threads, so the larger the sprites and the fewer the idle cores, the less it shows there, and
// the host's processor time moves with how often those threads share its core.
const bench::Ratio kSmall("2,500 sprites of 16 px over 200 textures, batched / one draw each", "Frame/Batched/16",
                          "Frame/DrawEach/16", 0.6, bench::Ratio::kOwnInstructions);
const bench::Ratio kBatching("2,500 sprites of 32 px over 200 textures, batched / one draw each", "Frame/Batched/32",
                             "Frame/DrawEach/32", 0.6, bench::Ratio::kOwnInstructions);

}  // namespace
}  // namespace qv::engine
