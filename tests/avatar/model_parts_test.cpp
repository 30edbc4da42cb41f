/*
 * Builds whole models on objects with a body, a weapon and hair, then checks what follows from the
 * atlas and direction they are given: the click box, the shadow and the depth of the hair. Atlases
 * are either made in memory and set on a part directly, or asked for through a loader whose parts
 * are then handed to the model. The order matters: a model needs its parts before an atlas or
 * shadow, and a direction before a part's depth means anything.
 */
#include <gmock/gmock.h>

#include "avatar/animation/cs_sprite_animation.h"
#include "avatar/load/model_load_base.h"
#include "avatar/model/cs_action.h"
#include "avatar/model/cs_model.h"
#include "avatar/model/cs_organ.h"
#include "avatar/state/avatar_state.h"
#include "core/cs_misc.h"
#include "engine/input/box_collider.h"
#include "engine/render/material.h"
#include "engine/world/transform.h"
#include "scene/sprite/cs_share_material.h"
#include "scene/sprite/cs_sprite.h"
#include "support/table_fixture.h"
#include "tables/core/model_tables.h"
#include "widgets/ui_atlas.h"

namespace qv::test {
namespace {

using engine::Vector3;

/// A model of one kind on an object with a body, a weapon and hair.
class ModelParts : public TableFixture {
protected:
    // Each call replaces root with a new object, so a test that makes several models reads the
    // collider of the latest one. Parts come last, after the data and the frame rates that their
    // animations draw on.
    Ref<CSModel> MakeModel(int avatarType) {
        root = MakeObject("avatar");
        const auto module = root->AttachComponent<CSModelModule>();
        module->Body = MakeObject("Body", root);
        module->Weapon = MakeObject("Weapon", root);
        module->Hair = MakeObject("Hair", root);
        auto model = New<CSModel>();
        model->InitData(root->GetTransform(), avatarType, {}, New<AvatarState>());
        model->initAnimationFPS();
        model->InitPart(module);
        return model;
    }

    /// An atlas of one frame of 40 × 100 pixels, with 10 pixels trimmed on the left and 4 at the bottom.
    static Ref<widgets::UIAtlas> TrimmedAtlas() {
        const auto material = New<engine::Material>(CSShareMaterial::Instance()->FindMaterial(0)->GetShader());
        // The frame of 40 × 100 has to fit inside this texture of 64 × 128.
        material->MainTexture(New<engine::Texture2D>(64, 128));
        auto atlas = MakeComponent<widgets::UIAtlas>();
        atlas->SpriteMaterial(material);
        const auto frame = New<widgets::SpriteRecord>("body_0", 0, 0, 40, 100);
        frame->paddingLeft = 10;
        frame->paddingBottom = 4;
        atlas->Records()->Add(frame);
        return atlas;
    }

    Ref<engine::SceneObject> root;
};

TEST_F(ModelParts, TheBodysClickBoxFollowsItsFrameMirroredToTheLeftAndAMonsterStandsHigher) {
    const Ref<CSModel> mainPlayer = MakeModel(EAvatarType::MainPlayer);
    // A main player gets no click box, while the monster and the other player below do.
    EXPECT_FALSE(root->FindComponent<engine::BoxCollider>());
    EXPECT_EQ(mainPlayer->Body->GoTrans->LocalPosition(), Vector3(0));

    const Ref<CSModel> monster = MakeModel(EAvatarType::Monster);
    EXPECT_TRUE(root->FindComponent<engine::BoxCollider>());
    EXPECT_EQ(monster->Body->GoTrans->LocalPosition(), Vector3(0, 20, 0));

    const Ref<CSModel> player = MakeModel(EAvatarType::Player);
    const Ref<engine::BoxCollider> box = root->FindComponent<engine::BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_EQ(player->Body->GoTrans->LocalPosition(), Vector3(0));
    const Ref<widgets::UIAtlas> atlas = TrimmedAtlas();
    struct Case {
        int direction;
        float centreX;
    };
    // The box centre is shifted by half of the trimmed margins: 10 / 2 = 5 across and 4 / 2 = 2
    // up. Facing left mirrors the picture and so the sign of the 5; the height keeps its sign.
    for (const Case& c : {Case{CSDirection::Right, 5}, Case{CSDirection::Left, -5}, Case{CSDirection::Down, 5}}) {
        player->setDirection(c.direction, false);
        player->Body->SetAtlas(atlas, c.direction, 0);
        // The box is brought into line by the model's update, after the part has its new atlas.
        player->Update();
        EXPECT_EQ(box->size, Vector3(40, 100, 2)) << c.direction;
        EXPECT_EQ(box->center, Vector3(c.centreX, 2, 2)) << c.direction;
    }
}

TEST_F(ModelParts, AShadowTakesThePartsAtlasAndFramesSlantedTheNegativeWayInBlack) {
    const Ref<CSModel> model = MakeModel(EAvatarType::Player);
    model->setDirection(CSDirection::Down, false);
    model->setAction(CSMotion::Stand, 0);
    model->InitShadow(true);
    const ShadowData* shadow = model->Body->Animation->GetShadowData();
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->ShadowUvGoTrans->LocalPosition(), Vector3(0, 0, 5));
    const auto shadowSprite = As<CSSprite>(shadow->ShadowSprite);
    // The parts' sprites start before their first atlas comes, as they do while a batch loads.
    RunFrames();

    const Ref<widgets::UIAtlas> atlas = TrimmedAtlas();
    // The second round sets the same atlas with another shader type, so the shadow's alpha has to
    // follow the type even when the atlas does not change.
    for (const int shaderType : {0, 1}) {
        model->Body->SetAtlas(atlas, CSDirection::Down, shaderType);
        EXPECT_EQ(shadowSprite->Atlas(), atlas);
        EXPECT_TRUE(shadowSprite->isSlant);
        EXPECT_TRUE(shadowSprite->isNegative);
        EXPECT_EQ(shadowSprite->MainMaterial()->GetShader()->Name(), "Mobile/DVH/Black");
        EXPECT_FLOAT_EQ(shadowSprite->LastShaderColor().a, shaderType == 1 ? 0.3f : 0.5f);
        EXPECT_EQ(shadowSprite->SpriteName(), "body_0");
    }

    // Only the body has a shadow: a shadow colour for the weapon goes nowhere.
    model->Weapon->SetAtlas(atlas, CSDirection::Down, 0);
    // The red is meant for a shadow. The weapon's own sprite must stay white and not take the
    // colour in its place.
    model->Weapon->SetShareMat(EShareMatType::Balck, EShareMatType::Balck, engine::Color::Red());
    EXPECT_EQ(As<CSSprite>(model->Weapon->Animation->Sprite)->LastShaderColor(), engine::Color::White());

    model->ShowShadow(ModelStructure::Body, false);
    EXPECT_FALSE(shadow->ShadowUvGoTrans->Owner()->ActiveSelf());
}

TEST_F(ModelParts, HairMovesBehindTheHeadWhenTheBodysModelSaysSoAndKeepsThatUntilTheNextHairRequest) {
    // Only model 10 has a row in the table, so body 10 can move the hair back and body 11 cannot.
    LoadTable<ModelTableManager>("MODEL", "rows { modelID: 10 resType2: 5 }");
    const Ref<CSModel> model = MakeModel(EAvatarType::Player);
    model->setDirection(CSDirection::Up, false);
    const auto loader = New<PlayerModelLoad>();
    const auto parts = New<ModelLoadParts>();
    const auto hairDepth = [&] { return model->mHair->Animation->SpriteUvGoTrans()->LocalPosition().z; };
    // Even facing away, hair starts in front at depth -1, until a loaded body asks for something
    // else.
    EXPECT_EQ(hairDepth(), -1);

    parts->Init(10, 0, 0, 40, 0, 0, 0);
    loader->UpdateModel(model->Action(), parts, {});
    // The bearing is settled when the parts are requested; the hair itself moves only once
    // setModelAtlas passes it on.
    EXPECT_EQ(loader->modelLoadParts->HairModifyType, ModelBearing::HeadBack);
    model->setModelAtlas(loader);
    EXPECT_EQ(model->mHair->modifyType, ModelBearing::HeadBack);
    EXPECT_EQ(hairDepth(), 1);

    // Without hair the bearing stays; the next hair on another body drops it.
    parts->Init(11, 0, 0, 0, 0, 0, 0);
    loader->UpdateModel(model->Action(), parts, {});
    // A request without hair leaves the old bearing in the loader's parts, although body 11 did
    // not ask for it.
    EXPECT_EQ(loader->modelLoadParts->HairModifyType, ModelBearing::HeadBack);
    parts->Init(11, 0, 0, 40, 0, 0, 0);
    loader->UpdateModel(model->Action(), parts, {});
    model->setModelAtlas(loader);
    EXPECT_EQ(model->mHair->modifyType, 0);
    // Body 11 has no row, so the new hair request clears the bearing and the depth goes from 1
    // back to -1.
    EXPECT_EQ(hairDepth(), -1);
    loader->Destroy();
}

}  // namespace
}  // namespace qv::test
