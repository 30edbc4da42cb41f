/*
 * Builds the avatars that the tests use, with part atlases painted in memory and bundles that hold
 * only empty templates. MakeAvatarObject makes the scene objects, SetUpAvatar joins model, state
 * and controller around them and registers the result, and TearDownAvatar undoes that. Each load
 * goes through LoadLooks: when the loader is done, DressBatch paints the loaded objects and the
 * model then takes its atlases from them. The callbacks keep plain pointers to the Avatar, so it
 * has to stay at one address for as long as its model and loads can call back.
 */
#include "avatar_kit.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include "avatar/control/controller_kinds.h"
#include "avatar/control/controller_manager.h"
#include "avatar/load/model_load_base.h"
#include "avatar/model/cs_action.h"
#include "avatar/model/cs_model.h"
#include "avatar/state/avatar_state.h"
#include "avatar/state/fsm_state.h"
#include "core/cs_misc.h"
#include "engine/image/image.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/world/engine_object.h"
#include "engine/world/scene_object.h"
#include "engine/world/transform.h"
#include "game/cs_game_manager.h"
#include "resources/cs_resoure_asset.h"
#include "resources/update/versions.h"
#include "scene/paths/cs_path_data.h"
#include "scene/sprite/cs_share_material.h"
#include "support/bundle_writer.h"
#include "widgets/ui_atlas.h"

namespace qv::test {

engine::Image DigitGlyphs() {
    static constexpr const char* kPatterns[3][5] = {
        {".#.", "##.", ".#.", ".#.", "###"}, {"##.", "..#", ".#.", "#..", "###"}, {"##.", "..#", ".#.", "..#", "##."}};
    engine::Image image(24, 12);
    for (int digit = 0; digit < 3; ++digit) {
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 6; ++x) {
                // Each pattern cell covers 2 × 2 pixels. Rows y 0 and 1 read the last string, the
                // foot of the digit, and rows 8 and 9 read the first.
                if (kPatterns[digit][4 - y / 2][x / 2] == '#')
                    image.At(8 * digit + 1 + x, 1 + y) = {255, 255, 255, 255};
            }
        }
    }
    return image;
}

// The frames lie side by side in one texture, so frame 2 of a look 16 wide starts at x 32. Colours
// repeat when there are fewer than frames, and the list must not be empty because its size is the
// divisor.
Ref<widgets::UIAtlas> Dress(engine::SceneObject& object, const PartLook& look) {
    engine::Image pixels(look.width * look.frames, look.height);
    for (int frame = 0; frame < look.frames; ++frame) {
        const engine::Color32 colour = look.colours[static_cast<std::size_t>(frame) % look.colours.size()];
        for (int y = 0; y < look.height; ++y) {
            for (int x = 0; x < look.width; ++x) pixels.At(frame * look.width + x, y) = colour;
        }
    }
    // A new material that borrows only the shader, so setting the texture does not touch the
    // shared material or another part's look.
    const auto material = New<engine::Material>(CSShareMaterial::Instance()->FindMaterial(0)->GetShader());
    material->MainTexture(New<engine::Texture2D>(std::move(pixels), look.name));
    Ref<widgets::UIAtlas> atlas = object.FindOrAttachComponent<widgets::UIAtlas>();
    atlas->SpriteMaterial(material);
    for (int frame = 0; frame < look.frames; ++frame) {
        atlas->Records()->Add(New<widgets::SpriteRecord>(fmt::format("{}_{}", look.name, frame), frame * look.width, 0,
                                                         look.width, look.height));
    }
    return atlas;
}

// The bundle's path has to match the name built from model and motion: model 100 with motion 2 in
// "Model/Player/" becomes "Model/Player/10002". The entries are "0.template" to "7.template".
void WriteModelBundle(std::string_view folder, int model, int motion) {
    std::vector<BundleEntry> entries;
    entries.reserve(8);
    for (int direction = 0; direction < 8; ++direction)
        entries.push_back({fmt::format("{}.template", direction), "{}"});
    WriteBundle(Versions::GetDownloadDataPath(fmt::format("{}{}", folder, CSMisc::GetCombineModel(model, motion))),
                entries);
}

// Has to run before SetUpAvatar, which reads both the object and the module made here.
void MakeAvatarObject(Avatar& avatar, std::string_view name, const Ref<engine::Transform>& parent) {
    avatar.object = New<engine::SceneObject>(name);
    avatar.object->GetTransform()->SetParent(parent, false);
    avatar.module = avatar.object->AttachComponent<CSModelModule>();
    const auto part = [&](std::string_view partName) {
        auto child = New<engine::SceneObject>(partName);
        child->GetTransform()->SetParent(avatar.object->GetTransform(), false);
        return child;
    };
    avatar.module->Body = part("Body");
    avatar.module->Weapon = part("Weapon");
    avatar.module->Hair = part("Hair");
}

void AddGhostTemplate() {
    const auto ghost = New<engine::SceneObject>("avatarghost");
    const auto root = New<engine::SceneObject>("root");
    root->GetTransform()->SetParent(ghost->GetTransform(), false);
    for (const char* part : {"B", "W"})
        New<engine::SceneObject>(part)->GetTransform()->SetParent(root->GetTransform(), false);
    CSGameManager::Instance()->AddDicData("avatarghost", ghost);
    ghost->SetActive(false);
}

// Slots with no loaded asset or no look for the motion are passed over. An object that already has
// an atlas keeps it, so a later batch that gets the same object does not add its sprites twice.
void DressBatch(Avatar& avatar) {
    // This is the model's motion when the batch ends, since the loader's callback is what calls
    // this.
    const int motion = avatar.model->Action()->Motion();
    for (const int slot : {ModelStructure::Body, ModelStructure::Weapon, ModelStructure::Hair}) {
        const Ref<CSResoureAsset> asset = avatar.loader->GetAsset(slot);
        const Ref<engine::SceneObject> object = asset ? asset->Get<engine::SceneObject>() : nullptr;
        const auto look = avatar.looks.find({slot, motion});
        if (object && look != avatar.looks.end() && !object->FindComponent<widgets::UIAtlas>()) {
            Dress(*object, look->second);
        }
    }
}

void LoadLooks(Avatar& avatar) {
    ++avatar.batches;
    const Ref<ModelLoadBase> loader = avatar.loader;
    // The scripts' closures hold what they need weakly, or the avatar would hold itself.
    Avatar* const self = &avatar;
    loader->UpdateModel(avatar.model->Action(), avatar.bodyID, avatar.weaponID, 0,
                        [self](const Ref<ModelLoadBase>& finished) {
                            // The objects need their atlases before the model is handed the
                            // finished loader.
                            DressBatch(*self);
                            self->model->setModelAtlas(finished);
                        });
}

// The caller must already have set the controller with its AvatarType, the loader, the object and
// the module; the other members are created here.
void SetUpAvatar(Avatar& avatar, std::int64_t id, int x, int y, int stepMilliseconds, int direction) {
    Avatar* const self = &avatar;
    const int kind = avatar.controller->AvatarType;
    avatar.state = New<AvatarState>();
    avatar.fsm = New<FSMState>();
    avatar.model = New<CSModel>();
    avatar.model->InitData(
        avatar.object->GetTransform(), kind, [self](bool) { LoadLooks(*self); }, avatar.state);
    avatar.model->initAnimationFPS();
    avatar.model->InitPart(avatar.module);
    avatar.controller->InitData(avatar.object->GetTransform(), avatar.model, avatar.state, avatar.fsm,
                                New<CSPathData>(), avatar.loader);
    avatar.controller->ID = id;
    avatar.controller->InitStepTime(stepMilliseconds);
    avatar.controller->isLoad(true);
    avatar.controller->ChangePosition(x, y);
    avatar.model->setDirection(direction, false);
    avatar.model->setAction(CSMotion::Stand, 0);
    // LoadLooks passes the model's action to the loader, so the first batch waits until direction
    // and motion are set.
    LoadLooks(avatar);
    // A plain pointer, because the controller stores these closures and a Ref inside them would
    // keep it alive.
    Controller* const controller = avatar.controller.Get();
    avatar.controller->onTowardsTarget = [controller](const Ref<CSCell>& cell) {
        controller->touchhCoord = cell;
        controller->MoveInit();
    };
    avatar.controller->onMoving = [controller](bool moving) {
        if (!moving) controller->SetAction(CSMotion::Stand, 0);
    };
    // Registration comes last, so the manager only gets a controller whose model, position and
    // callbacks are in place.
    ControllerManager::AddController(id, avatar.controller);
}

// Unregistering comes first, while the controller still has its ID and before anything it works
// with is released; the scene object goes last.
void TearDownAvatar(Avatar& avatar) {
    ControllerManager::RemoveController(avatar.controller->ID);
    avatar.controller->OnDestroy();
    avatar.model->Release();
    avatar.loader->Destroy();
    avatar.fsm->Release();
    engine::Destroy(avatar.object);
}

Footprint Footprint::Now() {
    return {engine::Census::All().size(), mallinfo2().uordblks};
}

// The object count must be equal, so a lower one fails too. Memory gets 2 MiB of slack: from 10
// MiB it must stay below 12.
void Footprint::ExpectNoGrowthSince(const Footprint& first) const {
    EXPECT_EQ(objects, first.objects);
    EXPECT_LT(memory, first.memory + 2 * 1024 * 1024);
}

}  // namespace qv::test
