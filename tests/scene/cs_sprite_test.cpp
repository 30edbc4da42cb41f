/*
 * Checks the quad that CSSprite builds on its own object, from a frame of an atlas or from a whole
 * picture, and the material and property block it is drawn with. Setting a name or a picture works
 * the quad out at once, so most tests read the mesh and renderer back without running a frame;
 * those about a started sprite call RunFrames first. The materials come from CSShareMaterial,
 * which sprites share by shader.
 */
#include "scene/sprite/cs_sprite.h"

#include <gmock/gmock.h>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "scene/sprite/cs_share_material.h"
#include "support/world_fixture.h"
#include "widgets/ui_atlas.h"

namespace qv::test {
namespace {

using engine::Vector2;
using engine::Vector3;
using testing::ElementsAre;
using testing::Pointwise;

// Pointwise hands over pairs of actual and expected corner. Each component may be off by less than
// 0.001, since the corners come from float arithmetic.
MATCHER(NearVector, "") {
    return glm::all(glm::lessThan(glm::abs(std::get<0>(arg) - std::get<1>(arg)), Vector3(1e-3f)));
}

class SpriteQuad : public WorldFixture {
protected:
    SpriteQuad() {
        // The sides differ, so a texture coordinate divided by the wrong one would show.
        const auto texture = New<engine::Texture2D>(256, 128);
        const auto material = New<engine::Material>(CSShareMaterial::Instance()->FindMaterial(0)->GetShader());
        material->MainTexture(texture);
        atlas = MakeComponent<widgets::UIAtlas>();
        atlas->SpriteMaterial(material);
        sprite = MakeComponent<CSSprite>();
    }

    /// A frame of 40 × 100 pixels at (10, 20) of the texture, with those margins trimmed off.
    void AddFrame(std::string_view name, int left, int right, int top, int bottom) const {
        const auto record = New<widgets::SpriteRecord>(name, 10, 20, 40, 100);
        record->paddingLeft = left;
        record->paddingRight = right;
        record->paddingTop = top;
        record->paddingBottom = bottom;
        atlas->Records()->Add(record);
    }

    // The span owns nothing and looks into the mesh, so read it afresh after each change to the
    // sprite.
    std::span<const Vector3> Vertices() const {
        return sprite->Owner()->FindComponent<engine::MeshHolder>()->SharedMesh()->Positions();
    }
    bool IsShown() const { return sprite->Owner()->FindComponent<engine::MeshRenderer>()->Enabled(); }

    Ref<widgets::UIAtlas> atlas;
    Ref<CSSprite> sprite;
};

TEST_F(SpriteQuad, AFrameCoversItsTrimmedPartOfTheFrameCentredOnTheObject) {
    AddFrame("plain", 0, 0, 0, 0);
    AddFrame("trimmed", 10, 0, 0, 0);
    sprite->Atlas(atlas);
    sprite->SpriteName("plain");
    // Corners come in the order bottom left, top left, bottom right, top right.
    EXPECT_THAT(Vertices(),
                Pointwise(NearVector(), std::vector<Vector3>{{-20, -50, 0}, {-20, 50, 0}, {20, -50, 0}, {20, 50, 0}}));
    EXPECT_EQ(sprite->getCentre(), Vector2(0, 0));
    // Asking clears the mark, so the second call says no until the coordinates change again.
    EXPECT_TRUE(sprite->IsUVChange());
    EXPECT_FALSE(sprite->IsUVChange());

    sprite->SpriteName("trimmed");
    // With its margin of 10 the whole frame is 50 wide, from -25 to 25. The part that is left
    // starts 10 further in, at -15, and its centre lies at 5.
    EXPECT_THAT(Vertices(),
                Pointwise(NearVector(), std::vector<Vector3>{{-15, -50, 0}, {-15, 50, 0}, {25, -50, 0}, {25, 50, 0}}));
    EXPECT_EQ(sprite->getCentre(), Vector2(5, 0));
    const auto uvs = sprite->Owner()->FindComponent<engine::MeshHolder>()->SharedMesh()->Uvs();
    // The frame is placed from the top of the texture, but v runs from the bottom: its top edge is
    // at 128 - 20 = 108 and its bottom edge at 108 - 100 = 8.
    EXPECT_THAT(uvs, ElementsAre(Vector2(10 / 256.0f, 8 / 128.0f), Vector2(10 / 256.0f, 108 / 128.0f),
                                 Vector2(50 / 256.0f, 8 / 128.0f), Vector2(50 / 256.0f, 108 / 128.0f)));

    // An unknown name hides the quad; an empty one shows the first frame.
    sprite->SpriteName("missing");
    EXPECT_FALSE(IsShown());
    sprite->SpriteName("");
    EXPECT_TRUE(IsShown());
    EXPECT_NEAR(Vertices()[0].x, -20, 1e-3);
}

TEST_F(SpriteQuad, AShadowIsShearedAndSquashedByItsEdgesHeights) {
    AddFrame("body", 0, 0, 0, 0);
    // This is set before the name, because the corners are worked out when the name is.
    sprite->isSlant = true;
    sprite->Atlas(atlas);
    sprite->SpriteName("body");
    // The bottom edge lies at the frame's bottom: shifted by 218 sideways and up by 193.
    const float topShift = 100 * 0.7521849f * 0.7521849f - 218;
    // For the top edge, 100 above the bottom one, the sideways shift shrinks to 218 - 56.6 =
    // 161.4, and the rise is 190 - 49.6 = 140.4. The top then lies at about 190.4 and the bottom
    // at 143, so a height of 100 is squashed to about 47.
    const float topRise = 100 * 0.7521849f * 0.65895206f - 190;
    EXPECT_THAT(Vertices(), Pointwise(NearVector(), std::vector<Vector3>{{-20 + 218, -50 + 193, 0},
                                                                         {-20 - topShift, 50 - topRise, 0},
                                                                         {20 + 218, -50 + 193, 0},
                                                                         {20 - topShift, 50 - topRise, 0}}));
    sprite->isNegative = true;
    // Setting the same name again still rebuilds the quad, which is how a changed isNegative takes
    // effect. The shift then goes to the other side.
    sprite->SpriteName("body");
    EXPECT_NEAR(Vertices()[0].x, -20 - 218, 1e-3);
}

TEST_F(SpriteQuad, ANameThatAnAtlasWithoutFramesLacksHidesTheQuad) {
    AddFrame("body", 0, 0, 0, 0);
    sprite->Atlas(atlas);
    sprite->SpriteName("body");
    ASSERT_TRUE(IsShown());
    const auto empty = MakeComponent<widgets::UIAtlas>();
    // The second atlas has the same material, so only its lack of frames can hide the quad.
    empty->SpriteMaterial(atlas->SpriteMaterial());
    sprite->Atlas(empty);
    sprite->SpriteName("body");
    EXPECT_FALSE(IsShown());
}

TEST_F(SpriteQuad, ShadowsThatLeadBackTakeTheNameOnceRound) {
    AddFrame("body", 0, 0, 0, 0);
    AddFrame("head", 0, 0, 0, 0);
    const auto other = MakeComponent<CSSprite>();
    sprite->Atlas(atlas);
    other->Atlas(atlas);
    RunFrames();
    ASSERT_TRUE(sprite->IsInit() && other->IsInit());

    // Each the other's shadow, and then one its own: a script may link them so.
    sprite->ShoadowSprite(other);
    other->ShoadowSprite(sprite);
    // The name goes on to the other sprite, whose own shadow is this one again. The round has to
    // end there, or the two would call each other without end.
    sprite->SpriteName("head");
    EXPECT_EQ(other->SpriteName(), "head");
    EXPECT_EQ(sprite->SpriteName(), "head");
    EXPECT_TRUE(IsShown());

    // From here on the sprite is its own shadow, so the other one is no longer told of new names
    // and keeps "head".
    sprite->getShadowSprite(sprite);
    sprite->InitSetSpriteName("body");
    EXPECT_EQ(sprite->SpriteName(), "body");
    EXPECT_EQ(other->SpriteName(), "head");
}

TEST_F(SpriteQuad, APictureTakesItsOwnSizeAndShowsOnlyWithAName) {
    const auto picture = New<engine::Texture2D>(64, 32);
    picture->Name("whole map");
    // The picture needs no atlas: its 64 by 32 pixels become a quad from -32 to 32 and from -16 to
    // 16.
    sprite->Picture(picture);
    EXPECT_THAT(Vertices(),
                Pointwise(NearVector(), std::vector<Vector3>{{-32, -16, 0}, {-32, 16, 0}, {32, -16, 0}, {32, 16, 0}}));
    EXPECT_TRUE(IsShown());
    EXPECT_EQ(sprite->MainMaterial(), CSShareMaterial::Instance()->FindMaterial(EShareMatType::Normal));

    // With a picture an empty name hides the quad, whereas with an atlas it shows the first frame.
    sprite->SpriteName("");
    EXPECT_FALSE(IsShown());
}

TEST_F(SpriteQuad, AtItsStartASpriteGivenAnAtlasAndAPictureEndsOnThePicture) {
    AddFrame("body", 0, 0, 0, 0);
    const auto picture = New<engine::Texture2D>(64, 32);
    picture->Name("whole map");
    sprite->Atlas(atlas);
    // Both are given before the sprite has started. The start must not let the atlas win, and the
    // picture's name becomes the sprite's.
    sprite->Picture(picture);
    RunFrames();
    ASSERT_TRUE(sprite->IsInit());
    EXPECT_EQ(sprite->Texture(), picture);
    EXPECT_EQ(sprite->SpriteName(), "whole map");
}

TEST_F(SpriteQuad, ColoursReachThePropertyBlockOnlyWhenTheyChange) {
    AddFrame("body", 0, 0, 0, 0);
    sprite->Atlas(atlas);
    sprite->SpriteName("body");
    const Ref<engine::Material> material = CSShareMaterial::Instance()->FindMaterial(EShareMatType::ColorSet_Red);
    const auto renderer = sprite->Owner()->FindComponent<engine::MeshRenderer>();
    const int grey = engine::PropertyId("_MainTexGrey");

    sprite->SetShader(material, engine::Color::Red(), engine::Color::Grey());
    EXPECT_EQ(renderer->SharedMaterial(), material);
    // Grey has components of 0.5 and White of 1, which is how the number tells which colour was
    // written last.
    EXPECT_EQ(renderer->Overrides().numbers.Find(grey)->x, 0.5f);

    // The same call again changes nothing, even what was changed behind the sprite's back.
    renderer->SetPropertyBlock(nullptr);
    sprite->SetShader(material, engine::Color::Red(), engine::Color::Grey());
    // The block is still empty, so the sprite compares the call with what it was last given and
    // not with what the renderer holds.
    EXPECT_EQ(renderer->Overrides().numbers.Find(grey), nullptr);
    // One colour that differs is enough for the block to be written again.
    sprite->SetShader(material, engine::Color::Red(), engine::Color::White());
    EXPECT_EQ(renderer->Overrides().numbers.Find(grey)->x, 1.0f);

    // Without a material the colours wait.
    sprite->SetShader(nullptr, engine::Color::Blue(), engine::Color::White());
    // The sprite remembers the colour, while the renderer keeps the material it had.
    EXPECT_EQ(sprite->LastShaderColor(), engine::Color::Blue());
    EXPECT_EQ(renderer->SharedMaterial(), material);
}

TEST_F(SpriteQuad, TakingTheAtlasAwayEmptiesThePropertyBlock) {
    AddFrame("body", 0, 0, 0, 0);
    sprite->Atlas(atlas);
    sprite->SpriteName("body");
    const auto renderer = sprite->Owner()->FindComponent<engine::MeshRenderer>();
    EXPECT_TRUE(renderer->Overrides().textures.Find(engine::kMainTextureId));
    sprite->Atlas(nullptr);
    // A texture left in the block would go on taking the place of the material's own, although the
    // sprite has no atlas any more.
    EXPECT_FALSE(renderer->Overrides().textures.Find(engine::kMainTextureId));
}

TEST_F(SpriteQuad, SpritesOfOneShaderShareOneMaterial) {
    CSShareMaterial& materials = *CSShareMaterial::Instance();
    // Two types that name the same shader give the very same object, so a change made to that
    // material shows under both.
    EXPECT_EQ(materials.FindMaterial(EShareMatType::Transparent),
              materials.FindMaterial(EShareMatType::ColorSet_Blue_Transparent));
    EXPECT_NE(materials.FindMaterial(EShareMatType::Balck), materials.FindMaterial(EShareMatType::Normal));
    // DeadTransparent has no material, and neither has the number 21: the result is null, which a
    // caller has to expect.
    EXPECT_FALSE(materials.FindMaterial(EShareMatType::DeadTransparent));
    EXPECT_FALSE(materials.FindMaterial(21));
    // Without an atlas the result is null even for a type that has a material.
    EXPECT_FALSE(materials.getShareMaterial(nullptr, EShareMatType::Normal));
    EXPECT_EQ(materials.getShareMaterial(atlas, EShareMatType::Normal), materials.FindMaterial(EShareMatType::Normal));
    // Every shader that a type names ships with the program.
    for (int type = 0; type <= EShareMatType::Water; ++type) {
        if (type == EShareMatType::DeadTransparent) continue;
        // Comparing the names also catches a material that was made with some other shader than
        // its type asks for.
        EXPECT_EQ(materials.FindMaterial(type)->GetShader()->Name(), CSShareMaterial::ShaderNameOf(type)) << type;
    }
}

}  // namespace
}  // namespace qv::test
