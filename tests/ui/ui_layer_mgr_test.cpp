/*
 * Checks how the layer manager creates its layer objects and numbers the depths of panels put into
 * them, below them or above a parent. Most tests place panels in a layer and compare three things:
 * the panel's depth, its position and the depth recorded under the object's name, which later
 * placements may start from. The manager is a singleton that needs LayerInit after the root
 * exists, and TearDown drops it so that the next test starts with fresh layers.
 */
#include "ui/screen/ui_layer_mgr.h"

#include <limits>

#include <gmock/gmock.h>

#include "support/world_fixture.h"
#include "ui/utility_obj.h"
#include "widgets/panel.h"

namespace qv {
namespace {

using engine::SceneObject;

class UILayerMgrTest : public test::WorldFixture {
protected:
    // The members are initialised before this body runs, so "UI Root" is there for the layers to
    // hang from.
    UILayerMgrTest() { layers->LayerInit(); }
    void TearDown() override {
        UILayerMgr::Instance(nullptr);
        WorldFixture::TearDown();
    }

    static Ref<widgets::Panel> MakePanel(std::string_view name, int depth, const Ref<SceneObject>& parent = nullptr) {
        auto panel = MakeObject(name, parent)->AttachComponent<widgets::Panel>();
        panel->Depth(depth);
        return panel;
    }

    Ref<SceneObject> uiRoot = MakeObject("UI Root");
    Ref<UILayerMgr> layers = UILayerMgr::Instance();
};

TEST_F(UILayerMgrTest, MakesOneLayerObjectPerTypeUnderTheRoot) {
    const auto window = layers->GetLayerObject(UILayerType::Window);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Name(), "Window");
    EXPECT_EQ(window->GetTransform()->Parent(), uiRoot->GetTransform());
    // The offset is the layer's first depth with its sign turned: panels in this layer count from
    // 90, and the layer sits at -90.
    EXPECT_EQ(window->GetTransform()->LocalPosition().z, -90);
    EXPECT_EQ(layers->GetLayerObject(UILayerType::Base)->GetTransform()->LocalPosition().z, 30);
    EXPECT_EQ(uiRoot->GetTransform()->ChildCount(), 11);
}

TEST_F(UILayerMgrTest, PuttingAPanelIntoALayerNumbersTheWholeLayerInHierarchyOrder) {
    const auto a = MakePanel("A", 5);
    const auto b = MakePanel("B", 1200);
    const auto c = MakePanel("C", 0);
    // A position other than zero shows that entering the layer resets it.
    c->GetTransform()->LocalPosition({7, 7, 7});
    layers->SetLayer(a->Owner(), UILayerType::Window);
    layers->SetLayer(b->Owner(), UILayerType::Window);
    layers->SetLayer(c->Owner(), UILayerType::Window);

    // The count starts at 90 and goes up by one per panel: A gets 90, B uses up 91 but keeps 1200,
    // and C gets 92. What is recorded for C is the next number, 93.
    EXPECT_EQ(a->Depth(), 90);
    EXPECT_EQ(b->Depth(), 1200);  // pinned, though it takes its place in the count
    EXPECT_EQ(c->Depth(), 92);
    EXPECT_EQ(layers->RecordedDepth("C"), 93);
    EXPECT_EQ(c->GetTransform()->LocalPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(c->GetTransform()->Parent(), layers->GetLayerObject(UILayerType::Window)->GetTransform());

    const auto only = MakePanel("Only", 3);
    layers->SetLayer(only->Owner(), UILayerType::Tips);
    // A lone panel is renumbered too: the 3 it came with gives way to the layer's first depth.
    EXPECT_EQ(only->Depth(), 270);
}

TEST_F(UILayerMgrTest, BelowAnEmptyLayerAPanelTakesDepthAndZOfMinus101) {
    const auto panel = MakePanel("Low", 50);
    layers->SetLayerDown(panel->Owner(), UILayerType::Panel);
    // An empty layer counts as depth -100, and one below that is -101. The record is again one
    // past the depth given.
    EXPECT_EQ(panel->Depth(), -101);
    EXPECT_EQ(panel->GetTransform()->LocalPosition().z, -101);
    EXPECT_EQ(layers->RecordedDepth("Low"), -100);

    const auto top = MakePanel("Top", 75);
    layers->SetLayerMaxDown(top->Owner(), UILayerType::Panel, 3);
    EXPECT_EQ(top->Depth(), -104);  // three below the highest, which is -101
}

TEST_F(UILayerMgrTest, AGroupIsNumberedAboveTheDepthRecordedForAnAncestorOrItsParentsPanel) {
    const auto grand = MakePanel("Grand", 400);
    layers->SetLayer(grand->GetTransform(), MakeObject("Probe"));  // records 400 for "Grand"
    const auto parent = MakePanel("Parent", 410, grand->Owner());
    const auto group = MakeObject("Group");
    const auto p1 = MakePanel("P1", 0, group);
    const auto p2 = MakePanel("P2", 0, group);
    const auto p3 = MakePanel("P3", 0, p2->Owner());
    p1->Owner()->SetActive(false);  // inactive panels count too

    layers->SetLayer(parent->GetTransform(), group);
    EXPECT_EQ(layers->RecordedDepth("Grand"), 400);
    EXPECT_EQ(layers->RecordedDepth("Parent"), 410);
    // Numbering starts one above the parent panel's 410 and not above the 400 recorded for the
    // ancestor. It goes down the hierarchy, so P3 inside P2 comes last, and the group's record is
    // the last depth given.
    EXPECT_EQ(p1->Depth(), 411);
    EXPECT_EQ(p2->Depth(), 412);
    EXPECT_EQ(p3->Depth(), 413);
    EXPECT_EQ(layers->RecordedDepth("Group"), 413);
    EXPECT_EQ(group->GetTransform()->Parent(), nullptr);  // not moved
}

// Depths and counts are the scripts' to choose; at the ends of the range the numbers wrap as the scripts' own do.
TEST_F(UILayerMgrTest, DepthsAtTheEndsOfTheRangeWrapAsTheScriptsSumsDo) {
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();

    const auto group = MakeObject("Group");
    const auto first = MakePanel("First", 0, group);
    const auto second = MakePanel("Second", 0, group);
    // The first panel takes the largest number, the second wraps to the smallest, and the result
    // is the number after that.
    EXPECT_EQ(UtilityObj::SetPanelDepth(group, kMost), kLeast + 1);
    EXPECT_EQ(first->Depth(), kMost);
    EXPECT_EQ(second->Depth(), kLeast);

    const auto top = MakePanel("Top", kMost);
    const auto above = MakePanel("Above", 0);
    layers->SetLayer(top->GetTransform(), above->Owner());
    EXPECT_EQ(above->Depth(), kLeast);
    EXPECT_EQ(layers->RecordedDepth("Above"), kLeast);

    const auto far = MakePanel("Far", 0);
    layers->SetLayerMaxDown(far->Owner(), UILayerType::Guide, kMost);
    // The exact difference is -2147483747; adding 2 to the power of 32 gives 2147483549, which is
    // the largest value less 98.
    EXPECT_EQ(far->Depth(), kMost - 98);  // -100 - kMost, wrapped
    const auto notice = MakePanel("Notice", 0);
    // The lone panel takes this layer's first depth, 390, which is the highest that the next
    // placement measures from.
    layers->SetLayer(notice->Owner(), UILayerType::Hint);
    const auto under = MakePanel("Under", 0);
    layers->SetLayerMaxDown(under->Owner(), UILayerType::Hint, kLeast);
    EXPECT_EQ(under->Depth(), kLeast + 390);  // 390 - kLeast, wrapped
    // Parenting the panel straight to the layer object avoids the renumbering, so its extreme
    // depth survives.
    MakePanel("Least", kLeast, layers->GetLayerObject(UILayerType::Connect));
    const auto below = MakePanel("Below", 0);
    layers->SetLayerDown(below->Owner(), UILayerType::Connect);
    EXPECT_EQ(below->Depth(), kMost);  // one below the least depth, wrapped
}

TEST_F(UILayerMgrTest, WithoutLayersPuttingAPanelIntoOneIsAnError) {
    UILayerMgr::Instance(nullptr);
    const auto panel = MakePanel("Lost", 1);
    // Dropping the instance makes the next access give a manager that has had no LayerInit, and
    // placing a panel there throws instead of passing silently.
    EXPECT_THROW(UILayerMgr::Instance()->SetLayer(panel->Owner(), UILayerType::Window), InvalidOperationError);
}

TEST_F(UILayerMgrTest, DepthLookUpsCountInactivePanelsAndGiveMinus100ForNone) {
    const auto group = MakeObject("Group");
    EXPECT_EQ(UtilityObj::GetMaxDepth(group), -100);
    MakePanel("A", 4, group);
    const auto hidden = MakePanel("B", 9, group);
    // The hidden panel holds the highest depth, so skipping inactive ones would give 4 instead of
    // 9.
    hidden->Owner()->SetActive(false);
    EXPECT_EQ(UtilityObj::GetMaxDepth(group), 9);
    EXPECT_EQ(UtilityObj::GetMinDepth(group), 4);
}

}  // namespace
}  // namespace qv
