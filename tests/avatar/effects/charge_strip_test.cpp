#include <gmock/gmock.h>

#include "avatar/effects/ye_man_flag.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/world/scene_object.h"
#include "support/render_fixture.h"
#include "ui/lists/ui_grid_container.h"
#include "ui/toolkit/cs_fill_atlas.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

using namespace engine;

constexpr Color32 kBright(250, 220, 40);
constexpr Color32 kFaded(60, 60, 60);

Ref<Material> ArrowMaterial(Color32 colour) {
    auto material = New<Material>(Shader::Find("Mobile/DVH/ColorSet"));
    material->MainTexture(New<Texture2D>(Image(8, 8, colour)));
    return material;
}

/// A strip as its template would hold it: the grid child "gc" cloning an arrow of two fill quads, one bright and one
/// faded, with one material for all bright quads and one for all faded ones.
class ChargeStripTest : public test::RenderFixture {
protected:
    ChargeStripTest() : RenderFixture({400, 64}) {
        const auto atlas = New<SceneObject>("Atlas")->AttachComponent<widgets::UIAtlas>();
        atlas->SpriteMaterial(ArrowMaterial(kBright));
        atlas->Records()->Add(New<widgets::SpriteRecord>("arrow", 0, 0, 8, 8));

        const auto strip = MakeObject("Strip");
        const auto grid = MakeObject("gc", strip)->AttachComponent<UIGridContainer>();
        const auto arrow = MakeObject("Arrow", grid->Owner());
        const auto item = arrow->AttachComponent<YeManFlagItem>();
        item->mat = bright;
        item->mat1 = faded;
        item->flag = Quad(arrow, "Normal", atlas, bright);
        item->flag1 = Quad(arrow, "Faded", atlas, faded);
        grid->controlTemplate = arrow;
        flag = strip->AttachComponent<YeManFlag>();
        flag->SetData(parent->GetTransform(), 1);
    }

    static Ref<CSFillSprite> Quad(const Ref<SceneObject>& arrow, std::string_view name,
                                  const Ref<widgets::UIAtlas>& atlas, const Ref<Material>& material) {
        auto quad = MakeObject(name, arrow)->AttachComponent<CSFillSprite>();
        quad->Atlas(atlas);
        quad->mat(material);
        quad->SpriteName("arrow");
        return quad;
    }

    /// Which arrows are bright, in grid order.
    std::vector<int> BrightArrows() const {
        std::vector<int> bright;
        for (int i = 0; i < flag->list->size; ++i) {
            if ((*flag->list)[i] && !(*flag->list)[i]->IsAlpha()) bright.push_back(i);
        }
        return bright;
    }

    Ref<Material> bright = ArrowMaterial(kBright);
    Ref<Material> faded = ArrowMaterial(kFaded);
    Ref<SceneObject> parent = MakeObject("Charger");
    Ref<YeManFlag> flag;
};

TEST_F(ChargeStripTest, TheArrowCountFollowsTheChargeLengthAndTheDirection) {
    struct Case {
        int cells;
        int direction;
        int arrows;
    };
    // The last charge's product of counts wraps round to -6, as it does in the scripts.
    for (const Case c : {Case{2, 0, 2}, Case{2, 1, 3}, Case{5, 0, 6}, Case{5, 3, 8}, Case{0, 2, 0}, Case{7, 4, 8},
                         Case{1073741823, 0, 0}}) {
        flag->Begin(c.cells, c.direction, 0.1f);
        EXPECT_EQ(flag->list->size, c.arrows) << c.cells << " cells towards " << c.direction;
        EXPECT_EQ(flag->gc->MaxCount(), c.arrows);
    }
}

TEST_F(ChargeStripTest, TheStripIsPreparedHiddenShownATenthLaterAndHiddenAtTheEnd) {
    EXPECT_EQ(flag->Trans()->Parent(), parent->GetTransform());
    EXPECT_FALSE(flag->Owner()->ActiveSelf());
    EXPECT_FALSE(flag->gc->Owner()->ActiveSelf());

    flag->Begin(5, 1, 0.2f);
    EXPECT_TRUE(flag->Owner()->ActiveSelf());
    EXPECT_EQ(flag->Trans()->LocalPosition(), Vector3(110, -90, 1000));
    EXPECT_NEAR(ToEuler(flag->Trans()->LocalRotation()).z, 27, 0.01f);
    EXPECT_EQ(flag->gc->CellWidth(), 46);
    RunFor(0.05);
    EXPECT_FALSE(flag->gc->Owner()->ActiveSelf());
    RunFor(0.1);
    EXPECT_TRUE(flag->gc->Owner()->ActiveSelf());
    EXPECT_TRUE(flag->isInit);

    flag->End();
    EXPECT_FALSE(flag->isBegin);
    EXPECT_FALSE(flag->Owner()->ActiveSelf());
    EXPECT_FALSE(flag->gc->Owner()->ActiveSelf());

    // A direction with no layout leaves the strip as it is.
    flag->Begin(5, 8, 0.2f);
    EXPECT_FALSE(flag->isBegin);
    EXPECT_FALSE(flag->Owner()->ActiveSelf());
}

TEST_F(ChargeStripTest, TheBrightGroupChasesOnePlaceAnIntervalAndWrapsRound) {
    world.Step(0.05);
    flag->Begin(5, 2, 0.5f);
    ASSERT_EQ(flag->list->size, 8);
    EXPECT_THAT(BrightArrows(), testing::ElementsAre(0, 1, 2));
    const auto& first = (*flag->list)[0];
    EXPECT_TRUE(first->flag->Owner()->ActiveSelf());
    EXPECT_FALSE(first->flag1->Owner()->ActiveSelf());
    EXPECT_FALSE((*flag->list)[3]->flag->Owner()->ActiveSelf());
    EXPECT_TRUE((*flag->list)[3]->flag1->Owner()->ActiveSelf());

    RunFor(0.5);
    EXPECT_THAT(BrightArrows(), testing::ElementsAre(1, 2, 3));
    RunFor(3.0);
    EXPECT_THAT(BrightArrows(), testing::ElementsAre(0, 1, 7));

    // Beginning again starts the group at the front.
    flag->Begin(5, 2, 0.5f);
    EXPECT_THAT(BrightArrows(), testing::ElementsAre(0, 1, 2));
}

TEST_F(ChargeStripTest, AnExtraColourTintsTheSharedMaterialOfTheQuadsThatShow) {
    flag->Begin(5, 2, 0.5f);
    flag->ExtraColor(Color::Red());
    EXPECT_EQ(flag->ExtraColor(), Color::Red());
    EXPECT_EQ(bright->GetVector("_MainTexRGBA"), Vector4(1, 0, 0, 1));
    EXPECT_EQ(faded->GetVector("_MainTexRGBA"), Vector4(1, 0, 0, 1));

    // A material whose shader has no such property is left alone.
    const auto plain = New<Material>(Shader::Find("Unlit/Transparent Colored"));
    (*flag->list)[0]->flag->mat(plain);
    flag->ExtraColor(Color::Green());
    EXPECT_EQ(plain->GetVector("_MainTexRGBA"), Vector4(0, 0, 0, 0));
}

TEST_F(ChargeStripTest, AStripGoesOnWhenAScriptTakesItsListAwayOrPutsNoneInIt) {
    flag->list = nullptr;
    flag->ExtraColor(Color::Red());
    flag->Begin(5, 2, 0.5f);
    ASSERT_TRUE(flag->list);
    EXPECT_THAT(BrightArrows(), testing::ElementsAre(0, 1, 2));

    // An arrow that is none is skipped, and the one after it takes no bright state from it.
    flag->list->Add(nullptr);
    RunFor(0.6);
    EXPECT_THAT(BrightArrows(), testing::ElementsAre(1, 2, 3));
    flag->ExtraColor(Color::Green());
    EXPECT_EQ(bright->GetVector("_MainTexRGBA"), Vector4(0, 1, 0, 1));

    flag->list = nullptr;
    RunFor(0.5);
    flag->ExtraColor(Color::Blue());
    flag->End();
    flag->SetData(parent->GetTransform(), 1);
    ASSERT_TRUE(flag->list);
    EXPECT_EQ(flag->list->size, 0);
}

TEST_F(ChargeStripTest, OnScreenTheBrightArrowsLeadAndTheRestAreFaded) {
    test::MakePixelCamera();
    world.Step(0.05);
    // The strip lies 1000 in front of its parent: the parent stands back so that the strip is at the camera's plane.
    parent->GetTransform()->LocalPosition({-40, 160, -1000});
    flag->Begin(5, 2, 0.5f);
    RunFor(0.2);
    const Image picture = Render();
    test::SavePng(picture, "charge_strip");
    // Direction 2 lies flat: the strip starts at (60, -125) from the parent, an arrow every 46 pixels.
    const auto arrowAt = [&](int i) { return picture.At(20 + 46 * i + 4, 35 + 4); };
    for (int i = 0; i < 3; ++i) EXPECT_THAT(arrowAt(i), test::IsColor(kBright, 8)) << i;
    for (int i = 3; i < 8; ++i) EXPECT_THAT(arrowAt(i), test::IsColor(kFaded, 8)) << i;
    EXPECT_THAT(picture.At(20 + 46 / 2 + 4, 35 + 4), test::IsColor({0, 0, 0, 255}));

    RunFor(0.5);
    const Image later = Render();
    EXPECT_THAT(later.At(20 + 4, 35 + 4), test::IsColor(kFaded, 8));
    EXPECT_THAT(later.At(20 + 46 * 3 + 4, 35 + 4), test::IsColor(kBright, 8));
}

}  // namespace
}  // namespace qv
