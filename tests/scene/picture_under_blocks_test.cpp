#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/render/mesh_renderer.h"
#include "map_view.h"
#include "scene/grid/cs_mesh.h"
#include "scene/root/cs_pre_loading_base.h"
#include "scene/terrain/cs_terrain.h"
#include "scene/terrain/scene_chunk_util.h"
#include "scene/terrain/scene_core.h"
#include "scene/view/cs_scale_map_manager.h"

namespace qv::test {
namespace {

constexpr engine::Color32 kPicture{255, 255, 255};

int Differences(const engine::Image& a, const engine::Image& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
    int count = 0;
    for (std::size_t i = 0; i < a.Pixels().size(); ++i) count += a.Pixels()[i] == b.Pixels()[i] ? 0 : 1;
    return count;
}

class PictureUnderBlocks : public MapView {
protected:
    Ref<engine::MeshRenderer> Picture() { return CSScaleMapManager::Instance()->PictureRenderer(); }

    /// Moves the view there without a step of the player, as a camera that glides does.
    static void Glide(engine::Vector2 centre) {
        CSPreLoadingBase::Sington->Camera()->GetTransform()->Parent()->LocalPosition({centre, 0});
    }

    /// Moves the view there and streams the blocks round it, as a script's teleport does.
    static void Jump(engine::Vector2 centre) {
        Glide(centre);
        CSTerrain::Instance()->refreshDisplayMeshCoord(CSMesh::Instance()->dichotomyFind(centre.x, centre.y));
    }
};

// Leaving the picture undrawn changes no pixel: it is only left out where the blocks hide it wholly.
TEST_F(PictureUnderBlocks, ThePictureIsLeftOutOnlyWhereTheBlocksHideIt) {
    // 6 × 6 blocks; the view, 1136 × 640 pixels round the centre, lies on the columns 1 to 4 and the rows 1 to 4.
    const engine::Vector2 centre{1536, 768};
    struct Case {
        const char* name;
        int blockWidth = 512;
        std::uint8_t blockAlpha = 255;
        float tint = 1;
        int missingBlock = 0;
        bool hidden = false;
    };
    const Case cases[] = {
        {.name = "opaque blocks", .hidden = true},
        {.name = "a block missing outside the view", .missingBlock = 1, .hidden = true},
        {.name = "a block missing in the view", .missingBlock = 22},
        {.name = "pictures that let the ground through", .blockAlpha = 160},
        {.name = "blocks tinted to let the ground through", .tint = 0.5f},
        {.name = "pictures narrower than a block", .blockWidth = 500},
    };
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneChunkUtil::RefreshColor({1, 1, 1, c.tint});
        const TestMap map{.id = id,
                          .name = fmt::format("cover{}", id),
                          .width = 3072,
                          .height = 1536,
                          .blockWidth = c.blockWidth,
                          .blockAlpha = c.blockAlpha,
                          .missingBlock = c.missingBlock};
        ++id;
        const engine::Image seen = Show(map, centre);
        const Ref<engine::MeshRenderer> picture = Picture();
        ASSERT_TRUE(picture);
        EXPECT_EQ(!picture->Enabled(), c.hidden);
        if (c.hidden) {
            EXPECT_THAT(At(seen, centre, 1700, 700), IsColor(BlockColor(22)));
        }

        // The same frame with the picture drawn under the blocks, as it always was.
        picture->Enabled(true);
        const engine::Image under = Render();
        ASSERT_TRUE(picture->Enabled());
        EXPECT_EQ(Differences(seen, under), 0);
    }
    SceneChunkUtil::RefreshColor(engine::Color::White());
}

TEST_F(PictureUnderBlocks, ThePictureIsDrawnAgainAsSoonAsTheViewNeedsABlockThatIsNotDrawn) {
    // 20 × 10 blocks. The picture lies half a block right of the grid and reaches 256 pixels beyond its right edge.
    const TestMap map{.id = 20, .name = "plains", .width = 10240, .height = 2560};
    Show(map, {1500, 1200});
    const Ref<engine::MeshRenderer> picture = Picture();
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->Enabled());

    // A jump beyond the window of blocks: the blocks under the view are dropped, and none of the new ones is there
    // in the next frame.
    const engine::Vector2 far{8500, 1200};
    Jump(far);
    EXPECT_TRUE(picture->Enabled());
    const engine::Image jumped = Render();
    SavePng(jumped, "picture_after_a_jump");
    EXPECT_THAT(At(jumped, far, 8600, 1100), IsColor(kPicture));
    RunFor(0.5);
    EXPECT_FALSE(picture->Enabled());

    // Gliding to the right edge of the map, among blocks that are drawn, until the view reaches past the grid where
    // the picture still lies; and back.
    const engine::Vector2 edge{9800, 1200};
    Glide(edge);
    const engine::Image atTheEdge = Render();
    SavePng(atTheEdge, "picture_beyond_the_blocks");
    EXPECT_THAT(At(atTheEdge, edge, 10300, 1200), IsColor(kPicture));
    EXPECT_TRUE(picture->Enabled());
    Glide(far);
    RunFrames();
    EXPECT_FALSE(picture->Enabled());

    // While the streamer is off no block is drawn.
    SceneCore::Singleton->Enabled(false);
    EXPECT_TRUE(picture->Enabled());
    EXPECT_THAT(At(Render(), far, 8600, 1100), IsColor(kPicture));
    SceneCore::Singleton->Enabled(true);
    RunFrames();
    EXPECT_FALSE(picture->Enabled());

    // Another map.
    const TestMap next{.id = 21, .name = "dunes", .width = 10240, .height = 2560};
    maps.Write(next);
    maps.Enter(next);
    EXPECT_TRUE(picture->Enabled());
    Show(next, far);
    EXPECT_FALSE(picture->Enabled());
}

}  // namespace
}  // namespace qv::test
