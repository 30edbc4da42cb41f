/*
 * Sets up the world that the atlas tests draw in, and gives them pictures, files and sprites to
 * work with. Pictures go to the download folder under the path of a dynamic icon, and pixels read
 * back from a page are cut out for comparison with their source.
 */
#include "atlas_fixture.h"

#include "base/file.h"
#include "engine/render/texture.h"
#include "game/cs_game_manager.h"
#include "resources/resource_type.h"
#include "resources/update/versions.h"
#include "widgets/dynamic_inter.h"

namespace qv::test {

using namespace engine;

// The camera and the atlas manager come from member initialisers and exist before this body runs;
// the resource manager is fetched once the game manager is attached.
AtlasFixture::AtlasFixture(glm::ivec2 size) : RenderFixture(size) {
    Versions::InitializeOnLoad();
    const auto state = MakeObject("GameState");
    state->KeepAcrossScenes();
    state->AttachComponent<CSGameManager>();
    resources = CSResourceManager::Instance();
    panel = MakeObject("Panel")->AttachComponent<QVPanel>();
}

// The atlases go while the manager still stands. Then the instance and the published pointer are
// both cleared, so that the next test does not meet this one's manager.
void AtlasFixture::TearDown() {
    manager->DestroyAtlases();
    UIDynamicAtlasManager::Instance(nullptr);
    widgets::DynamicInter::IDynamicAtlasManager = nullptr;
    RenderFixture::TearDown();
}

// Channels wrap at 256: with seed 1, pixel (2, 1) is 7, 10, 16. Red repeats after 256 columns and
// green after 256 rows, so larger pictures would hold equal pixels.
Image AtlasFixture::Pattern(int width, int height, int seed) {
    Image picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto channel = [](int value) { return static_cast<std::uint8_t>(value % 256); };
            picture.At(x, y) =
                Color32(channel(x * 3 + seed), channel(y * 3 + seed * 7), channel(x + y + seed * 13), 255);
        }
    }
    return picture;
}

void AtlasFixture::PutPicture(std::string_view name, const Image& picture) {
    PutFile(name, picture.EncodePng());
}

void AtlasFixture::PutFile(std::string_view name, std::string_view content) {
    const std::string path = Versions::GetDownloadDataPath(Versions::GetRelateName(name, ResourceType::UIDynamicIcon));
    File::Create(path).Write(AsBytes(content));
}

Image AtlasFixture::PixelsOf(widgets::UIAtlas& page, const widgets::SpriteRecord& record) {
    const Image whole = page.MainTexture()->Read();
    return Cut(whole, record.x, record.y, record.width, record.height);
}

Image AtlasFixture::Cut(const Image& picture, int x, int y, int width, int height) {
    Image part(width, height);
    // Turns a distance from the top into one from the bottom: in a picture 128 high, y 0 and
    // height 30 give row 98. The rectangle must lie inside the picture.
    const int bottom = picture.Height() - y - height;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) part.At(column, row) = picture.At(x + column, bottom + row);
    }
    return part;
}

Ref<QVSprite> AtlasFixture::Show(const Ref<widgets::UIAtlas>& page, std::string_view name, const Rect& area) {
    const auto object = MakeObject("Sprite");
    object->GetTransform()->SetParent(panel->GetTransform(), false);
    auto sprite = object->AttachComponent<QVSprite>();
    // The pivot is set before the position, so that the position is that of the bottom-left
    // corner.
    sprite->pivot(QVWidget::Pivot::BottomLeft);
    sprite->GetTransform()->LocalPosition({area.x, area.y, 0});
    sprite->SetDimensions(static_cast<int>(area.width), static_cast<int>(area.height));
    sprite->atlas(page);
    sprite->spriteName(name);
    return sprite;
}

void AtlasFixture::Await(const Callback<bool()>& condition) {
    // A failure here does not end the test, so callers still have to check a result before they
    // use it.
    EXPECT_TRUE(RunUntil(condition)) << "the condition never held";
}

}  // namespace qv::test
