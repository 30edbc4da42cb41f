/*
 * Times a frame of an idle, slightly changed or wholly rebuilt interface, in two widget
 * implementations with the same content. `MakePanels` lays out panels and objects, and each screen
 * type passes it a callback that attaches its own sprites and labels and keeps them in a flat
 * list. `Frame` drives either screen through the same two methods: `Prepare` makes the change, and
 * `Fills` is read before and after the frame for the difference. A case without changes must show
 * neither fills nor allocations.
 */
#include <benchmark/benchmark.h>

#include "engine/render/material.h"
#include "engine/text/font.h"
#include "engine/world/scene_object.h"
#include "engine/world/world.h"
#include "support/allocations.h"
#include "support/ratio.h"
#include "ui/toolkit/qv_label.h"
#include "ui/toolkit/qv_panel.h"
#include "ui/toolkit/qv_sprite.h"
#include "widgets/label.h"
#include "widgets/panel.h"
#include "widgets/sprite.h"
#include "widgets/ui_atlas.h"

namespace qv::bench {
namespace {

using namespace engine;

constexpr int kPanels = 20;
constexpr int kPerPanel = 100;  // Half sprites, half labels.

Ref<widgets::UIAtlas> MakeAtlas() {
    auto atlas = New<SceneObject>("Atlas")->AttachComponent<widgets::UIAtlas>();
    const auto material = New<Material>(Shader::Find("Unlit/Transparent Colored"));
    material->MainTexture(New<Texture2D>(Image(64, 64, Color32(200, 200, 200))));
    atlas->SpriteMaterial(material);
    // Sixteen sprites of 16 by 16 tile the 64 by 64 picture, four to a row: icon6 starts at x = 6
    // % 4 * 16 = 32 and y = 6 / 4 * 16 = 16.
    for (int i = 0; i < 16; ++i) {
        atlas->Records()->Add(New<widgets::SpriteRecord>("icon" + std::to_string(i), i % 4 * 16, i / 4 * 16, 16, 16));
    }
    return atlas;
}

/// What a benchmark does to the interface before each frame.
enum class Work { Nothing, OneWidget, Everything };

/// 20 panels of 100 widgets in rows, each made by `make`(object, index).
template <class PanelT, class Make>
std::vector<Ref<PanelT>> MakePanels(const Make& make) {
    std::vector<Ref<PanelT>> panels;
    for (int p = 0; p < kPanels; ++p) {
        const auto panel = New<SceneObject>("Panel")->AttachComponent<PanelT>();
        panels.push_back(panel);
        for (int i = 0; i < kPerPanel; ++i) {
            const auto object = New<SceneObject>("Widget");
            object->GetTransform()->SetParent(panel->GetTransform(), false);
            // NOLINTNEXTLINE(bugprone-integer-division): rows of ten
            object->GetTransform()->LocalPosition({i % 10 * 50.0f, i / 10 * 30.0f, 0});
            make(*object, i);
        }
    }
    return panels;
}

// The remainder keeps the name within the sixteen of `MakeAtlas`. Both screens ask for even
// indexes only, so eight of the sprites are in use: index 18 gives icon2.
std::string SpriteName(int index) {
    return "icon" + std::to_string(index % 16);
}

std::string LabelText(int index) {
    return "Lv." + std::to_string(index);
}

/// The widget library: panels of atlas sprites and labels, half of each.
struct LibraryScreen {
    // First, since the panels are made with them.
    Ref<widgets::UIAtlas> atlas = MakeAtlas();
    Ref<Font> font = Font::Find("");
    // The initialiser of `panels` fills this list through `this`, and members are initialised in
    // the order of their declaration, so it must stay above `panels`.
    std::vector<Ref<widgets::Widget>> widgets;
    std::vector<Ref<widgets::Panel>> panels = MakePanels<widgets::Panel>([this](SceneObject& object, int i) {
        if (i % 2 == 0) {
            const auto sprite = object.AttachComponent<widgets::Sprite>();
            sprite->Atlas(atlas);
            sprite->SpriteName(SpriteName(i));
            widgets.push_back(sprite);
        } else {
            const auto label = object.AttachComponent<widgets::Label>();
            label->TrueTypeFont(font);
            label->Text(LabelText(i));
            widgets.push_back(label);
        }
        // Depths run from 0 to 4 within a panel, and twenty neighbours, ten sprites and ten
        // labels, share each: widgets 40 to 59 get 2.
        widgets.back()->Depth(i / 20);
    });

    void Prepare(Work work, int round) {
        if (work == Work::OneWidget) {
            // Index 1,000 of 2,000 is the first widget of the eleventh panel, a sprite. The alpha
            // alternates, 0.5 on odd rounds and 1 on even ones, so that each frame gets a value
            // that differs from the round before.
            widgets[widgets.size() / 2]->Alpha(round % 2 ? 0.5f : 1.0f);
        } else if (work == Work::Everything) {
            for (const auto& widget : widgets) widget->MarkAsChanged();
            for (const auto& panel : panels) panel->RebuildAllDrawCalls();
        }
    }

    std::int64_t Fills() const {
        std::int64_t total = 0;
        for (const auto& panel : panels) total += panel->Counts().rebuilds + panel->Counts().fills;
        return total;
    }
};

/// The toolkit: the same screen.
struct ToolkitScreen {
    Ref<widgets::UIAtlas> atlas = MakeAtlas();
    Ref<Font> font = Font::Find("");
    std::vector<Ref<QVWidget>> widgets;
    std::vector<Ref<QVPanel>> panels = MakePanels<QVPanel>([this](SceneObject& object, int i) {
        if (i % 2 == 0) {
            const auto sprite = object.AttachComponent<QVSprite>();
            sprite->atlas(atlas);
            sprite->spriteName(SpriteName(i));
            widgets.push_back(sprite);
        } else {
            const auto label = object.AttachComponent<QVLabel>();
            label->trueTypeFont(font);
            label->text(LabelText(i));
            widgets.push_back(label);
        }
        widgets.back()->depth(i / 20);
    });

    void Prepare(Work work, int round) {
        if (work == Work::OneWidget) {
            widgets[widgets.size() / 2]->alpha(round % 2 ? 0.5f : 1.0f);
        } else if (work == Work::Everything) {
            for (const auto& widget : widgets) widget->MarkAsChanged();
            for (const auto& panel : panels) panel->RebuildAllDrawCalls();
        }
    }

    std::int64_t Fills() const {
        std::int64_t total = 0;
        // The sum covers the frames before the measurement too, so only the difference between two
        // readings tells of one frame.
        for (const auto& panel : panels) total += panel->rebuildCount + panel->fillCount;
        return total;
    }
};

/// Frames of a world that holds 2,000 widgets over 20 panels; nothing is drawn, so the time is the widgets'.
template <class Screen>
void Frame(benchmark::State& state, Work work) {
    World world({.step = 1.0 / 60});
    // Declared after the world, the screen is destroyed before it, and its references go while the
    // world still exists.
    Screen screen;
    for (int i = 0; i < 5; ++i) world.RunFrame();  // Starts, first batches, glyphs drawn.

    std::int64_t allocations = 0;
    std::int64_t rebuilds = 0;
    int round = 0;
    for ([[maybe_unused]] auto iteration : state) {
        screen.Prepare(work, ++round);
        // Read after `Prepare`, and the allocation counter starts later still, so neither includes
        // what making the change costs. The time does, since nothing pauses it.
        const std::int64_t before = screen.Fills();
        const test::AllocationCounter counter;
        world.RunFrame();
        allocations += counter.Count();
        rebuilds += screen.Fills() - before;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["allocations"] = static_cast<double>(allocations) / iterations;
    state.counters["batch fills"] = static_cast<double>(rebuilds) / iterations;
    // Checked on the totals of the run, not the averages, so a single allocation in a single frame
    // is enough to fail the idle case.
    if (work == Work::Nothing && (allocations > 0 || rebuilds > 0)) {
        state.SkipWithError("A frame without changes allocated or refilled a batch.");
    }
}

void LibraryFrame(benchmark::State& state, Work work) {
    Frame<LibraryScreen>(state, work);
}

void ToolkitFrame(benchmark::State& state, Work work) {
    Frame<ToolkitScreen>(state, work);
}

// A benchmark's name joins function and case, as in LibraryFrame/Idle. The ratios below use these
// names, so a rename must reach both.
BENCHMARK_CAPTURE(LibraryFrame, Idle, Work::Nothing)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LibraryFrame, OneWidget, Work::OneWidget)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LibraryFrame, Everything, Work::Everything)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ToolkitFrame, Idle, Work::Nothing)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ToolkitFrame, OneWidget, Work::OneWidget)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ToolkitFrame, Everything, Work::Everything)->Unit(benchmark::kMicrosecond);

const Ratio kLibraryOne("Widget library: one changed widget / a full rebuild", "LibraryFrame/OneWidget",
                        "LibraryFrame/Everything", 0.1);
const Ratio kToolkitOne("Toolkit: one changed widget / a full rebuild", "ToolkitFrame/OneWidget",
                        "ToolkitFrame/Everything", 0.1);

const OneCore kOneCore;

}  // namespace
}  // namespace qv::bench
