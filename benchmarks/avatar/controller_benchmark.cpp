#include <memory>
#include <vector>

#include "avatar/control/controller_kinds.h"
#include "avatar/control/controller_manager.h"
#include "avatar/load/model_load_base.h"
#include "avatar/model/cs_model.h"
#include "avatar/model/cs_organ.h"
#include "avatar/state/avatar_state.h"
#include "avatar/state/fsm_state.h"
#include "core/avatar_kinds.h"
#include "engine/image/image.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/world/scene_object.h"
#include "engine/world/transform.h"
#include "engine/world/world.h"
#include "network/schema/move.proto.h"
#include "scene/grid/cs_cell.h"
#include "scene/paths/cs_path_data.h"
#include "scene/sprite/cs_share_material.h"
#include "support/allocations.h"
#include "support/cell_maps.h"
#include "support/ratio.h"
#include "widgets/ui_atlas.h"

namespace qv::bench {
namespace {

using engine::SceneObject;

constexpr int kColumns = 200;
constexpr int kRows = 160;
/// How far each avatar walks to and fro.
constexpr int kStride = 2;
/// The frames in which every avatar is told once to walk away and once to walk back, half of them apart: the time to
/// walk the stride (300 ms a cell) and to stand a while. The same share of the herd is told in every frame.
constexpr int kCycle = 120;

Ref<widgets::UIAtlas> MakeAtlas(int frames) {
    const auto object = New<SceneObject>("atlas");
    const auto material = New<engine::Material>(CSShareMaterial::Instance()->FindMaterial(0)->GetShader());
    material->MainTexture(New<engine::Texture2D>(engine::Image(16 * frames, 24, {200, 40, 40, 255})));
    auto atlas = object->AttachComponent<widgets::UIAtlas>();
    atlas->SpriteMaterial(material);
    for (int i = 0; i < frames; ++i)
        atlas->Records()->Add(New<widgets::SpriteRecord>(std::to_string(i), 16 * i, 0, 16, 24));
    return atlas;
}

/// Monsters of five parts on a large open map, each told by the server to walk to and fro.
class Herd {
public:
    Herd(int count) {
        test::LoadMap(test::OpenMap(kColumns, kRows));
        space = New<SceneObject>("map space");
        CSCell::mapSpace = space->GetTransform();
        const Ref<widgets::UIAtlas> atlas = MakeAtlas(6);
        for (int i = 0; i < count; ++i) Add(i, atlas);
        message = New<move::ObjectMoveResponse>();
    }

    ~Herd() { ControllerManager::Clear(); }

    /// The server's moves of this frame of the cycle, then the frame.
    void WalkingFrame() {
        const int half = kCycle / 2;
        const int phase = frame++ % kCycle;
        for (int index = phase % half; index < static_cast<int>(homes.size()); index += half) {
            const auto& [x, y] = homes[index];
            message->id(index + 1);
            message->newX(phase < half ? x + kStride : x);
            message->newY(y);
            ControllerManager::ObjectMoveResponse(message);
        }
        StandingFrame();
    }

    void StandingFrame() {
        world.RunFrame();
        ControllerManager::Update();
    }

    engine::World world{{.step = 1.0 / 60}};

private:
    void Add(int index, const Ref<widgets::UIAtlas>& atlas) {
        const int x = 1 + index % ((kColumns - kStride - 2) / 1);
        const int y = 1 + index / (kColumns - kStride - 2) * 2 % (kRows - 2);
        homes.emplace_back(x, y);

        const auto object = New<SceneObject>("monster");
        object->GetTransform()->SetParent(space->GetTransform(), false);
        const auto module = object->AttachComponent<CSModelModule>();
        const auto part = [&](const char* name) {
            auto child = New<SceneObject>(name);
            child->GetTransform()->SetParent(object->GetTransform(), false);
            return child;
        };
        module->Body = part("Body");
        module->Weapon = part("Weapon");
        module->Hair = part("Hair");
        module->Mount = part("Mount");
        module->Effect = part("Effect");

        const auto state = New<AvatarState>();
        const auto model = New<CSModel>();
        model->InitData(object->GetTransform(), EAvatarType::Monster, {}, state);
        model->initAnimationFPS();
        model->InitPart(module);
        const auto controller = New<MonsterController>();
        controller->AvatarType = EAvatarType::Monster;
        controller->InitData(object->GetTransform(), model, state, New<FSMState>(), New<CSPathData>(),
                             New<MonsterModelLoad>());
        controller->ID = index + 1;
        controller->InitStepTime(300);
        controller->isLoad(true);
        controller->ChangePosition(x, y);
        model->setDirection(CSDirection::Down, false);
        model->setAction(CSMotion::Stand, 0);
        for (const Ref<CSOrgan>& organ : *model->Parts) organ->SetAtlas(atlas, CSDirection::Down, 0);
        model->SetShaderName();
        Controller* const self = controller.Get();
        controller->onTowardsTarget = [self](const Ref<CSCell>& cell) {
            self->touchhCoord = cell;
            self->MoveInit();
        };
        controller->onMoving = [self](bool moving) {
            if (!moving) self->SetAction(CSMotion::Stand, 0);
        };
        ControllerManager::AddController(index + 1, controller);
    }

    Ref<SceneObject> space;
    std::vector<std::pair<int, int>> homes;
    Ref<move::ObjectMoveResponse> message;
    int frame = 0;
};

/// The host's work of a whole cycle of frames, without drawing them: every iteration does the same, whatever the size
/// of the herd, and a herd ten times as large has ten times as many avatars to move in each frame.
void Walking(benchmark::State& state) {
    Herd herd(static_cast<int>(state.range(0)));
    for (int i = 0; i < kCycle; ++i) herd.WalkingFrame();
    for ([[maybe_unused]] auto iteration : state) {
        for (int i = 0; i < kCycle; ++i) herd.WalkingFrame();
    }
}

/// Standing avatars that only animate.
void Standing(benchmark::State& state) {
    Herd herd(static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; ++i) herd.StandingFrame();
    std::int64_t allocated = 0;
    for ([[maybe_unused]] auto iteration : state) {
        const test::AllocationCounter allocations;
        ControllerManager::Update();
        allocated += allocations.Count();
        herd.world.RunFrame();
    }
    if (allocated > 0) state.SkipWithError("A frame in which nobody changed cell or motion allocated.");
}

BENCHMARK(Walking)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(Standing)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

// Ten times the avatars touch more memory than the caches hold, by a share that moves with what else the machine runs.
const Ratio kHerd("3,000 walking avatars / 300", "Walking/3000", "Walking/300", 15, Ratio::kInstructions);
// The aim for the host's share of a frame, in seconds like the benchmark's own time, for each frame of the cycle. The
// processor time leaves out the waits for a core that the program shares with others.
const Ratio kHerdBudget("300 walking avatars, the host's processor time of a frame / a quarter of a 60 Hz frame",
                        "Walking/300", Ratio::kProcessorTime, Ratio::Budget{kCycle / 60.0 / 4}, 1);

const OneCore kOneCore;

}  // namespace
}  // namespace qv::bench
