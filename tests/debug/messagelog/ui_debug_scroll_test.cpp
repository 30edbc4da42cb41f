#include <gmock/gmock.h>

#include "core/log_facades.h"
#include "debug/messagelog/ui_debug_info.h"
#include "debug/messagelog/ui_debug_views.h"
#include "engine/input/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "support/render_fixture.h"
#include "ui/lists/ui_grid_container.h"
#include "widgets/event_listener.h"
#include "widgets/label.h"
#include "widgets/panel.h"
#include "widgets/scroll_view.h"
#include "widgets/sprite.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

using engine::BoxCollider;
using engine::Color32;
using engine::SceneObject;
using widgets::Label;
using widgets::Sprite;

/// A scrolling list under a pixel camera: rows of 24 pixels cloned from a template with the four parts the list
/// needs, and a store of two groups, one of two lines and one of a single line.
class UIDebugScrollTest : public test::RenderFixture {
protected:
    UIDebugScrollTest() : RenderFixture({240, 120}) {
        QNDebug::developerConsoleVisible = true;
        UIDebugInfo::Clear();
        const auto panel = MakeObject("view")->AttachComponent<widgets::Panel>();
        scroll = panel->Owner()->AttachComponent<widgets::ScrollView>();
        atlas = MakeObject("atlas")->AttachComponent<widgets::UIAtlas>();
        const auto material = New<engine::Material>(engine::Shader::Find("Unlit/Transparent Colored"));
        engine::Image image(16, 8, Color32(0, 0, 255));
        for (int y = 0; y < 8; ++y) {
            for (int x = 8; x < 16; ++x) image.At(x, y) = Color32(255, 255, 0);
        }
        material->MainTexture(New<engine::Texture2D>(image));
        atlas->SpriteMaterial(material);
        atlas->Records()->Add(New<widgets::SpriteRecord>("aj_jia", 0, 0, 8, 8));
        atlas->Records()->Add(New<widgets::SpriteRecord>("aj_jian", 8, 0, 8, 8));
        atlas->Records()->Add(New<widgets::SpriteRecord>("sel", 8, 0, 8, 8));

        const Ref<SceneObject> row = MakeObject("row", panel->Owner());
        row->AttachComponent<BoxCollider>();
        Part<Sprite>(row, "spSelect", {200, 2}, 36, 20)->SpriteName("sel");
        Part<Label>(row, "labNum", {4, 12}, 24, 20)->Pivot(widgets::Pivot::Left);
        Part<Label>(row, "labContent", {60, 12}, 170, 20)->Pivot(widgets::Pivot::Left);
        const auto folder = Part<Sprite>(row, "folder", {34, 4}, 16, 16);
        folder->SpriteName("aj_jia");
        folder->Owner()->AttachComponent<BoxCollider>();

        const Ref<SceneObject> grid = MakeObject("gc", panel->Owner());
        grid->GetTransform()->LocalPosition({0, 96, 0});
        view = MakeObject("list")->AttachComponent<UIDebugScrollServerMsg_Normal>();
        view->scroll = scroll;
        view->gc = grid->AttachComponent<UIGridContainer>();
        view->gc->controlTemplate = row;
        view->gc->CellHeight(24);
        view->gc->MaxPerLine(1);
        view->mark = MakeObject("mark");
        RunFrames();

        EXPECT_TRUE(UIDebugInfo::BeginGroup("登录", 1, false));
        UIDebugInfo::AddLog("账号 7", 0);
        UIDebugInfo::AddLog("区服 3", 0);
        UIDebugInfo::EndGroup();
        UIDebugInfo::AddLog("心跳", 2);
    }

    ~UIDebugScrollTest() override {
        UIDebugInfo::Clear();
        UIDebugInfo::GetGroupList();
    }

    template <class T>
    Ref<T> Part(const Ref<SceneObject>& row, std::string_view name, engine::Vector2 at, int width, int height) {
        auto part = MakeObject(name, row)->AttachComponent<T>();
        if constexpr (std::is_same_v<T, Sprite>) {
            part->Pivot(widgets::Pivot::BottomLeft);
            part->Atlas(atlas);
        }
        part->GetTransform()->LocalPosition({at.x, at.y, 0});
        part->SetDimensions(width, height);
        return part;
    }

    std::span<const Ref<SceneObject>> Rows() const { return view->gc->controlList->Span(); }
    Ref<UIDebugGCItem> Item(int row) const { return Rows()[row]->FindComponent<UIDebugGCItem>(); }

    /// What each row shows: its number, its text, and its fold button's sprite, or "" when the button is hidden.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < Rows().size(); ++i) {
            const auto item = Item(static_cast<int>(i));
            shown.push_back(item->labNum->Text() + "|" + item->labContent->Text() + "|" +
                            (item->folder->ActiveSelf() ? item->spFolder->SpriteName() : ""));
        }
        return shown;
    }

    Ref<engine::Camera> camera = test::MakePixelCamera();
    Ref<widgets::ScrollView> scroll;
    Ref<widgets::UIAtlas> atlas;
    Ref<UIDebugScrollBase> view;
};

TEST_F(UIDebugScrollTest, RowsShowGroupsAndFoldingShowsAndHidesTheLinesButKeepsTheSelection) {
    view->RefreshScroll(false);
    EXPECT_TRUE(Rows().empty()) << "no snapshot yet";

    view->RefreshScroll(true);
    EXPECT_THAT(Shown(), testing::ElementsAre("0|登录|aj_jia", "1|心跳|"));
    EXPECT_EQ(Item(1)->gcIndex, 1);
    EXPECT_EQ(Item(0)->labContent->Color(), UIDebugInfo::GetColor(1));
    EXPECT_FALSE(Item(0)->spSelect->Owner()->ActiveSelf());

    // A click on the row goes through the row's own listener.
    widgets::EventListener::Get(*Rows()[0])->onClick(Rows()[0]);
    EXPECT_TRUE(UIDebugInfo::GetData(1).As<Ref<UIDebugGroup>>()->selected);
    EXPECT_TRUE(Item(0)->spSelect->Owner()->ActiveSelf());

    const Ref<SceneObject> folder = Item(0)->folder;
    widgets::EventListener::Get(*folder)->onClick(folder);
    EXPECT_THAT(Shown(), testing::ElementsAre("0|登录|aj_jian", "|账号 7|", "|区服 3|", "1|心跳|"));
    EXPECT_TRUE(Item(0)->spSelect->Owner()->ActiveSelf());
    EXPECT_FALSE(Item(1)->spSelect->Owner()->ActiveSelf());

    // A line selects on its own; drawn again, it stays selected.
    view->OnClickGCItem(Rows()[2]);
    view->DrawGC();
    EXPECT_TRUE(Item(2)->spSelect->Owner()->ActiveSelf());
    EXPECT_EQ(Item(2)->gcIndex, 2);

    view->OnClickFolder(folder);
    EXPECT_THAT(Shown(), testing::ElementsAre("0|登录|aj_jia", "1|心跳|"));
    EXPECT_TRUE(Item(0)->spSelect->Owner()->ActiveSelf());
    EXPECT_EQ(view->gc->GetRestoreList()->Count(), 2) << "the hidden rows wait for reuse";
}

TEST_F(UIDebugScrollTest, TheMarkFollowsNewDataAndSearchSelectsAndCounts) {
    view->UpdateNeedUpdate();
    EXPECT_TRUE(view->mark->ActiveSelf());
    view->RefreshScroll(true);
    EXPECT_FALSE(view->mark->ActiveSelf());
    UIDebugInfo::AddLog("新的", 0);
    view->RefreshScroll(false);
    EXPECT_FALSE(view->mark->ActiveSelf()) << "a redraw alone leaves the mark";
    EXPECT_EQ(Rows().size(), 2u);
    view->UpdateNeedUpdate();
    EXPECT_TRUE(view->mark->ActiveSelf());

    // The single line's group and its line both hold the text.
    EXPECT_EQ(view->Search("心跳"), 2);
    EXPECT_FALSE(Item(0)->spSelect->Owner()->ActiveSelf());
    EXPECT_TRUE(Item(1)->spSelect->Owner()->ActiveSelf());
}

TEST_F(UIDebugScrollTest, CollidersSwitchOffButTheFoldButtonsAndClearEmptiesAndScrollsBack) {
    view->RefreshScroll(true);
    view->SetBoxColliderEnable(false);
    for (const Ref<BoxCollider>& collider : scroll->Owner()->FindComponentsInChildren<BoxCollider>(true)) {
        EXPECT_EQ(collider->Enabled(), collider->Owner()->Name() == "folder") << collider->Owner()->Name();
    }
    // The template, inactive, is switched as well.
    EXPECT_FALSE(view->gc->controlTemplate->FindComponent<BoxCollider>()->Enabled());
    view->SetBoxColliderEnable(true);
    EXPECT_TRUE(Rows()[0]->FindComponent<BoxCollider>()->Enabled());

    scroll->ResetPosition();
    const engine::Vector3 start = scroll->ScrollPanel()->GetTransform()->LocalPosition();
    scroll->MoveRelative({0, 40});
    ASSERT_NE(scroll->ScrollPanel()->GetTransform()->LocalPosition(), start);
    UIDebugInfo::AddLog("未取", 0);
    view->UpdateNeedUpdate();
    ASSERT_TRUE(view->mark->ActiveSelf());
    view->Clear();
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(view->mark->ActiveSelf());
    EXPECT_EQ(scroll->ScrollPanel()->GetTransform()->LocalPosition(), start);
}

TEST_F(UIDebugScrollTest, TheListDrawsItsRowsTopDown) {
    view->RefreshScroll(true);
    view->OnClickFolder(Item(0)->folder);
    view->OnClickGCItem(Rows()[0]);
    const engine::Image frame = Render();
    test::SavePng(frame, "message_log_list");
    // The first row shows the unfolded sprite on its fold button and its selection; the second row, a line, has
    // neither.
    const Color32 yellow(255, 255, 0);
    EXPECT_THAT(frame.At(34, 100), test::IsColor(yellow));
    EXPECT_THAT(frame.At(200, 100), test::IsColor(yellow));
    EXPECT_THAT(frame.At(34, 76), test::IsColor(Color32(0, 0, 0)));
    EXPECT_THAT(frame.At(200, 76), test::IsColor(Color32(0, 0, 0)));
}

/// Empties the list when its object is shown, as a script's handler on a row's part may.
class ClearOnActivation final : public engine::Component {
public:
    Ref<UIDebugScrollBase> view;

private:
    void OnActivated() override {
        if (view) view->Clear();
    }
};

TEST_F(UIDebugScrollTest, AHandlerThatClearsTheListWhileItsRowsAreDrawnLeavesTheDrawingWhole) {
    view->RefreshScroll(true);
    ASSERT_EQ(Rows().size(), 2u);
    const Ref<SceneObject> selection = Item(0)->spSelect->Owner();
    ASSERT_FALSE(selection->ActiveSelf());
    selection->AttachComponent<ClearOnActivation>()->view = view;
    UIDebugInfo::GetData(1).As<Ref<UIDebugGroup>>()->selected = true;

    // Showing the first row's selection clears the list, and parks both rows, before the second row is drawn.
    EXPECT_NO_THROW(view->DrawGC());
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(UIDebugInfo::copyGroupDataList()->Count(), 0);
    EXPECT_TRUE(log.TakeExceptions().empty());
}

}  // namespace
}  // namespace qv
