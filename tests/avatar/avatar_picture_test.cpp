/*
 * Renders small scenes of players and checks single pixels to see which part is in front, what
 * shows through and what is gone. A test calls EnterMap first, because players hang under the map
 * space it creates, then AddPlayer, then AwaitLooks, since the looks arrive through asynchronous
 * batches, and only then Render. The pixel positions come from cell centres, which At turns into
 * image coordinates. ControllerManager::Update has to be called by the tests themselves to move
 * the avatars on.
 */
#include <gmock/gmock.h>

#include "avatar/animation/cs_sprite_animation.h"
#include "avatar/control/controller_kinds.h"
#include "avatar/control/controller_manager.h"
#include "avatar/ghost/ghost_controller.h"
#include "avatar/load/model_load_base.h"
#include "avatar/model/cs_action.h"
#include "avatar/model/cs_model.h"
#include "avatar/model/cs_organ.h"
#include "avatar_kit.h"
#include "engine/render/camera.h"
#include "engine/world/transform.h"
#include "game/cs_game_manager.h"
#include "network/schema/move.proto.h"
#include "resources/cs_resource_manager.h"
#include "resources/update/versions.h"
#include "scene/grid/cs_cell.h"
#include "scene/map/cs_terrain_data.h"
#include "support/cell_maps.h"
#include "support/render_fixture.h"
#include "widgets/ui_atlas.h"

namespace qv::test {
namespace {

using engine::Color32;

constexpr Color32 kBackground{0, 0, 0, 255};
// Each part is one flat colour in all its frames, so a single pixel names the part on top whatever
// frame is showing.
constexpr Color32 kBodyRed{200, 40, 40, 255};
constexpr Color32 kBodyGreen{40, 200, 40, 255};
constexpr Color32 kWeaponBlue{40, 40, 220, 255};
// Eight players on every second column take columns 1 to 15, which leaves one free at each side.
constexpr int kColumns = 17;
constexpr int kRows = 4;
/// Where the weapon's object sits from the body's: it overlaps the body's right half and sticks out past it.
constexpr float kWeaponOffset = 14;

/// Players on a map of 17 × 4 cells, under a camera that shows it whole, one pixel a unit.
class AvatarPicture : public RenderFixture {
protected:
    AvatarPicture() : RenderFixture({kColumns * 48, kRows * 32}) {
        Versions::InitializeOnLoad();
        const auto state = MakeObject("GameState");
        state->KeepAcrossScenes();
        state->AttachComponent<CSGameManager>();
        resources = CSResourceManager::Instance();
        MakePixelCamera();
        // Only opened here and loaded in EnterMap, so a test can still change cells in between.
        map = OpenMap(kColumns, kRows);
    }

    void TearDown() override {
        // The manager's register is static and the tests leave their players in it, so it is
        // emptied before the scene goes.
        ControllerManager::Clear();
        RenderFixture::TearDown();
    }

    /// Loads the map and puts its space so far back that avatars' depths fall in the camera's range.
    void EnterMap() {
        LoadMap(map);
        space = MakeObject("map space");
        // The map is padded upwards to whole blocks: its bottom rows are those on screen.
        mapBottom = static_cast<float>(kRows * 32 - CSTerrainData::repairMapHeight);
        // If the map were padded to a height of 512, mapBottom would be 128 - 512 = -384, and the
        // top row's centre at 496 would land on image row 112. The 30000 cancels the -30000 that
        // CSMisc::GetDepth adds to its depths.
        space->GetTransform()->LocalPosition({0, mapBottom, 30000});
        CSCell::mapSpace = space->GetTransform();
    }

    /// A player of that body colour, with a blue weapon, standing on (x, y).
    Avatar& AddPlayer(int x, int y, int direction, int body, Color32 colour) {
        // Held by pointer because SetUpAvatar's callbacks keep the player's address: the vector
        // may move its elements as it grows, but the Avatar stays put, and so do references
        // returned earlier.
        Avatar& player = *players.emplace_back(std::make_unique<Avatar>());
        player.controller = New<PlayerController>();
        player.controller->AvatarType = EAvatarType::Player;
        player.loader = New<PlayerModelLoad>();
        player.bodyID = body;
        player.weaponID = 700;
        // Looks are found by slot and motion, so each motion a test uses needs its own entry, here
        // standing with 4 frames and running with 6.
        player.looks[{ModelStructure::Body, CSMotion::Stand}] = {"body", {colour}, 4, 24, 40};
        player.looks[{ModelStructure::Body, CSMotion::Run}] = {"body", {colour}, 6, 24, 40};
        player.looks[{ModelStructure::Weapon, CSMotion::Stand}] = {"weapon", {kWeaponBlue}, 4, 12, 40};
        player.looks[{ModelStructure::Weapon, CSMotion::Run}] = {"weapon", {kWeaponBlue}, 6, 12, 40};
        // The bundles must exist before SetUpAvatar, which starts the first load. Players with the
        // same body or weapon write the same bundles again.
        for (const int motion : {CSMotion::Stand, CSMotion::Run}) {
            WriteModelBundle("Model/Player/", body, motion);
            WriteModelBundle("Model/Weapon/", player.weaponID, motion);
        }
        MakeAvatarObject(player, "player", space->GetTransform());
        // About the cell's centre the body covers -12 to 12 and the weapon 8 to 20. So +10 is
        // where both compete, +17 is weapon alone and -8 is body alone; the tests probe these
        // points.
        player.module->Weapon->GetTransform()->LocalPosition({kWeaponOffset, 0, 0});
        // The player is already in the list, so IDs start at 1.
        SetUpAvatar(player, static_cast<std::int64_t>(players.size()), x, y, 300, direction);
        return player;
    }

    /// Runs frames until every player shows its parts.
    void AwaitLooks() {
        const auto dressed = [](const Ref<CSOrgan>& part) {
            return part && part->Animation && part->Animation->Sprite->getAtlas();
        };
        // The controllers are updated on every try. A failed ASSERT leaves only this helper, so
        // the test itself would go on.
        ASSERT_TRUE(RunUntil([&] {
            ControllerManager::Update();
            for (const auto& player : players) {
                // With a weaponID of 0 there is no weapon to wait for.
                if (!dressed(player->model->Body) || (player->weaponID > 0 && !dressed(player->model->Weapon))) {
                    return false;
                }
            }
            return true;
        }));
        RunFrames(2);
    }

    /// The pixel at a point of the map.
    Color32 At(const engine::Image& image, float x, float y) const {
        return image.At(static_cast<int>(x), static_cast<int>(y + mapBottom));
    }

    Ref<CSResourceManager> resources;
    MapPicture map;
    Ref<engine::SceneObject> space;
    float mapBottom = 0;
    std::vector<std::unique_ptr<Avatar>> players;
};

TEST_F(AvatarPicture, APlayerHoldsItsWeaponBeforeOrBehindItsBodyByItsDirection) {
    EnterMap();
    for (int direction = 0; direction < 8; ++direction) AddPlayer(1 + 2 * direction, 1, direction, 100, kBodyRed);
    AwaitLooks();
    const engine::Image image = Render();
    SavePng(image, "avatar_directions");

    for (int direction = 0; direction < 8; ++direction) {
        // These are the directions for which CSDepthUtil gives a standing weapon -1, nearer than
        // the body. Direction 0 gets 1, so the pixel at +10 is red there.
        const engine::Vector2 centre = CSCell::CentreOf(1 + 2 * direction, 1);
        // The weapon covers the body's right edge: blue there in front, red behind.
        const bool inFront = direction >= 1 && direction <= 4;
        EXPECT_THAT(At(image, centre.x + 10, centre.y), IsColor(inFront ? kWeaponBlue : kBodyRed)) << direction;
        EXPECT_THAT(At(image, centre.x + 17, centre.y), IsColor(kWeaponBlue)) << direction;
        EXPECT_THAT(At(image, centre.x - 8, centre.y), IsColor(kBodyRed)) << direction;
    }
}

TEST_F(AvatarPicture, TheLowerAvatarCoversTheUpperAndARemovedWeaponLeavesNoPixels) {
    EnterMap();
    Avatar& upper = AddPlayer(4, 1, CSDirection::Left, 100, kBodyRed);
    AddPlayer(4, 2, CSDirection::Left, 101, kBodyGreen);
    AwaitLooks();
    engine::Image image = Render();
    SavePng(image, "avatar_overlap");
    // Measured from this centre, the upper body spans -20 to 20 and the lower one, a row further
    // down, -52 to -12. They share -20 to -12, so -18 is green while -10 is still red.
    const engine::Vector2 top = CSCell::CentreOf(4, 1);
    // The bodies are 40 high on cells 32 high: the lower one's top covers the upper one's bottom.
    EXPECT_THAT(At(image, top.x - 8, top.y - 18), IsColor(kBodyGreen));
    EXPECT_THAT(At(image, top.x - 8, top.y - 10), IsColor(kBodyRed));
    EXPECT_THAT(At(image, top.x + 17, top.y + 8), IsColor(kWeaponBlue));

    upper.weaponID = 0;
    // Neither motion nor direction changes here, so no batch would start by itself.
    LoadLooks(upper);
    RunFrames();
    ControllerManager::Update();
    image = Render();
    SavePng(image, "avatar_weapon_removed");
    EXPECT_THAT(At(image, top.x + 17, top.y + 8), IsColor(kBackground));
    EXPECT_THAT(At(image, top.x + 10, top.y + 8), IsColor(kBodyRed));
}

TEST_F(AvatarPicture, AnAvatarOnATranslucentCellLetsTheGroundThrough) {
    // Row first, then column: this is cell (3, 1), and it must be set before EnterMap loads the
    // map.
    map[1][3] = 'L';
    EnterMap();
    AddPlayer(3, 1, CSDirection::Left, 100, kBodyRed);
    AddPlayer(6, 1, CSDirection::Left, 100, kBodyRed);
    AwaitLooks();
    const engine::Image image = Render();
    SavePng(image, "avatar_translucent");
    const engine::Vector2 clear = CSCell::CentreOf(3, 1);
    const engine::Vector2 solid = CSCell::CentreOf(6, 1);
    // The player on the plain cell is the control: same body, full colour.
    EXPECT_THAT(At(image, solid.x - 8, solid.y), IsColor(kBodyRed));
    // 0.45 of the body over black.
    EXPECT_THAT(At(image, clear.x - 8, clear.y), IsColor({90, 18, 18, 255}, 4));
}

TEST_F(AvatarPicture, AWalkingPlayerLeavesAFadingTrailWhereItWas) {
    EnterMap();
    // The template is in place before the trail is created and run.
    AddGhostTemplate();

    Avatar& player = AddPlayer(2, 2, CSDirection::Right, 100, kBodyRed);
    AwaitLooks();
    const auto trail = New<GhostController>(player.controller, player.object->GetTransform(), 3);
    player.controller->ghostController = trail;
    trail->ResetGhost(0.12f);
    trail->Run();
    // The move arrives as a response for the player's ID, the same ID SetUpAvatar registered, and
    // leads along row 2 to column 11.
    auto move = New<move::ObjectMoveResponse>();
    move->id(player.controller->ID);
    move->newX(11);
    move->newY(2);
    ControllerManager::ObjectMoveResponse(move);
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames();
        ControllerManager::Update();
    }
    const engine::Image image = Render();
    SavePng(image, "avatar_trail");

    // Taken from the object, since the player need not have reached column 11 after 60 frames; y
    // stays that of row 2.
    const float x = player.object->GetTransform()->LocalPosition().x;
    const float y = CSCell::CentreOf(2, 2).y;
    EXPECT_THAT(At(image, x - 8, y), IsColor(kBodyRed));
    // The copies stand behind it, translucent: some red, less than the body's.
    int copies = 0;
    // Sampling starts 30 behind the centre, clear of the body's edge at 12, and goes back in steps
    // of 4 to just past the starting cell. The count is of sampled pixels, not of ghosts. The
    // limits shut out the black ground with red 0 and the solid body with red 200.
    for (float behind = x - 30; behind > CSCell::CentreOf(2, 2).x - 20; behind -= 4) {
        const Color32 pixel = At(image, behind, y);
        if (pixel.r > 20 && pixel.r < 190) ++copies;
    }
    EXPECT_GT(copies, 3);
    // The controller lets go of the trail before it is destroyed, so it cannot reach it
    // afterwards.
    player.controller->ghostController = nullptr;
    trail->Destroy();
}

}  // namespace
}  // namespace qv::test
