// Draws pictures that make_art.py wrote through the client: a player's frame as an avatar part shows it, a piece of
// the interface atlas by its record, and the map's picture. The tool's output folder comes in QV_SAMPLE_ART; the
// sample's published resources, packed from the build's own drawing, are in QV_SAMPLE_PUBLISH.

#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "scene/sprite/cs_sprite.h"
#include "base/file.h"
#include "base/json.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/bundle.h"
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

std::string Published(std::string_view resource) {
    return fmt::format("{}/{}", QV_SAMPLE_PUBLISH, resource);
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

/// The picture of a file of the tool's output, as the client decodes a texture.
Ref<engine::Texture2D> LoadPicture(const std::string& relative) {
    const std::string name = relative.substr(relative.rfind('/') + 1);
    const auto bundle = OpenBundle(relative.substr(0, relative.rfind('/')), {name});
    return As<engine::Texture2D>(bundle->Load(name, TypeOf<engine::Texture2D>()));
}

TEST_F(ArtInClient, APlayersBodyFrameStandsOnItsObjectCentredAcross) {
    const Ref<engine::Texture2D> frame = LoadPicture("Model/Player/1/2/4_1.png");
    ASSERT_TRUE(frame);

    // As an avatar part shows one picture at a time.
    const engine::Vector2 feet{80, 60};
    const auto sprite = MakeObject("UV")->AttachComponent<CSSprite>();
    sprite->GetTransform()->LocalPosition({feet, 0});
    sprite->Picture(frame);
    const engine::Image image = Render();
    SavePng(image, "sample_art_player");

    const glm::ivec4 box = DrawnBox(image);
    ASSERT_GE(box.z, box.x) << "the frame draws";
    EXPECT_NEAR((box.x + box.z) / 2.0, feet.x, 6) << "centred on its object";
    EXPECT_NEAR(box.y, feet.y, 6) << "its feet on the object";
    EXPECT_GT(box.w - box.y, 50) << "a figure of some height above them";
}

TEST_F(ArtInClient, APackedFrameTrimmedToWhatItDrawsShowsItsWholePictureWhereItStood) {
    // The player's body walking, facing down: the packed atlas of direction 4.
    const Ref<engine::Bundle> bundle = engine::Bundle::Open(Published("Model/Player/106"));
    ASSERT_TRUE(bundle);
    const auto atlasObject = bundle->Load<engine::SceneObject>("4");
    const Ref<widgets::UIAtlas> atlas = atlasObject ? atlasObject->FindComponent<widgets::UIAtlas>() : nullptr;
    ASSERT_TRUE(atlas);
    const Ref<widgets::SpriteRecord> record = atlas->FindRecord("4_1");
    ASSERT_TRUE(record);
    // The bundle also holds each frame whole, for what shows one picture at a time.
    const auto whole = bundle->Load<engine::Texture2D>("4_1");
    ASSERT_TRUE(whole);
    EXPECT_LT(record->width * record->height, whole->Width() * whole->Height() / 4) << "most of the frame is empty";

    const engine::Vector2 feet{80, 90};
    const auto packed = MakeObject("packed")->AttachComponent<CSSprite>();
    packed->GetTransform()->LocalPosition({feet, 0});
    packed->Atlas(atlas);
    packed->InitSetSpriteName("4_1");
    const engine::Image trimmed = Render();
    packed->Owner()->SetActive(false);

    const auto picture = MakeObject("picture")->AttachComponent<CSSprite>();
    picture->GetTransform()->LocalPosition({feet, 0});
    picture->Picture(whole);
    const engine::Image expected = Render();

    ASSERT_GT(CountPixels(expected, [](engine::Color32 pixel) { return pixel != kBackground; }), 500);
    int differing = 0;
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            differing += !testing::Value(trimmed.At(x, y), IsColor(expected.At(x, y)));
        }
    }
    EXPECT_EQ(differing, 0) << "the trimmed quad draws the whole frame's pixels, in their places";
}

TEST_F(ArtInClient, AnInterfaceAtlasRecordShowsItsPieceAtItsFullSize) {
    const Ref<engine::Texture2D> sheet = LoadPicture("atlas/ui_common/ui_common.png");
    ASSERT_TRUE(sheet);
    // The template reader cannot set a list of records yet, so the test makes them from the template's JSON.
    const Ref<Json> component =
        Json::Parse(ReadFile(ArtFolder("atlas/ui_common/ui_common.template")))->Item("components")->Item(0);
    const auto material =
        New<engine::Material>(engine::Shader::Find(component->Item("SpriteMaterial")->Item("shader")->AsString()));
    material->MainTexture(sheet);
    const auto atlas = MakeComponent<widgets::UIAtlas>();
    atlas->SpriteMaterial(material);
    for (const Ref<Json>& entry : component->Item("Records")->Items()) {
        const auto number = [&](const char* name) {
            const Ref<Json> found = entry->Find(name);
            return found ? found->AsInt() : 0;
        };
        const auto record = New<widgets::SpriteRecord>(entry->Item("name")->AsString(), number("x"), number("y"),
                                                       number("width"), number("height"));
        record->paddingLeft = number("paddingLeft");
        record->paddingRight = number("paddingRight");
        record->paddingTop = number("paddingTop");
        record->paddingBottom = number("paddingBottom");
        atlas->Records()->Add(record);
    }

    const Ref<engine::Texture2D> piece = LoadPicture("ui/ui_icon_coin.png");
    ASSERT_TRUE(piece);
    const auto sprite = MakeObject("icon")->AttachComponent<CSSprite>();
    sprite->GetTransform()->LocalPosition({80, 100, 0});
    sprite->Atlas(atlas);
    sprite->InitSetSpriteName("ui_icon_coin");  // What it shows once it starts.
    const engine::Image image = Render();

    // The piece's own picture, centred on the object, is what the record draws.
    const engine::Image expected = piece->Read();
    const int left = 80 - piece->Width() / 2;
    const int bottom = 100 - piece->Height() / 2;
    for (const auto& [x, y] : {std::pair{20, 20}, std::pair{14, 26}, std::pair{26, 14}}) {
        EXPECT_THAT(image.At(left + x, bottom + y), IsColor(expected.At(x, y), 3)) << x << ", " << y;
    }
}

TEST_F(ArtInClient, TheMapPictureDrawsAsItIs) {
    const Ref<engine::Texture2D> picture = LoadPicture("ScaleMap/greenvale.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 4608);
    EXPECT_EQ(picture->Height(), 2560);

    // Its bottom left corner, at one pixel a pixel.
    MakeQuad({0, 0, 4608, 2560}, Plain(engine::Color::White(), picture));
    const engine::Image image = Render();
    const engine::Image pixels = picture->Read();
    for (const auto& [x, y] : {std::pair{10, 10}, std::pair{80, 150}, std::pair{150, 60}}) {
        EXPECT_THAT(image.At(x, y), IsColor(pixels.At(x, y), 3)) << x << ", " << y;
    }
}

}  // namespace
}  // namespace qv::test
