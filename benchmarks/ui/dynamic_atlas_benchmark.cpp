#include <benchmark/benchmark.h>

#include "engine/render/camera.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/material.h"
#include "engine/render/screen.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/window/window.h"
#include "engine/world/scene_object.h"
#include "engine/world/world.h"
#include "support/ratio.h"
#include "ui/atlas/ui_dynamic_atlas.h"
#include "ui/atlas/ui_dynamic_atlas_manager.h"
#include "ui/toolkit/qv_panel.h"
#include "ui/toolkit/qv_sprite.h"
#include "widgets/ui_atlas.h"

namespace qv::bench {
namespace {

using namespace engine;

constexpr int kIcons = 200;
constexpr int kSide = 16;

/// The general packer, opened up so that pictures can be copied in without loading them.
class Packer final : public UIDynamicAtlas {
public:
    using UIDynamicAtlas::DrawToAtlasNormal;
};

Ref<Texture2D> Picture(int index) {
    const auto shade = static_cast<std::uint8_t>(index % 256);
    return New<Texture2D>(Image(kSide, kSide, Color32(shade, 255 - shade, 128, 255)));
}

Ref<widgets::UIAtlas> OwnAtlas(const Ref<Texture2D>& picture) {
    auto atlas = New<SceneObject>("Atlas")->AttachComponent<widgets::UIAtlas>();
    const auto material = New<Material>(Shader::Find("Unlit/Transparent Colored"));
    material->MainTexture(picture);
    atlas->SpriteMaterial(material);
    atlas->Records()->Add(New<widgets::SpriteRecord>("icon", 0, 0, kSide, kSide));
    return atlas;
}

/// Frames that draw 200 icons in one toolkit panel: each from an atlas of its own, or all from one dynamic page.
void IconFrame(benchmark::State& state, bool dynamic) {
    World world({.step = 1.0 / 60});
    Window window({.size = {320, 240}, .headless = true});
    FrameRenderer renderer(&window);
    world.onDraw += [&] { renderer.Draw(); };
    world.onFrameEnd += [&] { renderer.Present(); };

    const auto camera = New<SceneObject>("Camera")->AttachComponent<Camera>();
    const Vector2 half = Vector2(Screen::Size()) / 2.0f;
    camera->orthographicSize = half.y;
    camera->GetTransform()->LocalPosition({half, 0});
    const auto panel = New<SceneObject>("Panel")->AttachComponent<QVPanel>();

    const auto packer = New<Packer>();
    packer->Init(1024);
    for (int i = 0; i < kIcons; ++i) {
        const std::string name = "icon" + std::to_string(i);
        const auto picture = Picture(i);
        const auto atlas =
            dynamic ? packer->DrawToAtlasNormal(name, *picture, 0, 0, kSide, kSide, 0, 0, 0, 0) : OwnAtlas(picture);
        const auto object = New<SceneObject>("Icon");
        object->GetTransform()->SetParent(panel->GetTransform(), false);
        const auto sprite = object->AttachComponent<QVSprite>();
        sprite->pivot(QVWidget::Pivot::BottomLeft);
        sprite->GetTransform()->LocalPosition({i % 20 * kSide, i / 20 * kSide, 0});
        sprite->SetDimensions(kSide, kSide);
        sprite->atlas(atlas);
        sprite->spriteName(dynamic ? name : "icon");
        sprite->depth(i);
    }
    // Each frame waits for the rasteriser, so that its threads do not share the processor with the next frame's host.
    const auto frame = [&] {
        world.RunFrame();
        renderer.WaitForDevice();
    };
    for (int i = 0; i < 3; ++i) frame();

    for ([[maybe_unused]] auto iteration : state) frame();
    state.counters["panel draw calls"] = static_cast<double>(panel->drawCalls.size());
    state.counters["device draws"] = renderer.Statistics().drawCalls;
    packer->DestroyAtlas();
    UIDynamicAtlasManager::Instance(nullptr);
    world.Shutdown();
}

BENCHMARK_CAPTURE(IconFrame, OwnTextures, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IconFrame, DynamicPage, true)->Unit(benchmark::kMicrosecond);

// What the atlas saves is the device's draws and the host's work on them. The frame's wall time is mostly the device's
// synchronisation, which both pay, and a device that binds several textures a draw already saves some of the draws.
// The host's processor time moves with how often the rasteriser's threads share its core, and its instructions do not.
const Ratio kOnePage[] = {
    {"Dynamic atlas: 200 icons from one page / from 200 textures, the device's draws", "IconFrame/DynamicPage",
     "IconFrame/OwnTextures", 0.2, "device draws"},
    {"Dynamic atlas: 200 icons from one page / from 200 textures", "IconFrame/DynamicPage", "IconFrame/OwnTextures",
     0.75, Ratio::kOwnInstructions},
};

}  // namespace
}  // namespace qv::bench
