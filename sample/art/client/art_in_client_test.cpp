// Draws pictures that make_art.py wrote through the client: a player's frame, placed by its atlas record as an
// avatar part places it, and a terrain block. The tool's output folder comes in QV_SAMPLE_ART.

#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "avatar/cs_sprite.h"
#include "base/file.h"
#include "base/json.h"
#include "engine/assets/asset_store.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/world/scene_object.h"
#include "support/render_fixture.h"
#include "widgets/ui_atlas.h"

namespace qv::test {
namespace {

constexpr engine::Color32 kBackground{0, 0, 0, 255};

std::string ArtFolder(std::string_view bundle) {
    const char* art = std::getenv("QV_SAMPLE_ART");
    return fmt::format("{}/{}", art ? art : "", bundle);
}

/// A bundle of the tool's output, read as the client reads an opened bundle: its entries by name.
Ref<engine::AssetStore> OpenBundle(const std::string& bundle, std::vector<std::string> entries) {
    const std::string folder = ArtFolder(bundle);
    return New<engine::AssetStore>(bundle, entries, [folder, entries](int index) {
        const std::string bytes = ReadFile(fmt::format("{}/{}", folder, entries[index]));
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    });
}

class ArtInClient : public RenderFixture {
protected:
    ArtInClient() : RenderFixture({160, 200}) { MakePixelCamera(); }

    /// The drawn pixels' bounding box: left, bottom, right, top, in pixels from the bottom left.
    static glm::ivec4 DrawnBox(const engine::Image& image) {
        glm::ivec4 box{image.Width(), image.Height(), -1, -1};
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                if (image.At(x, y) == kBackground) continue;
                box = {std::min(box.x, x), std::min(box.y, y), std::max(box.z, x), std::max(box.w, y)};
            }
        }
        return box;
    }
};

TEST_F(ArtInClient, APlayersBodyFrameStandsOnItsObjectCentredAcross) {
    std::vector<std::string> entries{"10102.png"};
    const auto bundle = OpenBundle("Model/Player/10102", entries);
    const auto texture = As<engine::Texture2D>(bundle->Load("10102", TypeOf<engine::Texture2D>()));
    ASSERT_TRUE(texture);

    // The atlas as the template describes it. The template reader cannot set a list of records yet, so the test
    // makes them from the template's JSON.
    const Ref<Json> component =
        Json::Parse(ReadFile(ArtFolder("Model/Player/10102/4.template")))->Item("components")->Item(0);
    const auto material =
        New<engine::Material>(engine::Shader::Find(component->Item("SpriteMaterial")->Item("shader")->AsString()));
    material->MainTexture(texture);
    const auto atlas = MakeComponent<widgets::UIAtlas>();
    atlas->SpriteMaterial(material);
    for (const Ref<Json>& entry : component->Item("Records")->Items()) {
        const auto record = New<widgets::SpriteRecord>(entry->Item("name")->AsString(), entry->Item("x")->AsInt(),
                                                       entry->Item("y")->AsInt(), entry->Item("width")->AsInt(),
                                                       entry->Item("height")->AsInt());
        const auto number = [&](const char* name) {
            const Ref<Json> found = entry->Find(name);
            return found ? found->AsInt() : 0;
        };
        record->paddingLeft = number("paddingLeft");
        record->paddingRight = number("paddingRight");
        record->paddingTop = number("paddingTop");
        record->paddingBottom = number("paddingBottom");
        atlas->Records()->Add(record);
    }
    ASSERT_EQ(atlas->Records()->Count(), 6) << "a run has six frames";

    const engine::Vector2 feet{80, 60};
    const auto sprite = MakeObject("UV")->AttachComponent<CSSprite>();
    sprite->GetTransform()->LocalPosition({feet, 0});
    sprite->Atlas(atlas);
    sprite->SpriteName("4_1");
    const engine::Image image = Render();
    SavePng(image, "sample_art_player");

    const glm::ivec4 box = DrawnBox(image);
    ASSERT_GE(box.z, box.x) << "the frame draws";
    EXPECT_NEAR((box.x + box.z) / 2.0, feet.x, 6) << "centred on its object";
    EXPECT_NEAR(box.y, feet.y, 6) << "its feet on the object";
    EXPECT_GT(box.w - box.y, 50) << "a figure of some height above them";
}

TEST_F(ArtInClient, ATerrainBlockDrawsAsItsPicture) {
    const auto bundle = OpenBundle("Scene/greenvale/greenvale_41", {"greenvale_41.jpg"});
    const auto picture = As<engine::Texture2D>(bundle->Load("greenvale_41", TypeOf<engine::Texture2D>()));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 512);
    EXPECT_EQ(picture->Height(), 256);

    // Its left part, at one pixel a pixel.
    MakeQuad({0, 0, 512, 256}, Plain(engine::Color::White(), picture));
    const engine::Image image = Render();
    const engine::Image pixels = picture->Read();
    for (const auto& [x, y] : {std::pair{10, 10}, std::pair{80, 150}, std::pair{150, 60}}) {
        EXPECT_THAT(image.At(x, y), IsColor(pixels.At(x, y), 3)) << x << ", " << y;
    }
}

}  // namespace
}  // namespace qv::test
