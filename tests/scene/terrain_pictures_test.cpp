#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "map_view.h"
#include "platform/cs_constant_main.h"
#include "scene/grid/cs_mesh.h"
#include "scene/root/cs_pre_loading_base.h"
#include "scene/terrain/cs_terrain.h"
#include "scene/view/camera_control.h"
#include "scene/view/cs_scale_map_manager.h"
#include "support/render_fixture.h"

namespace qv::test {
namespace {

using engine::Color32;

using TerrainPictures = MapView;

TEST_F(TerrainPictures, BlocksLieInTheirPlacesWithoutSeams) {
    const TestMap map{.id = 1, .name = "meadow", .width = 1536, .height = 512};
    const engine::Vector2 centre{768, 256};
    const engine::Image frame = Show(map, centre);
    SavePng(frame, "terrain_blocks");

    // Block n lies at column (n − 1) % 3, row (n − 1) / 3, counted from the top left; its top is at 512 − 256 × row.
    for (int n = 1; n <= 6; ++n) {
        const float left = static_cast<float>((n - 1) % 3) * 512;
        const int row = (n - 1) / 3;
        const float top = 512 - static_cast<float>(row) * 256;
        for (const auto& [x, y] :
             {std::pair{left + 400, top - 200}, {left + 300, top - 250}, {left + 500, top - 130}}) {
            if (x < 220 || x > 1316) continue;  // Outside the view.
            EXPECT_THAT(At(frame, centre, x, y), IsColor(BlockColor(n))) << "block " << n << " at " << x << ", " << y;
        }
    }
    // Right next to the seams on both sides.
    for (const float y : {60.0f, 200.0f, 300.0f, 450.0f}) {
        EXPECT_THAT(At(frame, centre, 511, y), IsColor(BlockColor(y > 256 ? 1 : 4)));
        EXPECT_THAT(At(frame, centre, 513, y), IsColor(BlockColor(y > 256 ? 2 : 5)));
        EXPECT_THAT(At(frame, centre, 1023, y), IsColor(BlockColor(y > 256 ? 2 : 5)));
        EXPECT_THAT(At(frame, centre, 1025, y), IsColor(BlockColor(y > 256 ? 3 : 6)));
    }
    for (const float x : {300.0f, 700.0f, 1200.0f}) {
        const int column = static_cast<int>(x) / 512;
        EXPECT_THAT(At(frame, centre, x, 257), IsColor(BlockColor(1 + column)));
        EXPECT_THAT(At(frame, centre, x, 255), IsColor(BlockColor(4 + column)));
    }
    // Beyond the map's top edge there is nothing.
    EXPECT_THAT(At(frame, centre, 700, 560), IsColor({0, 0, 0}));
}

TEST_F(TerrainPictures, TheWholeMapPictureShowsWhereABlockIsMissing) {
    const TestMap map{.id = 2, .name = "marsh", .width = 1536, .height = 512, .missingBlock = 5};
    const engine::Vector2 centre{768, 256};
    const engine::Image frame = Show(map, centre);
    SavePng(frame, "terrain_missing_block");

    EXPECT_THAT(At(frame, centre, 700, 100), IsColor({255, 255, 255}));
    EXPECT_THAT(At(frame, centre, 400, 100), IsColor(BlockColor(4)));
    EXPECT_THAT(At(frame, centre, 700, 400), IsColor(BlockColor(2)));
}

TEST_F(TerrainPictures, TheCameraIsHeldAtEachCorner) {
    const TestMap map{.id = 3, .name = "fields", .width = 3072, .height = 1536};
    maps.Write(map);
    maps.Enter(map);
    const Ref<engine::Camera> camera = CSPreLoadingBase::Sington->Camera();
    camera->Owner()->AttachComponent<CameraControl>();
    const Ref<engine::Transform> follow = camera->GetTransform()->Parent();

    // What start-up's screen adaptation gives on a screen of the design's 1136 × 640: the clamp allows for 11 cells on
    // each side of the view's centre, across and down.
    CSConstantMain::PadVisionCountX = CSConstantMain::PadVisionCountY = 11;

    // In pixels of the map: the view is held that far in, and lifted by 62 pixels at the top and bottom. The cell
    // centres run from (24, 16) to (3048, 1520).
    constexpr float kHalfWidth = 11 * 48;
    constexpr float kHalfHeight = 11 * 32;
    constexpr float kLift = 62;
    const float left = 24 + kHalfWidth;
    const float right = 3048 - 48 - kHalfWidth;
    const float bottom = 16 + kHalfHeight + kLift;
    const float top = 1520 - 32 - kHalfHeight + kLift;

    struct Corner {
        const char* name;
        /// The player's place, near the corner.
        engine::Vector2 player;
        engine::Vector2 held;
    };
    const Corner corners[] = {{"top_left", {100, 1500}, {left, top}},
                              {"top_right", {3000, 1500}, {right, top}},
                              {"bottom_left", {100, 40}, {left, bottom}},
                              {"bottom_right", {3000, 40}, {right, bottom}}};
    engine::Image sheet(568 * 2, 320 * 2);
    for (std::size_t i = 0; i < std::size(corners); ++i) {
        const Corner& corner = corners[i];
        // The view follows the player, and the player's step streams the blocks around what the camera shows.
        follow->LocalPosition({corner.player, 0});
        RunFrames();
        CSTerrain::Instance()->refreshDisplayMeshCoord(
            CSMesh::Instance()->dichotomyFind(corner.player.x, corner.player.y));
        RunFor(0.5);
        const engine::Image frame = Render();
        sheet.Paste(static_cast<int>(i % 2) * 568, static_cast<int>(1 - i / 2) * 320, frame);

        const engine::Vector3 seen = camera->GetTransform()->Position() * 320.0f;
        EXPECT_NEAR(seen.x, corner.held.x, 1) << corner.name;
        EXPECT_NEAR(seen.y, corner.held.y, 1) << corner.name;
        // The corner's block is drawn near the edges of the view, and at the top nothing beyond the map shows: the view
        // stops short of the top edge. Of the left edge, 16 pixels beyond the map are in view.
        const engine::Vector2 nearCorner{corner.held.x < 1000 ? 10.0f : 3030.0f,
                                         corner.held.y < 1000 ? 120.0f : 1510.0f};
        const int n = (nearCorner.x < 1000 ? 1 : 6) + (nearCorner.y < 1000 ? 5 * 6 : 0);
        EXPECT_THAT(At(frame, engine::Vector2(seen), nearCorner.x, nearCorner.y), IsColor(BlockColor(n)))
            << corner.name;
        if (corner.held.y > 1000) {
            EXPECT_THAT(At(frame, engine::Vector2(seen), nearCorner.x, seen.y + 318), IsColor(BlockColor(n)))
                << corner.name << ": the top of the screen";
        }
    }
    SavePng(sheet, "camera_corners");
    // The bounds that the scripts read are those the view was held by: the half view, and the cells' range less one.
    const Ref<CameraControl> control = camera->Owner()->FindComponent<CameraControl>();
    EXPECT_NEAR(control->HalfScreenHor() * 320, kHalfWidth, 0.01);
    EXPECT_NEAR(control->HalfScreenVer() * 320, kHalfHeight, 0.01);
    EXPECT_NEAR(control->XRange().x * 320, left - kHalfWidth, 0.01);
    EXPECT_NEAR(control->XRange().y * 320, right + kHalfWidth, 0.01);
    EXPECT_NEAR(control->YRange().x * 320, bottom - kLift - kHalfHeight, 0.01);
    EXPECT_NEAR(control->YRange().y * 320, top - kLift + kHalfHeight, 0.01);

    // Well inside the map the camera rests at its parent's centre.
    follow->LocalPosition({1500, 800, 0});
    RunFrames();
    EXPECT_EQ(camera->GetTransform()->LocalPosition(), engine::Vector3(0));

    // On an old-style map the clamp is off.
    CameraControl::isOpnen = false;
    follow->LocalPosition({0, 0, 0});
    RunFrames();
    EXPECT_EQ(camera->GetTransform()->LocalPosition(), engine::Vector3(0));
}

}  // namespace
}  // namespace qv::test
