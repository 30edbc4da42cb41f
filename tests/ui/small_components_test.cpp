/*
 * Tests many small UI components, one or two to a test, from flip books and countdowns to shader
 * setters and render queues. Most tests build their objects from scratch, set the authored fields,
 * step time with RunFor or RunFrames and read the fields back. When a component reads its fields
 * matters throughout: some tests attach to an inactive object and activate it after setting them.
 * The fixtures at the end also render a frame and look at its pixels.
 */
#include <gmock/gmock.h>

#include "engine/input/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/render/shader_source.h"
#include "engine/render/texture.h"
#include "support/render_fixture.h"
#include "ui/chat/nhyper_link_voice.h"
#include "ui/cs_better_thumb_slider.h"
#include "ui/cs_geometry.h"
#include "ui/effects/render_queue_modifier.h"
#include "ui/effects/screen_gray_effect.h"
#include "ui/effects/shader_setters.h"
#include "ui/lists/main_scene_grids.h"
#include "ui/motion/auto_change_color_label.h"
#include "ui/motion/tween_position_single_direction.h"
#include "ui/motion/ui_real_time_sprite_ani.h"
#include "ui/tips/help_tips_ctrl_change.h"
#include "ui/ui_count_down_time.h"
#include "ui/ui_map_atlas.h"
#include "ui/ui_reference_holders.h"
#include "widgets/draw_call.h"
#include "widgets/label.h"
#include "widgets/panel.h"
#include "widgets/sprite.h"
#include "widgets/sprite_animation.h"
#include "widgets/text_input.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

using engine::SceneObject;
using engine::Vector3;

class SmallComponentsTest : public test::WorldFixture {
protected:
    // Every record has the same rectangle, because these tests care about the names and the order
    // in which they were added.
    static Ref<widgets::UIAtlas> Atlas(std::initializer_list<std::string_view> names) {
        auto atlas = MakeObject("atlas")->AttachComponent<widgets::UIAtlas>();
        for (const std::string_view name : names) atlas->Records()->Add(New<widgets::SpriteRecord>(name, 0, 0, 8, 8));
        return atlas;
    }

    // The book reads FPS when it starts, on its first frame, so a test that wants another rate has
    // to set it before running any.
    Ref<UIRealTimeSpriteAni> MakeFlipBook(const Ref<widgets::UIAtlas>& atlas) {
        const auto object = MakeObject("book");
        const auto sprite = object->AttachComponent<widgets::Sprite>();
        sprite->Atlas(atlas);
        auto book = object->AttachComponent<UIRealTimeSpriteAni>();
        book->FPS = 4;
        return book;
    }
};

TEST_F(SmallComponentsTest, AClockFlipBookOrdersItsFramesByNumberAndFollowsTheWallClock) {
    // Sorting these as text would put 10 between 1 and 2.
    const auto atlas = Atlas({"10", "2", "glow", "1", "3"});
    const auto first = MakeFlipBook(atlas);
    RunFrames();
    // Names that are no number come last; the authored 4 frames a second give a quarter second a frame.
    EXPECT_THAT(first->SpriteNames(), testing::ElementsAre("1", "2", "3", "10", "glow"));
    // 1 / 4 = 0.25. The delta keeps the authored rate although FPS itself reads 5 after the start.
    EXPECT_FLOAT_EQ(first->perFrameDelta, 0.25f);
    EXPECT_EQ(first->FPS, 5);

    // The second book starts at an odd moment after the first. Equal indices from then on show
    // that the frame comes from the shared clock and not from each book's own start.
    RunFor(0.37);
    const auto second = MakeFlipBook(atlas);
    RunFrames();
    // Twenty steps of 0.05 make one second, which crosses every quarter-second change of frame.
    for (int i = 0; i < 20; ++i) {
        RunFor(0.05);
        EXPECT_EQ(first->mIndex, second->mIndex);
    }

    // Without frames a second nothing is divided and nothing moves.
    const auto still = MakeFlipBook(atlas);
    // The book has to start at its authored rate first; the zero is then applied by rebuilding the
    // list by hand.
    RunFrames();
    still->FPS = 0;
    still->RebuildSpriteList();
    // The clock may already have moved the book on, so it is put at 0 to make any later movement
    // show.
    still->mIndex = 0;
    EXPECT_EQ(still->perFrameDelta, 0);
    RunFor(0.2);
    EXPECT_EQ(still->mIndex, 0);
}

TEST_F(SmallComponentsTest, AOneShotFlipBookFinishesAtTheWrapAndStaysStill) {
    // Authored at 6 frames a second, five frames leave the last sixth of each second past the end: the wrap.
    const auto book = MakeFlipBook(Atlas({"1", "2", "3", "4", "5"}));
    // A frame lasts 1/6 second, so five of them fill 5/6 of each second and the last sixth is the
    // wrap.
    book->FPS = 6;
    book->Loop = false;
    int finished = 0;
    book->OnFinish = [&] { ++finished; };
    // The starting point within the clock's second is unknown, but 1.5 seconds contain a wrap from
    // wherever they begin.
    RunFor(1.5);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(book->isPlaying());
    RunFor(1.0);
    EXPECT_EQ(finished, 1);
    book->ResetToBeginning();
    EXPECT_TRUE(book->isPlaying());
}

TEST_F(SmallComponentsTest, ACountdownRunsItsActionAtOnceAndEachSecondUntilNoneAreLeft) {
    const auto countdown = MakeComponent<UICountDownTime>();
    int ran = 0;
    countdown->InitTime(3, [&] { ++ran; });
    // The first run happens inside InitTime. The others follow after one and two seconds, so a
    // count of 3 gives three runs in all.
    EXPECT_EQ(ran, 1);
    RunFor(1.05);
    EXPECT_EQ(ran, 2);
    RunFor(5);
    EXPECT_EQ(ran, 3);
    EXPECT_EQ(countdown->residueTime, 0);

    // An action that stops the countdown at its first tick stops it for good.
    const auto stopped = MakeComponent<UICountDownTime>();
    int stoppedRan = 0;
    // A plain pointer is enough here, since the local reference outlives the run below.
    stopped->InitTime(3, [&stoppedRan, target = stopped.Get()] {
        ++stoppedRan;
        target->StopInvoke();
    });
    RunFor(3);
    EXPECT_EQ(stoppedRan, 1);
    // The tick took the count from 3 to 2 before the stop, and nothing has lowered it since.
    EXPECT_EQ(stopped->residueTime, 2);
}

TEST_F(SmallComponentsTest, AMiniMapMarkerAtFullSpeedArrivesAtTheFirstStep) {
    // A speed above full goes no further than the target: it neither overshoots it nor runs away from it.
    for (const int speed : {10000, 30000}) {
        SCOPED_TRACE(speed);
        const auto fast = MakeComponent<UIMiniMapPoint>();
        fast->SetSpeed(speed);
        fast->SetTargetPosition({30, 40, 0});
        fast->StartMove = true;
        // Leaves time for at least one step, which is all that full speed needs.
        RunFor(0.15);
        EXPECT_EQ(fast->GetTransform()->LocalPosition(), Vector3(30, 40, 0));
        // Arriving clears the flag, so the marker rests until a caller sets it again.
        EXPECT_FALSE(fast->StartMove);
    }
    const auto marker = MakeComponent<UIMiniMapPoint>();
    marker->SetSpeed(10000);
    marker->SetTargetPosition({30, 40, 0});
    marker->StartMove = true;
    RunFor(0.15);
    // The new origin is subtracted from the target and from the marker alike: (30, 40) less (10,
    // 10) is (20, 30). The marker therefore keeps its place relative to the target and does not
    // set off again.
    marker->SetRelativePos({10, 10, 0});
    EXPECT_EQ(marker->TargetPosition, Vector3(20, 30, 0));
    EXPECT_EQ(marker->GetTransform()->LocalPosition(), Vector3(20, 30, 0));
    marker->Dispose();
    // Dispose puts the speed back to 0.5, so the next user of the marker does not inherit the full
    // speed set above.
    EXPECT_EQ(marker->Speed, 0.5f);
}

TEST_F(SmallComponentsTest, TheMapAtlasKeepsTheLastRecordOfANumber) {
    const auto atlas = MakeComponent<UIMapAtlas>();
    UIMapSpriteData one;
    one.name = 7;
    one.SetRect(1, 2, 3, 4);
    // The copy keeps the number 7, so the two records compete for the same key.
    UIMapSpriteData again = one;
    again.SetPadding(1, 2, 3, 4);
    again.width = 9;
    atlas->mSprites = {one, again};
    // Look-ups go through an index built from mSprites, so the list must be complete before this
    // call.
    atlas->Rebuild();
    UIMapSpriteData found;
    ASSERT_TRUE(atlas->GetSprite(7, found));
    EXPECT_EQ(found.width, 9);
    EXPECT_EQ(found.paddingBottom, 2);
    EXPECT_FALSE(atlas->GetSprite(8, found));
    EXPECT_EQ(atlas->texture(), nullptr);
}

TEST_F(SmallComponentsTest, TheVoiceLinkLogsItsUrlWithoutTheQueryAndAnimatesWhilePlaying) {
    const auto line = MakeObject("voice");
    const auto change = MakeObject("change", line);
    // The sprite and the animation must exist before the link is attached: attaching it sets the
    // sprite's name and switches the animation off.
    const auto sprite = change->AttachComponent<widgets::Sprite>();
    const auto animation = change->AttachComponent<widgets::SpriteAnimation>();
    const auto link = line->AttachComponent<NHyperLink_Voice>();
    EXPECT_EQ(sprite->SpriteName(), "chat_yy3");
    EXPECT_FALSE(animation->Enabled());

    Action finish;
    // The hook receives the whole address, query included, while the log line below stops before
    // the question mark. It keeps the callback so that the test decides when the playing ends.
    link->PlayChatVoiceAction = [&](const std::string& url, const Action& done) {
        EXPECT_EQ(url, "http://voice.example/m/17.silk?token=secret");
        finish = done;
        return true;
    };
    link->mUrl = "http://voice.example/m/17.silk?token=secret";
    line->SendMessage("OnClick");
    const auto lines = log.Messages(engine::LogType::Error);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "播放音乐:http://voice.example/m/17.silk");
    log.Take();
    EXPECT_TRUE(animation->Enabled());
    // The animation runs until the player reports the end; nothing else here would stop it.
    finish();
    EXPECT_FALSE(animation->Enabled());
}

TEST_F(SmallComponentsTest, TheHelpButtonHandsItsIdToTheHookAndSizesItsCollider) {
    const auto object = MakeObject("help");
    // While the object is inactive the component is not yet initialised, so the fields set below
    // are in place when activation makes it read them.
    object->SetActive(false);
    object->AttachComponent<engine::BoxCollider>();
    const auto help = object->AttachComponent<HelpTipsCtrlChange>();
    help->hh = true;
    help->HelpId = 12;
    object->SetActive(true);
    EXPECT_EQ(object->FindComponent<engine::BoxCollider>()->size, Vector3(40, 40, 0));
    int asked = 0;
    HelpTipsCtrlChange::helpHook = [&](int id) { asked = id; };
    object->SendMessage("OnClick");
    // The hook is static and its lambda refers to a local variable, so it has to be cleared before
    // this test returns.
    HelpTipsCtrlChange::helpHook = {};
    EXPECT_EQ(asked, 12);
}

TEST_F(SmallComponentsTest, AOneAxisTweenLeavesTheOtherAxisAlone) {
    const auto object = MakeObject("moving");
    object->GetTransform()->LocalPosition({5, 6, 0});
    const auto tween = TweenPositionSingleDirection::Begin(*object, 1, {50, 60, 0});
    // Set after Begin but before the first frame, so the whole tween runs on y and x keeps its 5.
    tween->vertical = true;
    RunFor(1.1);
    EXPECT_EQ(object->GetTransform()->LocalPosition(), Vector3(5, 60, 0));
    // A duration of 0 applies the end value inside Begin. The object still has the tween from
    // above with vertical set, so y becomes 2 and x stays.
    TweenPositionSingleDirection::Begin(*object, 0, {1, 2, 0});
    EXPECT_EQ(object->GetTransform()->LocalPosition(), Vector3(5, 2, 0));
    EXPECT_FLOAT_EQ(CSSliderValueTween::Begin(*object, 0, 0.5f)->value(), 1) << "without a slider";

    // An anchored widget moves by its anchors.
    const auto frame = MakeObject("frame");
    const auto anchored = MakeObject("anchored", frame)->AttachComponent<widgets::Widget>();
    // Every anchor has an offset of 0, so the widget is tied to the frame's position until the
    // tween changes the offsets.
    anchored->SetAnchor(frame->GetTransform(), 0, 0, 0, 0);
    TweenPositionSingleDirection::Begin(*anchored->Owner(), 0, {30, 40, 0});
    // This would pull the widget back to 0 if the tween had moved only its transform. At 30 it
    // shows that the anchor offsets were moved.
    anchored->UpdateAnchors();
    EXPECT_EQ(anchored->GetTransform()->LocalPosition().x, 30);
    EXPECT_EQ(anchored->leftAnchor.absolute, 30);
}

TEST_F(SmallComponentsTest, TheMainScreenGridsGrowLeftwardsOrTowardsTheirPivotSide) {
    // Lists the children's positions in child order, which is the order in which the cells were
    // made.
    const auto collect = [](const widgets::Grid& grid) {
        std::vector<Vector3> places;
        for (const auto& child : grid.GetTransform()->Children()) places.push_back(child->LocalPosition());
        return places;
    };
    const auto left = MakeObject("left")->AttachComponent<MainSceneGrid>();
    const auto right = MakeObject("right")->AttachComponent<UIGridMainScene>();
    for (const auto& grid : {Ref<widgets::Grid>(left), Ref<widgets::Grid>(right)}) {
        grid->cellWidth = 100;
        grid->cellHeight = 50;
        for (int i = 0; i < 3; ++i) MakeObject("cell" + std::to_string(i), grid->Owner());
    }
    left->Reposition();
    // Each further cell stands one cell width of 100 to the left of the one before.
    EXPECT_THAT(collect(*left), testing::ElementsAre(Vector3(0, 0, 0), Vector3(-100, 0, 0), Vector3(-200, 0, 0)));
    right->arrangement = widgets::GridArrangement::Vertical;
    right->maxPerLine = 2;
    right->pivot = widgets::Pivot::Right;
    right->Reposition();
    // Two cells go down the first column, 50 apart. The third begins a new column, which lies to
    // the left because the pivot is on the right.
    EXPECT_THAT(collect(*right), testing::ElementsAre(Vector3(0, 0, 0), Vector3(0, -50, 0), Vector3(-100, 0, 0)));
}

TEST_F(SmallComponentsTest, TheThumbStandsItsOffsetPastThePointOnTheBar) {
    const auto object = MakeObject("slider");
    const auto bar = MakeObject("bar", object)->AttachComponent<widgets::Widget>();
    // With its pivot on the left, the bar runs from x = 0 to 200, so the value 0.5 means the point
    // 100.
    bar->Pivot(widgets::Pivot::Left);
    bar->GetTransform()->LocalPosition({0, 0, 0});
    bar->SetDimensions(200, 10);
    const auto slider = object->AttachComponent<CSBetterThumbSlider>();
    slider->foreground = bar;
    slider->thumb = MakeObject("thumb", object)->GetTransform();
    slider->thumbOffset = 30;
    slider->Value(0.5f);
    slider->ForceUpdate();
    EXPECT_FLOAT_EQ(slider->thumb->Position().x, 100 + 30);
}

TEST_F(SmallComponentsTest, DownloadedMaterialsTakeTheProgramsShaderOfTheSameName) {
    const auto shipped = engine::Shader::Find("Unlit/Transparent Colored");
    // Makes a separate shader object that carries the given name, as one arriving with downloaded
    // content would.
    const auto Downloaded = [&](std::string_view name) {
        return New<engine::Shader>(engine::ShaderSource::Parse(
            "#pragma name " + std::string(name) + "\nvec4 Shade() { return color; }", home.Path()));
    };
    const auto downloaded = Downloaded("Unlit/Transparent Colored");
    const auto material = New<engine::Material>(downloaded);
    const auto object = MakeObject("effect");
    object->SetActive(false);
    object->AttachComponent<CSMatShaerSet>()->mat = material;
    object->SetActive(true);
    // Replaced as part of the activation, before any frame has run.
    EXPECT_EQ(material->GetShader(), shipped);
    RunFrames();
    // Its work done, the setter removes itself from the object within the next frames.
    EXPECT_FALSE(object->FindComponent<CSMatShaerSet>());

    const auto unknown = Downloaded("Only/Downloaded");
    const auto kept = New<engine::Material>(unknown);
    // The program has no shader of this name, so the call says false and the material keeps the
    // one it came with.
    EXPECT_FALSE(CSMatShaerSet::ReplaceShader(*kept));
    EXPECT_EQ(kept->GetShader(), unknown);

    // The atlas's setter does it once, when it is created.
    const auto atlas = Atlas({"all"});
    atlas->SpriteMaterial(New<engine::Material>(downloaded));
    const auto sprites = MakeObject("sprites");
    sprites->SetActive(false);
    const auto setter = sprites->AttachComponent<CSAtlasShaderSet>();
    setter->atlas = atlas;
    sprites->SetActive(true);
    EXPECT_EQ(atlas->SpriteMaterial()->GetShader(), shipped);
    // Puts the downloaded shader back by hand, so that a second replacement by Initialize would
    // show.
    atlas->SpriteMaterial()->SetShader(downloaded);
    setter->Initialize();
    EXPECT_EQ(atlas->SpriteMaterial()->GetShader(), downloaded);
}

TEST_F(SmallComponentsTest, AMaterialsQueueIsWrittenOnlyWhenTheSettingChanges) {
    const auto material = New<engine::Material>(engine::Shader::Find("Unlit/Transparent Colored"));
    const auto setter = MakeObject("queue")->AttachComponent<CSMatRenderQueueSet>();
    setter->mat = material;
    setter->renderQueue = 3100;
    RunFrames();
    EXPECT_EQ(material->RenderQueue(), 3100);
    // Changes the material behind the setter's back. The setter compares its own field with what
    // it wrote last, not with the material, so the 5 stays until the field changes.
    material->RenderQueue(5);
    RunFrames();
    EXPECT_EQ(material->RenderQueue(), 5);
    setter->renderQueue = 3200;
    RunFrames();
    EXPECT_EQ(material->RenderQueue(), 3200);
}

TEST_F(SmallComponentsTest, AnItemRowShowsItsIconAtItsOwnSizeItsNameItsIdAndOneToTake) {
    const auto atlas = MakeObject("atlas")->AttachComponent<widgets::UIAtlas>();
    // A size of 12 x 10 differs from the other records here, so the icon's size can only have come
    // from this one.
    atlas->Records()->Add(New<widgets::SpriteRecord>("potion", 0, 0, 12, 10));
    const auto row = MakeObject("row")->AttachComponent<Item>();
    row->icon = MakeObject("icon")->AttachComponent<widgets::Sprite>();
    row->icon->Atlas(atlas);
    row->itemName = MakeObject("name")->AttachComponent<widgets::Label>();
    row->itemId = MakeObject("id")->AttachComponent<widgets::Label>();
    row->number = MakeObject("number")->AttachComponent<widgets::TextInput>();
    row->RefreshUI("potion", "红药水", 1042);
    EXPECT_EQ(row->icon->SpriteName(), "potion");
    EXPECT_EQ(row->icon->Width(), 12);
    EXPECT_EQ(row->icon->Height(), 10);
    EXPECT_EQ(row->itemName->Text(), "红药水");
    EXPECT_EQ(row->itemId->Text(), "1042");
    EXPECT_EQ(row->number->Value(), "1");

    // A row may lack a label: the refresh leaves out the missing one and still writes the rest.
    row->itemId = nullptr;
    row->RefreshUI("potion", "草药", 3);
    EXPECT_EQ(row->itemName->Text(), "草药");
}

TEST(CSGeometryTest, WritesItsListsAtTheirPresentLengthsAndKeepsTheMesh) {
    const auto geometry = New<CSGeometry>();
    // Positions, coordinates and colours run in parallel, one entry per corner, and the indices
    // point into them.
    geometry->verts = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}};
    geometry->uvs = {{0, 0}, {1, 0}, {1, 1}};
    geometry->cols = {engine::Color32(255, 0, 0, 255), engine::Color32(0, 255, 0, 255),
                      engine::Color32(0, 0, 255, 255)};
    geometry->indices = {0, 1, 2};
    const auto mesh = New<engine::Mesh>();
    geometry->UpdateGeometry(mesh);
    EXPECT_EQ(geometry->LastMesh(), mesh);
    EXPECT_EQ(mesh->Positions().size(), 3u);
    EXPECT_EQ(mesh->Positions()[1], Vector3(4, 0, 0));
    EXPECT_EQ(mesh->Uvs()[2], engine::Vector2(1, 1));
    EXPECT_EQ(mesh->Colors()[2], engine::Color32(0, 0, 255, 255));
    EXPECT_THAT(std::vector<int>(mesh->Indices().begin(), mesh->Indices().end()), testing::ElementsAre(0, 1, 2));

    geometry->Clear();
    EXPECT_TRUE(geometry->verts.empty() && geometry->uvs.empty() && geometry->cols.empty() &&
                geometry->indices.empty());
    // A null mesh is passed over, and the last mesh written stays remembered.
    geometry->UpdateGeometry(nullptr);
    EXPECT_EQ(geometry->LastMesh(), mesh);
    // The empty lists are written too, so the mesh shrinks to nothing instead of keeping its old
    // triangle.
    geometry->UpdateGeometry(mesh);
    EXPECT_EQ(mesh->VertexCount(), 0);
    EXPECT_TRUE(mesh->Indices().empty());
}

class RenderedComponentsTest : public test::RenderFixture {};

/// A red sprite on a panel at (32, 32), and a white quad under an object of its own that a modifier can go on.
class QueueModifiersTest : public test::RenderFixture {
protected:
    QueueModifiersTest() {
        const auto atlas = MakeObject("atlas")->AttachComponent<widgets::UIAtlas>();
        const auto material = New<engine::Material>(engine::Shader::Find("Unlit/Transparent Colored"));
        material->MainTexture(New<engine::Texture2D>(engine::Image(8, 8, engine::Color32(255, 0, 0, 255))));
        atlas->SpriteMaterial(material);
        atlas->Records()->Add(New<widgets::SpriteRecord>("all", 0, 0, 8, 8));
        sprite->Atlas(atlas);
        sprite->SpriteName("all");
        sprite->GetTransform()->LocalPosition({32, 32, 0});
        // The modifier goes on the parent object, so it has to find the renderer among the
        // children.
        quad->GetTransform()->SetParent(effect->GetTransform());
    }

    int QuadQueue() const { return quad->SharedMaterial()->RenderQueue(); }

    Ref<engine::Camera> camera = test::MakePixelCamera();
    // Declared before the sprite, whose initialiser needs the panel's object; members are
    // initialised in order of declaration.
    Ref<widgets::Panel> panel = MakeObject("panel")->AttachComponent<widgets::Panel>();
    Ref<widgets::Sprite> sprite = MakeObject("sprite", panel->Owner())->AttachComponent<widgets::Sprite>();
    Ref<SceneObject> effect = MakeObject("effect");
    Ref<engine::MeshRenderer> quad = test::MakeQuad({0, 0, 4, 4}, Plain(engine::Color::White()));
};

TEST_F(QueueModifiersTest, AFrontModifierSitsOneQueueAboveItsWidgetsBatch) {
    const auto modifier = effect->AttachComponent<RenderQueueModifier>();
    modifier->m_target = sprite;
    RunFor(0.1);
    ASSERT_TRUE(sprite->CurrentDrawCall());
    EXPECT_EQ(QuadQueue(), sprite->CurrentDrawCall()->RenderQueue() + 1);
    // A value the modifier would never choose: it survives because the batch's queue has not
    // changed since the last write.
    quad->SharedMaterial()->RenderQueue(1);
    RunFor(0.1);
    EXPECT_EQ(QuadQueue(), 1) << "written only when the queue changes";

    // The grey effect on the camera turns the red sprite grey.
    camera->Owner()->AttachComponent<ScreenGrayEffect>();
    const engine::Image frame = Render();
    // Red alone weighs 0.299 in the usual luminance formula, and 0.299 * 255 is about 76.
    EXPECT_THAT(frame.At(32, 32), test::IsColor(engine::Color32(76, 76, 76, 255), 3));
}

TEST_F(QueueModifiersTest, AGreyScreenWithAShaderThatCannotBeDrawnTurnsItselfOffAndLeavesThePicture) {
    // Given before it is created, which is when it looks at its shader.
    camera->Owner()->SetActive(false);
    const auto grey = camera->Owner()->AttachComponent<ScreenGrayEffect>();
    // The source can be parsed, but nonsense is not declared anywhere, so the shader fails when it
    // is compiled.
    grey->grayShader = New<engine::Shader>(
        engine::ShaderSource::Parse("#pragma name Custom/ScreenGray\nvec4 Shade() { return nonsense; }", "."));
    camera->Owner()->SetActive(true);
    EXPECT_FALSE(grey->Enabled());
    EXPECT_THAT(Render().At(32, 32), test::IsColor(engine::Color32(255, 0, 0, 255)));
}

TEST_F(QueueModifiersTest, APanelModifierSitsAboveAllThePanelsBatchesOrBelowThem) {
    const auto modifier = effect->AttachComponent<RenderQueueModifier2>();
    modifier->m_target = panel;
    RunFor(0.1);
    // The distance of 2 checked below holds for a single batch, so the count is settled first.
    ASSERT_EQ(panel->DrawCallCount(), 1);
    EXPECT_EQ(QuadQueue(), panel->StartingRenderQueue() + 2);
    // The side may change while the modifier runs, and the next frames move the quad below the
    // panel's first queue.
    modifier->m_type = RenderType::BACK;
    RunFor(0.1);
    EXPECT_EQ(QuadQueue(), panel->StartingRenderQueue() - 1);
}

TEST_F(RenderedComponentsTest, ACyclingGradientBlendsTheLabelFromLeftToRightAndMovesOnEachSecond) {
    const auto camera = test::MakePixelCamera();
    const auto panel = MakeObject("panel")->AttachComponent<widgets::Panel>();
    const auto label = MakeObject("label", panel->Owner())->AttachComponent<widgets::Label>();
    label->FontSize(10);
    label->Text("一一一一一");
    label->GetTransform()->LocalPosition({32, 32, 0});
    const auto cycling = label->Owner()->AttachComponent<AutoChangeColorLabel>();
    cycling->tmpStart = engine::Color(1, 0, 0, 1);
    cycling->tmpMiddle = engine::Color(1, 0, 0, 1);
    cycling->tmpEnd = engine::Color(0, 0, 1, 1);
    // Long enough to apply the colours once, short enough not to reach the first change after a
    // second.
    RunFor(0.01);
    const engine::Image frame = Render();
    test::SavePng(frame, "cycling_gradient_label");
    // The leftmost lit pixels are red, the rightmost blue.
    int leftmost = -1;
    int rightmost = -1;
    for (int x = 0; x < frame.Width(); ++x) {
        for (int y = 0; y < frame.Height(); ++y) {
            // Skips the dark background and the faint edges of the glyphs, whose colours would say
            // little about the gradient.
            if (frame.At(x, y).r + frame.At(x, y).b < 150) continue;
            // Packs a pixel into one number, x * 1000 + y, which works as long as the frame is
            // less than 1000 high. Column 12, row 30 becomes 12030.
            if (leftmost < 0) leftmost = x * 1000 + y;
            // Columns are scanned from left to right, so the last pixel written is in the
            // rightmost lit column.
            rightmost = x * 1000 + y;
        }
    }
    // Still -1 if nothing was drawn, which would unpack to a pixel outside the frame.
    ASSERT_GE(leftmost, 0);
    const engine::Color32 left = frame.At(leftmost / 1000, leftmost % 1000);
    const engine::Color32 right = frame.At(rightmost / 1000, rightmost % 1000);
    EXPECT_GT(left.r, left.b);
    EXPECT_GT(right.b, right.r);

    RunFor(1.0);
    // The start has taken over the blue that was at the end.
    EXPECT_EQ(cycling->tmpStart, engine::Color(0, 0, 1, 1)) << "the colours have moved one place on";
    EXPECT_EQ(label->GradientLeft(), cycling->StartColor);
}

}  // namespace
}  // namespace qv
