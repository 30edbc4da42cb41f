#include "engine/driver/driver.h"
#include "engine/input/box_collider.h"
#include "engine/world/scene_object.h"
#include "widget_fixture.h"
#include "widgets/drag_drop_item.h"
#include "widgets/event_camera.h"
#include "widgets/widget_tools.h"

namespace qv::widgets {
namespace {

using namespace engine;

/// An item at the bottom left and a container at the right.
class DragDropTest : public test::WidgetFixture {
protected:
    DragDropTest() {
        EnableEvents();
        const auto box = MakeSprite(atlas, {40, 0, 24, 64});
        WidgetTools::AddWidgetCollider(*box->Owner());
        container = box->Owner()->AttachComponent<DragDropContainer>();
        const auto sprite = MakeSprite(atlas, {0, 0, 10, 10}, 1);
        WidgetTools::AddWidgetCollider(*sprite->Owner());
        item = sprite->Owner()->AttachComponent<DragDropItem>();
        RunFrames();
    }

    void DragTo(Vector2 to) {
        Driver::PressPointer({5, 5});
        RunFrames(2);
        Driver::MovePointer({(5 + to.x) / 2, (5 + to.y) / 2});
        RunFrames(2);
        Driver::MovePointer(to);
        RunFrames(2);
        Driver::ReleasePointer(to);
        RunFrames(2);
    }

    Ref<UIAtlas> atlas = MakeAtlas({255, 255, 255});
    Ref<DragDropContainer> container;
    Ref<DragDropItem> item;
};

TEST_F(DragDropTest, AnItemDroppedOnAContainerJoinsItAndElsewhereGoesBack) {
    DragTo({30, 40});
    EXPECT_FALSE(item->IsDragging());
    EXPECT_EQ(item->GetTransform()->Parent(), panel->GetTransform());
    EXPECT_EQ(item->GetTransform()->LocalPosition(), Vector3(0, 0, 0));

    DragTo({50, 30});
    EXPECT_EQ(item->GetTransform()->Parent(), container->GetTransform());
    EXPECT_EQ(item->GetTransform()->Position(), Vector3(45, 25, 0)) << "where the pointer let it go";
    EXPECT_TRUE(item->Owner()->FindComponent<BoxCollider>()->Enabled());
}

TEST_F(DragDropTest, WithCloneOnDragACopyTravelsAndTheItemStays) {
    item->cloneOnDrag = true;
    DragTo({50, 30});
    EXPECT_EQ(item->GetTransform()->Parent(), panel->GetTransform());
    EXPECT_EQ(item->GetTransform()->LocalPosition(), Vector3(0, 0, 0));
    ASSERT_EQ(container->GetTransform()->ChildCount(), 1);
    const Ref<Transform> copy = container->GetTransform()->GetChild(0);
    EXPECT_EQ(copy->Position(), Vector3(45, 25, 0));
    EXPECT_FALSE(copy->Owner()->FindComponent<DragDropItem>()->cloneOnDrag);

    // A copy dropped nowhere is gone.
    DragTo({30, 40});
    RunFrames();
    EXPECT_EQ(container->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(panel->GetTransform()->ChildCount(), 3) << "the container, the item and the batches' holder";
}

TEST_F(DragDropTest, ARestrictedItemIgnoresADragOfTheWrongKind) {
    item->restriction = DragRestriction::Horizontal;
    DragTo({5, 40});
    EXPECT_EQ(item->GetTransform()->LocalPosition(), Vector3(0, 0, 0));
    item->restriction = DragRestriction::PressAndHold;
    DragTo({50, 30});
    EXPECT_EQ(item->GetTransform()->Parent(), panel->GetTransform()) << "released before the delay";
}

}  // namespace
}  // namespace qv::widgets
