/*
 * Checks what a dragged cell reports to its script callbacks, and that the item or its copy is
 * cleaned up afterwards. Most tests send the drag messages by hand through the current touch, a
 * static shared with the items, while one feeds a real pointer through an event camera. The
 * fixture turns each callback into a code with its numbers, so that a whole drag can be compared
 * as one list. The order within a drag matters: the pressed object is set before the start, read
 * again after it because a copy may have taken its place, and the surface is set before the end.
 */
#include <gmock/gmock.h>

#include "engine/driver/driver.h"
#include "engine/input/input_state.h"
#include "support/render_fixture.h"
#include "ui/dragdrop/ui_data.h"
#include "ui/dragdrop/ui_drag_and_drop_skill_circle.h"
#include "ui/dragdrop/ui_drag_drop_collection.h"
#include "widgets/event_camera.h"
#include "widgets/sprite.h"
#include "widgets/widget_tools.h"

namespace qv {
namespace {

using engine::SceneObject;
using widgets::EventCamera;

// One call of the script callback. The data is empty when the call carried no array, so a null
// array and an empty one look the same here; the callback itself checks for null.
struct Sent {
    int code;
    std::vector<int> data;
    bool operator==(const Sent&) const = default;
};

class DragDropTest : public test::RenderFixture {
protected:
    DragDropTest() : RenderFixture({200, 200}) { EventCamera::currentTouch = New<widgets::EventTouch>(); }

    // The cell is a child of the bag, and its type, item id and position are what the reported
    // numbers are drawn from.
    Ref<UIData> MakeCell(std::string_view name, int type, int itemId, int pos) {
        auto cell = MakeObject(name, bag)->AttachComponent<UIData>();
        cell->Type = type;
        cell->ItemId(itemId);
        cell->pos = pos;
        return cell;
    }

    // The item component sits on the same object as the cell's data, so a copy of the object
    // carries both.
    Ref<UIDragDropCollection> MakeItem(int type, int itemId, int pos, bool clone) {
        const auto data = MakeCell("item", type, itemId, pos);
        auto item = data->Owner()->AttachComponent<UIDragDropCollection>();
        item->cloneOnDrag = clone;
        // The first callback takes single moves, the second a batch with its count and its list of
        // ids.
        item->InitAction(
            [this](int code, const Ref<Array<Value>>& values) {
                // The start and the drop carry no array; a move carries one of boxed ints.
                EXPECT_EQ(values == nullptr, code != 3) << code;
                std::vector<int> numbers;
                if (values) {
                    for (const Value& value : *values) numbers.push_back(value.As<int>());
                }
                sent.push_back({code, numbers});
            },
            [this](int count, const Ref<List<int>>& items) {
                batches.push_back(count);
                batchItems = items;
            });
        return item;
    }

    /// Drags from the item and drops on the surface, as the event camera would.
    void DragOnto(const Ref<SceneObject>& dragged, const Ref<SceneObject>& surface) {
        // Nothing resets the touch afterwards, so a test can still find the moved object in its
        // pressed field.
        EventCamera::currentTouch->pressed = dragged;
        dragged->SendMessage("OnDragStart");
        const Ref<SceneObject> moving = EventCamera::currentTouch->pressed;
        moving->SendMessage("OnDrag", Value::From(engine::Vector2(3, 4)));
        EventCamera::currentTouch->current = surface;
        moving->SendMessage("OnDragEnd");
    }

    Ref<SceneObject> bag = MakeObject("bag");
    std::vector<Sent> sent;
    std::vector<int> batches;
    Ref<List<int>> batchItems;
};

TEST_F(DragDropTest, ACloneDroppedOnACellTellsTheScriptWhich) {
    const auto item = MakeItem(1, 5, 2, true);
    MakeObject("itemicon", item->Owner());
    const auto target = MakeCell("slot", 2, 0, 7);
    item->GetTransform()->LocalPosition({10, 20, 0});

    EventCamera::currentTouch->pressed = item->Owner();
    item->Owner()->SendMessage("OnDragStart");
    // The start has already swapped the pressed object for the copy, so it must be read after the
    // message.
    const Ref<SceneObject> copy = EventCamera::currentTouch->pressed;
    ASSERT_NE(copy, item->Owner());
    // The pointer now holds the copy in every role, as a script reading the touch would see.
    EXPECT_EQ(EventCamera::currentTouch->dragged, copy);
    EXPECT_EQ(EventCamera::currentTouch->last, copy);
    EXPECT_EQ(EventCamera::currentTouch->current, copy);
    EXPECT_EQ(copy->GetTransform()->Parent(), bag->GetTransform());
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), engine::Vector3(10, 20, 0));
    EXPECT_EQ(copy->FindComponent<UIData>()->ItemId(), 5);
    EXPECT_TRUE(copy->FindComponent<UIDragDropCollection>()->IsDragging());
    EXPECT_FALSE(item->IsDragging());
    EXPECT_THAT(sent, testing::ElementsAre(Sent{1, {}}));

    EventCamera::currentTouch->current = target->Owner();
    copy->SendMessage("OnDragEnd");
    // The last entry holds 2 and then the source cell's position, also 2. The target's position,
    // 7, is not reported for this pair of types.
    EXPECT_THAT(sent, testing::ElementsAre(Sent{1, {}}, Sent{2, {}}, Sent{3, {2, 2}}));
    RunFrames();
    EXPECT_FALSE(copy);  // the copy goes once it is dropped
    EXPECT_TRUE(item->Owner());
}

TEST_F(DragDropTest, APointerThatDragsACloneOntoACellTellsTheScriptWhich) {
    // A screen whose pixels are world units, with the pointer fed to the interface's event camera.
    test::MakePixelCamera()->Owner()->AttachComponent<EventCamera>();
    // Input state is global, so it is cleared of whatever an earlier test pressed.
    engine::InputState::Current() = {};
    world.onInput += [] { engine::InputState::Current().BeginFrame(); };
    const auto item = MakeItem(1, 5, 2, true);
    const auto slot = MakeCell("slot", 2, 0, 7);
    for (const auto& [cell, x] : {std::pair(item->Owner(), 50.f), std::pair(slot->Owner(), 150.f)}) {
        cell->AttachComponent<widgets::Sprite>()->SetDimensions(40, 40);
        cell->GetTransform()->LocalPosition({x, 100, 0});
        // The event camera finds objects by their colliders, so a sprite alone would not be hit.
        // The collider is added after the size is set because it is made from the widget.
        widgets::WidgetTools::AddWidgetCollider(*cell);
    }
    RunFrames();

    // Pressed at the item's centre coordinates and later released at the slot's. Frames run after
    // each step so that the event camera sees the press, the moves and the release one by one.
    engine::Driver::PressPointer({50, 100});
    RunFrames(2);
    engine::Driver::MovePointer({70, 100});
    RunFrames(2);
    const Ref<SceneObject> copy = EventCamera::currentTouch->pressed;
    ASSERT_TRUE(copy && copy != item->Owner());
    // The pointer has gone from 50 to 70, so a copy beyond 60 has followed it for more than half
    // the way.
    EXPECT_GT(copy->GetTransform()->LocalPosition().x, 60);  // it follows the pointer; the item stays
    EXPECT_EQ(item->GetTransform()->LocalPosition().x, 50);
    engine::Driver::MovePointer({150, 100});
    RunFrames(2);
    engine::Driver::ReleasePointer({150, 100});
    RunFrames(2);
    EXPECT_THAT(sent, testing::ElementsAre(Sent{1, {}}, Sent{2, {}}, Sent{3, {2, 2}}));
    EXPECT_FALSE(copy);
    EXPECT_TRUE(item->Owner());
}

// In the moves below, the first number tells the kind. Kind 0 adds the item id 9 and the target
// position 4, kind 1 the source position 3 and the target position 4, and kind 2 the source
// position 3 alone.
TEST_F(DragDropTest, WhatADropReportsDependsOnBothCells) {
    struct Case {
        int sourceType, itemId, targetType;
        std::vector<Sent> sent;
    };
    const Case cases[] = {
        {0, 9, 1, {{1, {}}, {2, {}}, {3, {0, 9, 4}}}},  // from the bag into a slot
        {3, 9, 1, {{1, {}}, {2, {}}, {3, {0, 9, 4}}}},
        {1, 9, 1, {{1, {}}, {2, {}}, {3, {1, 3, 4}}}},  // between slots
        {1, 9, 0, {{1, {}}, {2, {}}, {3, {2, 3}}}},     // out of a slot
        {0, 9, 0, {{1, {}}, {2, {}}}},                  // nothing to move
        {1, 0, 1, {{2, {}}}},                           // an empty cell
    };
    for (const Case& test : cases) {
        // The log belongs to the fixture and would otherwise carry over from the case before.
        sent.clear();
        const auto item = MakeItem(test.sourceType, test.itemId, 3, false);
        const auto target = MakeCell("slot", test.targetType, 0, 4);
        item->GetTransform()->LocalPosition({5, 6, 0});
        DragOnto(item->Owner(), target->Owner());
        EXPECT_EQ(sent, test.sent) << test.sourceType << " on " << test.targetType;
        EXPECT_EQ(item->GetTransform()->LocalPosition(), engine::Vector3(5, 6, 0));  // back where it was
        EXPECT_FALSE(item->IsDragging());
    }
}

TEST_F(DragDropTest, ABatchOfEquipmentGoesToTheBatchCallbackAndADropOnNothingReportsNothing) {
    const auto batch = MakeItem(4, 0, 0, false);
    // The cell is made without a list, so the batch needs one before ids can be added.
    batch->Owner()->FindComponent<UIData>()->list = New<List<int>>();
    for (const int id : {11, 12, 13}) batch->Owner()->FindComponent<UIData>()->list->Add(id);
    DragOnto(batch->Owner(), MakeCell("slot", 2, 0, 1)->Owner());
    EXPECT_THAT(batches, testing::ElementsAre(3));
    EXPECT_THAT(batchItems->Span(), testing::ElementsAre(11, 12, 13));

    // Both items report to the same log, so it is emptied before the second drag is judged.
    sent.clear();
    const auto item = MakeItem(1, 9, 3, true);
    DragOnto(item->Owner(), nullptr);
    EXPECT_THAT(sent, testing::ElementsAre(Sent{1, {}}));  // the start only
    // Fetched before the frame runs, since the copy is gone after it.
    const Ref<SceneObject> copy = EventCamera::currentTouch->pressed;
    EXPECT_FALSE(copy->FindComponent<UIDragDropCollection>()->IsDragging());  // the drag still ends
    RunFrames();
    EXPECT_FALSE(copy);
}

TEST_F(DragDropTest, ACopyOfAnIconCellShowsOnlyItsIcon) {
    const auto item = MakeItem(3, 9, 0, true);
    MakeObject("frame", item->Owner());
    MakeObject("itemicon", item->Owner());
    EventCamera::currentTouch->pressed = item->Owner();
    item->Owner()->SendMessage("OnDragStart");
    const Ref<SceneObject> copy = EventCamera::currentTouch->pressed;
    // Find returns the hidden child too, so its own active flag can be read. The last check makes
    // sure that hiding it in the copy left the original's frame alone.
    EXPECT_FALSE(copy->GetTransform()->Find("frame")->Owner()->ActiveSelf());
    EXPECT_TRUE(copy->GetTransform()->Find("itemicon")->Owner()->ActiveSelf());
    EXPECT_TRUE(item->Owner()->GetTransform()->Find("frame")->Owner()->ActiveSelf());
}

TEST_F(DragDropTest, TheSkillCircleHandsEachPhaseOnAndRunsTheBaseOnlyWhereItsFlagIsSet) {
    const auto circle = MakeObject("skill")->AttachComponent<UIDragAndDropSkillCircle>();
    std::vector<std::string> phases;
    circle->InitEvent([&](const Ref<widgets::DragDropItem>&) { phases.push_back("start"); },
                      [&](const engine::Vector2& delta, const Ref<widgets::DragDropItem>& item) {
                          EXPECT_EQ(item, circle);
                          phases.push_back("drag " + std::to_string(static_cast<int>(delta.x)));
                      },
                      [&](const Ref<SceneObject>&, const Ref<widgets::DragDropItem>&) { phases.push_back("release"); },
                      [&](const Ref<widgets::DragDropItem>&) { phases.push_back("end"); });
    // Only the release flag is changed; the start and the drag keep their defaults.
    circle->isBaseRelease = false;
    EventCamera::currentTouch->pressed = circle->Owner();
    circle->Owner()->SendMessage("OnDragStart");
    circle->Owner()->SendMessage("OnDrag", Value::From(engine::Vector2(2, 0)));
    const Ref<widgets::EventTouch> touch = EventCamera::currentTouch;
    // The circle goes by the touch it started with. The move by 9 under this other touch must
    // leave no trace, so the log holds "drag 2" and no "drag 9".
    EventCamera::currentTouch = New<widgets::EventTouch>();  // another pointer: not this drag's
    circle->Owner()->SendMessage("OnDrag", Value::From(engine::Vector2(9, 0)));
    EventCamera::currentTouch = touch;
    touch->current = MakeObject("ring");
    circle->Owner()->SendMessage("OnDragEnd");
    // The end phase is absent as well: with the base release left out, the drag is never closed.
    EXPECT_THAT(phases, testing::ElementsAre("start", "drag 2", "release"));
    EXPECT_TRUE(circle->IsDragging());  // the base release was left out
}

}  // namespace
}  // namespace qv
