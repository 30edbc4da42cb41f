/*
 * Plays whole drags by sending the drag messages straight to the item, so no pointer or collider
 * takes part. The current touch is the state shared by test and item: the pressed object goes in
 * before the start, and the surface before the end, which is how the drop target reaches the item.
 * The fixture logs its item's start and end callbacks in two lists, and the tests compare these
 * with where the item or its copy ends up.
 */
#include <gmock/gmock.h>

#include "support/world_fixture.h"
#include "ui/dragdrop/ui_drag_drop_item_extend.h"
#include "widgets/event_camera.h"

namespace qv {
namespace {

using engine::SceneObject;
using widgets::EventCamera;

class DragDropItemExtendTest : public test::WorldFixture {
protected:
    DragDropItemExtendTest() {
        // The touch is static, so a new one keeps what an earlier test left in it out of this one.
        EventCamera::currentTouch = New<widgets::EventTouch>();
        item = MakeObject("item", bag)->AttachComponent<UIDragDropItemExtend>();
        // A position other than the origin, so that a return to it can be told from a reset to
        // zero.
        item->GetTransform()->LocalPosition({10, 20, 0});
        item->InitAction([this](const Ref<SceneObject>& dragged) { started.push_back(dragged); },
                         [this](const Ref<SceneObject>& surface, const Ref<SceneObject>& dropped) {
                             ended.emplace_back(surface, dropped);
                         });
    }

    /// Presses the item, drags it and lets go over the surface, as the event camera would.
    Ref<SceneObject> DragOnto(const Ref<SceneObject>& surface) {
        EventCamera::currentTouch->pressed = item->Owner();
        item->Owner()->SendMessage("OnDragStart");
        // Read again after the start, because an item that clones puts its copy here and the later
        // messages must go to whichever object moves.
        Ref<SceneObject> moving = EventCamera::currentTouch->pressed;
        moving->SendMessage("OnDrag", Value::From(engine::Vector2(3, 4)));
        EventCamera::currentTouch->current = surface;
        moving->SendMessage("OnDragEnd");
        return moving;
    }

    Ref<SceneObject> bag = MakeObject("bag");
    Ref<UIDragDropItemExtend> item;
    std::vector<Ref<SceneObject>> started;
    std::vector<std::pair<Ref<SceneObject>, Ref<SceneObject>>> ended;
};

TEST_F(DragDropItemExtendTest, AClonedItemDroppedOnACellTellsTheScriptWhichAndGoesBack) {
    item->cloneOnDrag = true;
    const auto cell = MakeObject("cell", bag);
    const Ref<SceneObject> moving = DragOnto(cell);
    ASSERT_NE(moving, item->Owner());
    EXPECT_THAT(started, testing::ElementsAre(item->Owner()));
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].first, cell);
    EXPECT_EQ(ended[0].second, moving);
    // The copy is back at the start in spite of the move by (3, 4). It can still be read here
    // because it goes only once a frame has run.
    EXPECT_EQ(moving->GetTransform()->LocalPosition(), engine::Vector3(10, 20, 0));
    RunFrames();
    EXPECT_FALSE(moving) << "the copy goes away after the drop";
    EXPECT_EQ(item->GetTransform()->LocalPosition(), engine::Vector3(10, 20, 0));
}

TEST_F(DragDropItemExtendTest, ADropOnNothingOrOnAHiddenSurfaceTellsNobody) {
    const auto hidden = MakeObject("hidden", bag);
    hidden->SetActive(false);
    // The item does not clone, so both passes drag the same object, and the second start shows
    // that the first drag was closed properly.
    for (const Ref<SceneObject>& surface : {Ref<SceneObject>(), hidden}) {
        DragOnto(surface);
        EXPECT_FALSE(item->IsDragging());
    }
    EXPECT_EQ(started.size(), 2u);
    EXPECT_TRUE(ended.empty());

    auto container = bag->AttachComponent<UIDragDropContainerExtend>();
    container->dropType = DragDropTargetType::YuLiu_22;
    EXPECT_EQ(container->dropType, 130);
    // With no reparentTarget set, the container's own transform is the target.
    EXPECT_EQ(container->Target(), bag->GetTransform());
    container->Reset();
    EXPECT_EQ(container->dropType, DragDropTargetType::None);
}

TEST_F(DragDropItemExtendTest, AHeldItemDroppedInAContainerGoesUnderItsTargetAtWhereItWasBefore) {
    item->restriction = widgets::DragRestriction::PressAndHold;
    EXPECT_EQ(item->pressAndHoldDelay, 1);
    const auto shelf = MakeObject("shelf");
    const auto slots = MakeObject("slots", shelf);
    const auto container = shelf->AttachComponent<UIDragDropContainerExtend>();
    container->reparentTarget = slots->GetTransform();
    const auto cell = MakeObject("cell", shelf);
    RunFrames();

    item->Owner()->SendMessage("OnPress", true);
    // Half a second is short of the delay of 1; the next 0.6 brings the hold to 1.1 and starts the
    // drag without an OnDragStart message.
    RunFor(0.5);
    EXPECT_TRUE(started.empty());
    RunFor(0.6);
    ASSERT_TRUE(item->IsDragging());
    EXPECT_THAT(started, testing::ElementsAre(item->Owner()));
    item->GetTransform()->LocalPosition({70, 80, 0});  // carried elsewhere
    // The cell has no container of its own; the one on its parent shelf is used, while the
    // callback still names the cell.
    EventCamera::currentTouch->current = cell;
    item->Owner()->SendMessage("OnDragEnd");
    EXPECT_FALSE(item->IsDragging());
    EXPECT_EQ(item->GetTransform()->Parent(), slots->GetTransform());
    EXPECT_EQ(item->GetTransform()->LocalPosition(), engine::Vector3(10, 20, 0));
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].first, cell);
}

TEST_F(DragDropItemExtendTest, AnItemDestroyedWhileItIsDraggedOrWithTheBagAroundItGoesQuietly) {
    for (const bool withBag : {false, true}) {
        const auto shelf = MakeObject("shelf");
        const auto dragged = MakeObject("dragged", shelf)->AttachComponent<UIDragDropItemExtend>();
        dragged->InitAction({}, [this](const Ref<SceneObject>& surface, const Ref<SceneObject>& dropped) {
            ended.emplace_back(surface, dropped);
        });
        RunFrames();
        EventCamera::currentTouch->pressed = dragged->Owner();
        dragged->Owner()->SendMessage("OnDragStart");
        ASSERT_TRUE(dragged->IsDragging());
        // The first pass destroys the dragged object itself, the second its parent, both in the
        // middle of a drag.
        engine::Destroy(withBag ? shelf : dragged->Owner());
        RunFrames(2);
        EXPECT_FALSE(dragged->Owner());
    }
    EXPECT_TRUE(ended.empty());
}

}  // namespace
}  // namespace qv
