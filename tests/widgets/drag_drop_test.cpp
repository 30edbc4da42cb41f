#include "engine/driver/driver.h"
#include "engine/input/box_collider.h"
#include "widget_fixture.h"
#include "widgets/drag_drop_item.h"
#include "widgets/grid.h"
#include "widgets/widget_tools.h"

namespace qv::widgets {
namespace {

using namespace engine;

class DragDropTest : public test::WidgetFixture {
protected:
    DragDropTest() : WidgetFixture({160, 100}) { EnableEvents(); }

    /// A 20-pixel item in the bag, its bottom-left corner at (10, 10).
    Ref<DragDropItem> MakeItem(DragRestriction restriction = DragRestriction::None) {
        const auto sprite = MakeSprite(atlas, {10, 10, 20, 20}, 1, bag);
        WidgetTools::AddWidgetCollider(*sprite->Owner());
        const auto item = sprite->Owner()->AttachComponent<DragDropItem>();
        item->restriction = restriction;
        RunFrames();
        return item;
    }

    /// Presses at the item's middle and moves the pointer by `by`, in one step.
    void PressAndMove(Vector2 by) {
        Driver::PressPointer({20, 20});
        RunFrames(2);
        Driver::MovePointer(Vector2(20, 20) + by);
        RunFrames(2);
    }

    void ReleaseAt(Vector2 at) {
        Driver::MovePointer(at);
        RunFrames(2);
        Driver::ReleasePointer(at);
        RunFrames(2);
    }

    Ref<UIAtlas> atlas = MakeAtlas(kGreen);
    Ref<SceneObject> bag = MakeObject("Bag", panel->Owner());
};

TEST_F(DragDropTest, ARestrictedItemMovesOnlyForADragItsWay) {
    struct Case {
        DragRestriction restriction;
        Vector2 by;
        bool drags;
    };
    const Case cases[] = {
        {DragRestriction::None, {5, 30}, true},        {DragRestriction::Horizontal, {30, 5}, true},
        {DragRestriction::Horizontal, {5, 30}, false}, {DragRestriction::Vertical, {5, 30}, true},
        {DragRestriction::Vertical, {30, 5}, false},   {DragRestriction::PressAndHold, {30, 5}, false},
    };
    for (const Case& c : cases) {
        const auto item = MakeItem(c.restriction);
        PressAndMove(c.by);
        EXPECT_EQ(item->IsDragging(), c.drags) << static_cast<int>(c.restriction) << " by " << ToString(c.by);
        const Vector3 expected = c.drags ? Vector3(10 + c.by.x, 10 + c.by.y, 0) : Vector3(10, 10, 0);
        EXPECT_LT(glm::length(item->GetTransform()->LocalPosition() - expected), 0.01f)
            << static_cast<int>(c.restriction);
        Driver::ReleasePointer(Vector2(20, 20) + c.by);
        RunFrames(2);
        EXPECT_FALSE(item->IsDragging());
        Destroy(item->Owner());
        RunFrames();
    }
}

TEST_F(DragDropTest, AHeldPressBeginsTheDragAfterItsDelayAndEndsItWhenLetGoUnmoved) {
    const auto item = MakeItem(DragRestriction::PressAndHold);
    EXPECT_EQ(item->pressAndHoldDelay, 1);
    const auto collider = item->Owner()->FindComponent<BoxCollider>();
    Driver::PressPointer({20, 20});
    RunFor(0.9);
    EXPECT_FALSE(item->IsDragging());
    RunFor(0.2);
    EXPECT_TRUE(item->IsDragging()) << "the hold alone begins it, with no movement";
    EXPECT_FALSE(collider->Enabled());
    Driver::ReleasePointer({20, 20});
    RunFrames(2);
    EXPECT_FALSE(item->IsDragging()) << "a release with no drag of the pointer still ends it";
    EXPECT_TRUE(collider->Enabled());

    // Held, then moved: the item follows the pointer.
    Driver::PressPointer({20, 20});
    RunFor(1.1);
    Driver::MovePointer({50, 20});
    RunFrames(2);
    EXPECT_EQ(item->GetTransform()->LocalPosition().x, 40);
    ReleaseAt({50, 20});
    EXPECT_FALSE(item->IsDragging());

    // A press that turns into a drag before the delay, of a scroll view say, never picks the item up.
    item->GetTransform()->LocalPosition({10, 10, 0});
    RunFrames();
    PressAndMove({0, 30});
    RunFor(1.5);
    EXPECT_FALSE(item->IsDragging());
    EXPECT_EQ(item->GetTransform()->LocalPosition(), Vector3(10, 10, 0));
    Driver::ReleasePointer({20, 50});
    RunFrames(2);
}

TEST_F(DragDropTest, AnItemDroppedOnAContainerMovesUnderItsTargetAndAnywhereElseGoesBack) {
    // While it moves it is carried in a panel of its own, above the rest.
    const auto carried = MakeObject("Drag Root")->AttachComponent<Panel>();
    carried->Depth(10);
    carried->Owner()->AttachComponent<DragDropRoot>();
    // The equipment panel: a slot that takes drops into its grid, beside a piece that is there already.
    const auto equipment = MakeObject("Equipment")->AttachComponent<Panel>();
    const auto slot = MakeSprite(MakeAtlas(kBlue), {100, 10, 50, 50}, 0, equipment->Owner());
    WidgetTools::AddWidgetCollider(*slot->Owner());
    const auto grid = MakeObject("Grid", equipment->Owner())->AttachComponent<Grid>();
    grid->cellWidth = 30;
    MakeSprite(atlas, {0, 0, 20, 20}, 1, grid->Owner());
    slot->Owner()->AttachComponent<DragDropContainer>()->reparentTarget = grid->GetTransform();
    const auto item = MakeItem();
    const auto widget = item->Owner()->FindComponent<Sprite>();

    PressAndMove({40, 0});
    ASSERT_TRUE(item->IsDragging());
    EXPECT_EQ(item->GetTransform()->Parent(), carried->GetTransform());
    EXPECT_EQ(widget->OwnerPanel(), carried);
    EXPECT_EQ(item->GetTransform()->Position().x, 50) << "where it was on the screen, and then moved";

    // Dropped on nothing: back in the bag.
    ReleaseAt({60, 80});
    EXPECT_EQ(item->GetTransform()->Parent(), bag->GetTransform());
    EXPECT_EQ(widget->OwnerPanel(), panel);

    // Dropped on the slot: in the slot's grid, laid out after the piece there.
    const Vector3 at = item->GetTransform()->LocalPosition();
    Driver::PressPointer(Vector2(at) + Vector2(10, 10));
    RunFrames(2);
    ReleaseAt({125, 35});
    EXPECT_FALSE(item->IsDragging());
    EXPECT_EQ(item->GetTransform()->Parent(), grid->GetTransform());
    EXPECT_EQ(widget->OwnerPanel(), equipment);
    const auto children = grid->GetChildList();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[1], item->GetTransform());
    EXPECT_EQ(children[1]->LocalPosition().x - children[0]->LocalPosition().x, 30);
    EXPECT_TRUE(item->Owner()->FindComponent<BoxCollider>()->Enabled());

    // Taken out of the grid and dropped on nothing, it goes back into its cell.
    const Vector3 cell = item->GetTransform()->LocalPosition();
    const Vector3 screen = item->GetTransform()->Position();
    Driver::PressPointer(Vector2(screen) + Vector2(10, 10));
    RunFrames(2);
    ReleaseAt({20, 80});
    EXPECT_EQ(item->GetTransform()->Parent(), grid->GetTransform());
    EXPECT_EQ(item->GetTransform()->LocalPosition(), cell);
}

}  // namespace
}  // namespace qv::widgets
