/*
 * Measures whether a long run of skill casting keeps making scene objects or growing the heap.
 * Battle builds the game manager, an open map, one skill row and its two atlases, then a ring of
 * casters, and its Frame starts the casts that are due before it advances the world. Fight runs
 * warming frames, takes baselines while the battle goes on, and returns the differences as an
 * Outcome. The benchmark turns these into counters and errors, so its result lies there and not in
 * the measured time.
 */
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "avatar/control/controller_kinds.h"
#include "avatar/load/model_load_base.h"
#include "avatar/model/cs_model.h"
#include "avatar/skills/cs_skill_behaviour.h"
#include "avatar/state/avatar_state.h"
#include "avatar/state/fsm_state.h"
#include "core/avatar_kinds.h"
#include "engine/image/image.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/world/scene_object.h"
#include "engine/world/transform.h"
#include "engine/world/world.h"
#include "game/cs_game_manager.h"
#include "resources/cs_resource_manager.h"
#include "resources/update/versions.h"
#include "scene/paths/cs_path_data.h"
#include "scene/root/cs_pre_loading_base.h"
#include "scene/sprite/cs_share_material.h"
#include "support/bundle_writer.h"
#include "support/cell_maps.h"
#include "support/temp_folder.h"
#include "tables/core/skill_tables.h"
#include "tables/schema/skills.proto.h"
#include "widgets/ui_atlas.h"

namespace qv::bench {
namespace {

using engine::SceneObject;

constexpr double kStep = 1.0 / 60;
// Each caster casts once a second, so that a cast's stages begin before its next.
constexpr int kCasters = 50;
// Divided by kCasters this gives each caster's pace: 50 / 50 is one cast a second, so changing
// either number alone changes the gap between a caster's own casts.
constexpr int kSkillsPerSecond = 50;

// Returns the path it has created so that it can be used inside the initializer of `world`. Only
// the last level is made, so the parent must exist; a folder that is already there is no error.
std::string Folder(std::string path) {
    std::filesystem::create_directory(path);
    return path;
}

/// Objects in the tree below the transform, itself included.
int CountObjects(const engine::Transform& transform) {
    int count = 1;
    for (const Ref<engine::Transform>& child : transform.Children()) count += CountObjects(*child);
    return count;
}

/// Monsters on an open map that cast a skill of a flash, a hit and a second hit at each other, in turn.
class Battle {
public:
    Battle() {
        Versions::InitializeOnLoad();
        const auto state = New<SceneObject>("GameState");
        state->KeepAcrossScenes();
        state->AttachComponent<CSGameManager>();
        // The managers settle in their first frames.
        for (int i = 0; i < 3; ++i) world.RunFrame();
        test::LoadMap(test::OpenMap(40, 20));
        root = New<SceneObject>("Scene")->AttachComponent<CSPreLoadingBase>();
        root->CreateWorld();
        const Ref<TABLE::SKILLEFFECT> row = New<TABLE::SKILLEFFECT>();
        row->id(1);
        row->model(500);
        row->frame(4);
        row->delay(50);
        row->model2(600);
        row->frame2(4);
        row->delay2(50);
        row->model4(600);
        row->frame4(4);
        row->delay4(80);
        // The key 1 is the id that AddCaster hands to CSSkillBehaviour::Binding.
        SkillEffectTableManager::Instance()->dic->Set(1, row);
        // Two atlases serve the three stages, since model2 and model4 are both 600. Loading them
        // here keeps that work out of the counted frames.
        for (const char* name : {"500_0", "600_0"}) LoadAtlas(name);
        for (int i = 0; i < kCasters; ++i) AddCaster(i);
    }

    ~Battle() { Versions::OnDestroy(); }

    /// One frame of the driven clock, with the casts that fall due in it.
    void Frame() {
        // The casts due are worked out from the frame count, so rounding does not pile up. Frame 1
        // gives 0.83 and starts cast 0, frame 2 gives 1.67 and starts cast 1; on average six
        // frames start five casts.
        const double due = ++frames * kStep * kSkillsPerSecond;
        for (; casts < due; ++casts) {
            const int caster = static_cast<int>(casts % kCasters);
            // The target is the next caster in the ring, and the last one, 49, aims at caster 0.
            skills[caster]->Play(0, casters[caster], casters[(caster + 1) % kCasters]);
        }
        world.RunFrame();
    }

    int Objects() const { return CountObjects(*root->World()->GetTransform()); }

    // Declared before `world`, whose initializer builds its paths from it; members are destroyed
    // in reverse order, so the folder also outlives the world.
    test::TempFolder home;
    engine::World world{{.step = kStep,
                         .persistentFolder = Folder(home / "data"),
                         .cacheFolder = Folder(home / "cache"),
                         .packageFolder = Folder(home / "package"),
                         .version = "1.0.0",
                         .preferencesFile = home / "preferences.json"}};

private:
    void LoadAtlas(const std::string& name) {
        test::WriteBundle(Versions::GetDownloadDataPath("Model/Skill/" + name), {{name + ".template", "{}"}});
        Ref<CSResource> file = CSResourceManager::Instance()->AddQueue(name, ResourceType::SkillAtlas);
        while (!file->IsDone()) world.RunFrame();
        const auto atlas = As<SceneObject>(file->MirrorObj)->AttachComponent<widgets::UIAtlas>();
        const auto material = New<engine::Material>(CSShareMaterial::Instance()->FindMaterial(0)->GetShader());
        // 64 pixels hold the four sprites of 16 added below, at x = 0, 16, 32 and 48, as many as
        // the row's frame counts of 4.
        material->MainTexture(New<engine::Texture2D>(engine::Image(64, 16, {200, 40, 40, 255})));
        atlas->SpriteMaterial(material);
        for (int i = 0; i < 4; ++i)
            atlas->Records()->Add(New<widgets::SpriteRecord>(name + std::to_string(i), 16 * i, 0, 16, 16));
        atlases.push_back(file);
    }

    void AddCaster(int index) {
        const auto object = New<SceneObject>("monster");
        object->GetTransform()->SetParent(root->World()->GetTransform(), false);
        const auto module = object->AttachComponent<CSModelModule>();
        const auto state = New<AvatarState>();
        const auto model = New<CSModel>();
        model->InitData(object->GetTransform(), EAvatarType::Monster, {}, state);
        model->InitPart(module);
        model->ModelHeight = 60;
        const auto controller = New<MonsterController>();
        controller->AvatarType = EAvatarType::Monster;
        controller->InitData(object->GetTransform(), model, state, New<FSMState>(), New<CSPathData>(),
                             New<MonsterModelLoad>());
        controller->isLoad(true);
        // Ten casters to a row, three cells apart, with rows four apart: index 0 stands at (2, 2)
        // and index 49 at (29, 18), inside the 40 by 20 map.
        controller->ChangePosition(2 + index % 10 * 3, 2 + index / 10 * 4);
        model->setDirection(index % 8, false);
        casters.push_back(controller);
        // Pushed together with `casters`, because Frame uses one index for both lists.
        skills.push_back(CSSkillBehaviour::Binding(1, nullptr, object, controller));
    }

    // These references come after `world` in the class, so they are released before it is
    // destroyed.
    Ref<CSPreLoadingBase> root;
    std::vector<Ref<CSResource>> atlases;
    std::vector<Ref<Controller>> casters;
    std::vector<Ref<CSSkillBehaviour>> skills;
    std::int64_t frames = 0;
    std::int64_t casts = 0;
};

/// What ten driven minutes left behind.
struct Outcome {
    int objectsMade = 0;
    double heapGrowth = 0;
};

/// Ten driven minutes of 50 skills a second, counted after ten seconds (objects) and a minute (heap) of warming.
Outcome Fight() {
    Battle battle;
    for (int i = 0; i < 60 * 10; ++i) battle.Frame();
    const int warmObjects = battle.Objects();
    for (int i = 0; i < 60 * 50; ++i) battle.Frame();
    const std::size_t warmBytes = mallinfo2().uordblks;
    for (int i = 0; i < 60 * 540; ++i) battle.Frame();
    // Both sizes become double before the subtraction, because an unsigned difference would wrap
    // if the heap had shrunk. The battle is still alive here, so what it holds steadily cancels
    // out.
    return {battle.Objects() - warmObjects,
            (static_cast<double>(mallinfo2().uordblks) - static_cast<double>(warmBytes)) / 1024};
}

/// The skills alone: damage numbers are not part of it. A world is made once per process, so the repetitions that
/// the runner asks for report the one fight.
void SkillsForTenMinutes(benchmark::State& state) {
    // Being static, the fight runs on the first call only, and outside the timed loop.
    static const Outcome outcome = Fight();
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(outcome.objectsMade);
    state.counters["objects made"] = outcome.objectsMade;
    state.counters["heap growth KiB"] = outcome.heapGrowth;
    if (outcome.objectsMade != 0) state.SkipWithError("Skills made scene objects once their pools were warm.");
    // The limit covers the nine minutes after warming: 27,000 casts, so a steady leak of about 10
    // bytes a cast would reach it.
    if (outcome.heapGrowth > 256) state.SkipWithError("The heap grew by more than 256 KiB.");
}

BENCHMARK(SkillsForTenMinutes)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace qv::bench
