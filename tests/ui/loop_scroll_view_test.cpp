#include <cstdlib>
#include <utility>

#include <gmock/gmock.h>
#include <unistd.h>

#include "engine/driver/driver.h"
#include "engine/input/input_state.h"
#include "support/render_fixture.h"
#include "ui/chat/chat_loop_scroll_view.h"
#include "ui/dragdrop/ui_data.h"
#include "ui/lists/bag_wrap_content.h"
#include "ui/lists/my_loop_scroll_view.h"
#include "ui/lists/new_loop_scroll_view.h"
#include "ui_fixture.h"
#include "widgets/event_camera.h"
#include "widgets/panel.h"
#include "widgets/scroll_view.h"
#include "widgets/sprite.h"

namespace qv {
namespace {

using engine::SceneObject;
using engine::Vector3;

class Entry final : public LoopItemData {
public:
    explicit Entry(int number) : number(number) {}
    int number;
};

Ref<List<Ref<LoopItemData>>> Entries(int count) {
    auto list = New<List<Ref<LoopItemData>>>();
    for (int i = 0; i < count; ++i) list->Add(New<Entry>(i));
    return list;
}

/// A vertical view of 160 by 100 pixels in the middle of a 200-pixel screen. Rows of `kRow` pixels hang from the
/// view's top edge; each shows its entry's number in its object's name.
class LoopListTest : public test::RenderFixture {
protected:
    static constexpr int kRow = 40;

    LoopListTest() : RenderFixture({200, 200}) {
        camera->Owner()->AttachComponent<widgets::EventCamera>();
        engine::InputState::Current() = {};
        world.onInput += [] { engine::InputState::Current().BeginFrame(); };
        const test::ListView list = test::MakeListView(kRow);
        view = list.view;
        panel = list.panel;
        scroll = list.scroll;
        content = list.content;

        row = MakeObject("row");
        const auto sprite = row->AttachComponent<widgets::Sprite>();
        sprite->SetDimensions(160, kRow);
        row->SetActive(false);
    }

    template <class T>
    Ref<T> MakeList() {
        const auto object = MakeObject("list");
        object->SetActive(false);
        auto list = object->AttachComponent<T>();
        list->itemTemplate = row;
        list->itemParent = content;
        list->scrollView = scroll;
        object->SetActive(true);
        return list;
    }

    static LoopScrollView::ItemInit Namer() {
        return [](const Ref<LoopItemObject>& item, const Ref<LoopItemData>& data) {
            item->widget->Owner()->Name(std::to_string(As<Entry>(data)->number));
        };
    }

    /// Each item's entry and local y, in list order.
    static std::vector<std::pair<int, float>> Rows(const LoopScrollView& list) {
        std::vector<std::pair<int, float>> rows;
        for (const auto& item : list.itemsList->Span()) {
            rows.emplace_back(item->dataIndex, item->widget->GetTransform()->LocalPosition().y);
        }
        return rows;
    }

    Ref<engine::Camera> camera = test::MakePixelCamera();
    Ref<SceneObject> view;
    Ref<widgets::Panel> panel;
    Ref<widgets::ScrollView> scroll;
    Ref<SceneObject> content;
    Ref<SceneObject> row;
};

using RowList = std::vector<std::pair<int, float>>;

TEST_F(LoopListTest, ItemsAppearOneAFrameWhileTheLastIsInViewAndAResetKeepsItsPlace) {
    const auto list = MakeList<LoopScrollView>();
    list->Init(Entries(100), Namer());
    EXPECT_EQ(list->RealShowCount, 10);
    EXPECT_EQ(Rows(*list), RowList({{0, 0}}));
    EXPECT_EQ(content->FindComponent<widgets::Widget>()->Height(), 100 * kRow);
    RunFrames();
    EXPECT_EQ(Rows(*list), RowList({{0, 0}, {1, -40}}));
    RunFrames(5);
    // The view spans 100 pixels from the first row's top: rows 0 to 2 show, and row 3 is the first below it.
    EXPECT_EQ(Rows(*list), RowList({{0, 0}, {1, -40}, {2, -80}, {3, -120}}));
    EXPECT_EQ(list->itemsList->Span()[2]->widget->Owner()->Name(), "2");

    list->firstItem->dataIndex = 40;
    list->ResetToBegining(false);
    EXPECT_EQ(list->tempFirstItem, 40);
    EXPECT_EQ(list->ParkedCount(), 4);
    RunFrames();
    EXPECT_EQ(Rows(*list).front(), std::make_pair(40, -40.0f * 40));

    // A remembered entry past the end of shrunken data shows the last one.
    list->ResetToBegining(false);
    list->datasList = Entries(30);
    RunFrames();
    EXPECT_EQ(Rows(*list).front().first, 29);
}

TEST_F(LoopListTest, AnEndIsParkedOnlyOnceItsCacheOfItemsIsOutOfView) {
    const auto list = MakeList<NewLoopScrollView>();
    list->frameUpdateCount = 3;
    list->itemStartIndex = 3;
    list->Init(Entries(100), Namer());
    RunFrames();
    // Three passes a frame until entry 2 is shown, then one.
    EXPECT_EQ(list->itemsList->Count(), 4);
    EXPECT_EQ(list->frameUpdateCount, 1);
    RunFrames(3);
    ASSERT_EQ(list->itemsList->Count(), 4);

    // Scrolled by 100 pixels: rows 0 and 1 leave the view, rows 2 and 3 stay in it.
    panel->MoveBy({0, 100});
    RunFrames(4);
    EXPECT_EQ(list->firstItem->dataIndex, 0);
    EXPECT_GT(list->lastItem->dataIndex, 4);
    list->InvisibleCache = 2;
    RunFrames(4);
    EXPECT_EQ(list->firstItem->dataIndex, 1);
}

TEST_F(LoopListTest, AFastFillTowardsAnEntryPastTheDataEndsAtTheLastEntry) {
    const auto list = MakeList<NewLoopScrollView>();
    list->frameUpdateCount = 3;
    list->itemStartIndex = 50;
    list->Init(Entries(2), Namer());
    RunFrames(2);
    EXPECT_EQ(Rows(*list), RowList({{0, 0}, {1, -40}}));
    EXPECT_EQ(list->frameUpdateCount, 1);
    EXPECT_EQ(list->itemStartIndex, 0);
}

TEST_F(LoopListTest, AnItemCallbackThatResetsTheListLeavesNoRowOutsideIt) {
    const auto list = MakeList<LoopScrollView>();
    bool reset = false;
    list->Init(Entries(100), [&](const Ref<LoopItemObject>& item, const Ref<LoopItemData>& data) {
        Namer()(item, data);
        if (As<Entry>(data)->number == 2 && !std::exchange(reset, true)) list->ResetToBegining(false);
    });
    RunFrames(8);
    EXPECT_TRUE(reset);
    EXPECT_EQ(Rows(*list), RowList({{0, 0}, {1, -40}, {2, -80}, {3, -120}}));
    int shown = 0;
    for (const auto& child : content->GetTransform()->Children()) shown += child->Owner()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 4);
}

/// Fills its list again when its row is switched off, as a script's handler on a row may.
class RefillOnDeactivation final : public engine::Component {
public:
    Ref<LoopScrollView> list;
    Ref<List<Ref<LoopItemData>>> entries;
    LoopScrollView::ItemInit init;

private:
    void OnDeactivated() override {
        if (const auto target = std::exchange(list, nullptr)) target->Init(entries, init);
    }
};

TEST_F(LoopListTest, ARowThatFillsItsListAgainAsItIsParkedLeavesNoRowOutsideIt) {
    for (const bool chat : {false, true}) {
        SCOPED_TRACE(chat ? "chat" : "plain");
        const Ref<LoopScrollView> list = chat ? Ref<LoopScrollView>(MakeList<ChatLoopScrollView>())
                                              : Ref<LoopScrollView>(MakeList<LoopScrollView>());
        list->Init(Entries(10), Namer());
        RunFrames(6);
        ASSERT_GE(list->itemsList->Count(), 3);
        const auto handler = list->itemsList->Span()[0]->widget->Owner()->AttachComponent<RefillOnDeactivation>();
        handler->list = list;
        handler->entries = Entries(10);
        handler->init = Namer();
        list->ResetToBegining(false);
        // The fill within the reset has begun the list again: one row, or the chat list's first screen.
        ASSERT_EQ(list->itemsList->Count(), chat ? 3 : 1);
        EXPECT_EQ(list->firstItem, list->itemsList->Span()[0]);
        RunFrames(6);
        // Every row in view is one of the list's.
        for (const auto& child : content->GetTransform()->Children()) {
            if (!child->Owner()->ActiveSelf()) continue;
            const bool listed = std::any_of(list->itemsList->Span().begin(), list->itemsList->Span().end(),
                                            [&](const auto& item) { return item->widget->Owner() == child->Owner(); });
            EXPECT_TRUE(listed) << child->Owner()->Name();
        }
        const std::vector<Ref<engine::Transform>> rows(content->GetTransform()->Children().begin(),
                                                       content->GetTransform()->Children().end());
        for (const auto& each : rows) engine::DestroyImmediately(each->Owner());
        engine::DestroyImmediately(list->Owner());
    }
}

/// Empties the data when its row is taken back out of the pool, as a script's handler on a row may.
class EmptyDataOnActivation final : public engine::Component {
public:
    Ref<List<Ref<LoopItemData>>> entries;

private:
    void OnActivated() override {
        if (const auto target = std::exchange(entries, nullptr)) target->Clear();
    }
};

TEST_F(LoopListTest, ARowThatEmptiesTheDataAsItIsTakenFromThePoolGoesBackToIt) {
    const auto list = MakeList<LoopScrollView>();
    const auto entries = Entries(10);
    list->Init(entries, Namer());
    RunFrames(6);
    const Ref<LoopItemObject> first = list->itemsList->Span()[0];
    list->ResetToBegining(false);
    first->widget->Owner()->AttachComponent<EmptyDataOnActivation>()->entries = entries;
    const int parked = list->ParkedCount();
    EXPECT_NO_THROW(list->Validate());
    EXPECT_TRUE(entries->Span().empty());
    EXPECT_EQ(list->itemsList->Count(), 0);
    EXPECT_EQ(list->ParkedCount(), parked);
    EXPECT_FALSE(first->widget->Owner()->ActiveSelf());
}

TEST_F(LoopListTest, AChatHistoryThatAMessagesCallbackEmptiesEndsItsFirstFill) {
    const auto chat = MakeList<ChatLoopScrollView>();
    const auto history = Entries(30);
    chat->Init(history, [&](const Ref<LoopItemObject>& item, const Ref<LoopItemData>& data) {
        Namer()(item, data);
        history->Clear();
    });
    EXPECT_EQ(Rows(*chat), RowList({{29, -100}}));
    RunFrames(2);
    EXPECT_EQ(chat->itemsList->Count(), 1);
    EXPECT_EQ(chat->ParkedCount(), 0);
}

TEST_F(LoopListTest, ADraggedThousandEntryListShowsTheRowsUnderTheViewOnAFewObjects) {
    const auto list = MakeList<LoopScrollView>();
    list->Init(Entries(1000), Namer());
    RunFrames(10);
    ASSERT_TRUE(widgets::EventCamera::Current()->Raycast({100, 100}));

    // Drags upwards through the real input, 20 pixels a frame for 400 frames: 8000 pixels, 200 rows.
    engine::Driver::PressPointer({100, 100});
    RunFrames(2);
    for (int i = 1; i <= 400; ++i) {
        engine::Driver::MovePointer({100, 100 + 20.0f * static_cast<float>(i)});
        RunFrames();
    }
    engine::Driver::ReleasePointer({100, 100 + 8000});
    scroll->dragEffect = widgets::DragEffect::None;
    RunFrames(30);

    const float scrolled = view->GetTransform()->LocalPosition().y - 100;
    EXPECT_GT(scrolled, 7000);
    EXPECT_LE(content->GetTransform()->ChildCount(), list->RealShowCount);
    // Every row stands at its entry's place, and the entries under the view's top and bottom edges are shown.
    for (const auto& [entry, y] : Rows(*list)) EXPECT_EQ(y, -kRow * static_cast<float>(entry));
    const int top = static_cast<int>(scrolled / kRow);
    const int bottom = static_cast<int>((scrolled + 100) / kRow);
    EXPECT_LE(list->firstItem->dataIndex, top);
    EXPECT_GE(list->lastItem->dataIndex, bottom);
    EXPECT_LT(list->lastItem->dataIndex - list->firstItem->dataIndex, list->RealShowCount);
    for (const auto& item : list->itemsList->Span()) {
        EXPECT_EQ(item->widget->Owner()->Name(), std::to_string(item->dataIndex));
    }
}

TEST_F(LoopListTest, AChatListStartsAtTheOldestOrTheNewestAndRemembersItsChannel) {
    const auto chat = MakeList<ChatLoopScrollView>();
    chat->Init(Entries(15), Namer());
    // From the oldest, filled downwards until the rows exceed the clip height.
    EXPECT_EQ(Rows(*chat), RowList({{0, 0}, {1, -40}, {2, -80}}));

    chat->ResetChatScrollView(1, true);
    EXPECT_TRUE(chat->isResetPos);
    chat->Init(Entries(30), Namer());
    EXPECT_EQ(chat->lastItem->dataIndex, 29);
    EXPECT_EQ(chat->lastItem->widget->GetTransform()->LocalPosition().y, -100);
    EXPECT_EQ(chat->firstItem->dataIndex, 27);
    EXPECT_EQ(chat->firstItem->widget->GetTransform()->LocalPosition().y, -20);

    chat->datasList = Entries(45);
    chat->firstItem->dataIndex = 30;
    chat->SaveChatScrollViewType();
    EXPECT_EQ(chat->chattypes->GetOrDefault(1)->index, 5);
    chat->ResetChatScrollView(1, false);
    EXPECT_EQ(chat->tempFirstItem, 5);

    // A remembered place equal to the count of a short history starts at its newest message.
    const auto remembered = New<ChatLoopItemPos>();
    remembered->index = 15;
    chat->chattypes->Set(2, remembered);
    chat->ResetChatScrollView(2, false);
    chat->Init(Entries(15), Namer());
    EXPECT_EQ(chat->firstItem->dataIndex, 14);
}

TEST_F(LoopListTest, AChatListWhoseTemplateOrParentIsGoneEndsItsFirstFill) {
    // The one parked item has lost its object, and so its height; without a template or a parent no other can be
    // made. The fill has to stop at the end that cannot grow.
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // The world runs threads, which a bare fork would not copy.
    for (const bool clearParent : {false, true}) {
        SCOPED_TRACE(clearParent ? "parent" : "template");
        const auto chat = MakeList<ChatLoopScrollView>();
        chat->Init(Entries(1), Namer());
        const Ref<LoopItemObject> parked = chat->firstItem;
        chat->ResetChatScrollView(0, true);
        ASSERT_EQ(chat->ParkedCount(), 1);
        if (clearParent) {
            engine::DestroyImmediately(chat->itemParent);
            chat->itemParent = nullptr;
        } else {
            engine::DestroyImmediately(parked->widget->Owner());
            chat->itemTemplate = nullptr;
        }
        // In a child with an alarm, so that a fill that never ends fails here instead of holding the test. The child
        // leaves at once, with no teardown and so no leak check of the world that it never took down.
        ASSERT_EXIT(
            {
                alarm(10);
                chat->Init(Entries(15), {});
                std::_Exit(chat->itemsList->Count() == 1 ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
        chat->Init(Entries(15), {});
        ASSERT_EQ(chat->itemsList->Count(), 1);
        EXPECT_EQ(chat->lastItem->dataIndex, 0);
        RunFrames(3);
        EXPECT_EQ(chat->itemsList->Count(), 1);
    }
}

TEST_F(LoopListTest, TheJumpingListStartsAgainWhereTheOffsetPoints) {
    const auto list = MakeList<MyLoopScrollView>();
    EXPECT_EQ(list->itemHeight, kRow);
    list->Init(Entries(100), Namer());
    RunFrames(5);
    EXPECT_EQ(list->mnCurFirstItemIndex, 0);
    panel->MoveBy({0, 50 * kRow});
    RunFrames();
    EXPECT_EQ(list->firstItem->dataIndex, 50);
    EXPECT_EQ(list->mnCurFirstItemIndex, 50);
    EXPECT_EQ(Rows(*list).front().second, -50.0f * kRow);
    EXPECT_TRUE(As<MyLoopItemObject>(list->firstItem));
}

/// Empties the data when its row is switched off, as a script's handler on a row may.
class EmptyDataOnDeactivation final : public engine::Component {
public:
    Ref<List<Ref<LoopItemData>>> entries;

private:
    void OnDeactivated() override {
        if (const auto target = std::exchange(entries, nullptr)) target->Clear();
    }
};

TEST_F(LoopListTest, AJumpWhoseRowEmptiesTheDataAsItIsParkedShowsNoRow) {
    const auto list = MakeList<MyLoopScrollView>();
    const auto entries = Entries(100);
    list->Init(entries, Namer());
    RunFrames(5);
    list->itemsList->Span()[0]->widget->Owner()->AttachComponent<EmptyDataOnDeactivation>()->entries = entries;
    panel->MoveBy({0, 50 * kRow});
    EXPECT_NO_THROW(RunFrames());
    EXPECT_TRUE(entries->Span().empty());
    EXPECT_EQ(list->itemsList->Count(), 0);
    for (const auto& child : content->GetTransform()->Children()) {
        EXPECT_FALSE(child->Owner()->ActiveSelf()) << child->Owner()->Name();
    }
}

TEST_F(LoopListTest, AListWithoutItsReferencesSaysSoAndStaysInert) {
    const auto object = MakeObject("bare");
    const auto list = object->AttachComponent<LoopScrollView>();
    EXPECT_TRUE(log.Contains("was not assigned on the template"));
    log.Take();
    list->Init(Entries(5), Namer());
    RunFrames();
    EXPECT_EQ(list->itemsList->Count(), 0);
}

class BagWrapTest : public LoopListTest {
protected:
    BagWrapTest() {
        bag = MakeObject("bag", view);
        for (int i = 0; i < 10; ++i) {
            const auto cell = MakeObject("cell" + std::to_string(i), bag);
            cell->GetTransform()->LocalPosition({0, -100.0f * static_cast<float>(i), 0});
            cell->AttachComponent<UIData>();
        }
        wrap = bag->AttachComponent<BagWrapContent>();
        wrap->onInitializeItem = [this](const Ref<SceneObject>& cell, int index) {
            told.emplace_back(cell->Name(), index);
        };
        RunFrames();
    }

    Ref<SceneObject> bag;
    Ref<BagWrapContent> wrap;
    std::vector<std::pair<std::string, int>> told;
};

TEST_F(BagWrapTest, ACellThatLeavesOneSideComesBackOnTheOtherWithinTheRange) {
    // The view's centre moves 600 down: the first cell is then more than 500 above it.
    panel->MoveBy({0, 600});
    const auto first = bag->GetTransform()->GetChild(0);
    EXPECT_EQ(first->LocalPosition().y, -1000);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), std::make_pair(std::string("cell0"), 11));
    EXPECT_EQ(first->Owner()->FindComponent<UIData>()->mIndex(), 11);

    // Places count downwards here: limited to places -49 to -12, the cell that would go to place -11 stays.
    told.clear();
    wrap->minIndex = -49;
    wrap->maxIndex = -12;
    panel->MoveBy({0, 100});
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(bag->GetTransform()->GetChild(1)->LocalPosition().y, -100);
}

}  // namespace
}  // namespace qv
