/*
 * Drives the grid container through real scene objects and checks where cells stand, which objects
 * are reused and what happens when a callback changes the grid midway. Tests set layout values and
 * then a count, and read live cells from the control list and parked ones from the restore list.
 * The first fixture clones one template object, while the second registers templates by id with a
 * manager whose pools supply and take back the cells. Small components on cells call back into the
 * grid or list as they are switched off.
 */
#include <utility>

#include <gmock/gmock.h>

#include "support/world_fixture.h"
#include "ui/lists/cs_go_template_manager.h"
#include "ui/lists/ui_grid_container.h"
#include "widgets/widget.h"

namespace qv {
namespace {

using engine::SceneObject;
using engine::Vector3;

// Keeps list order, so the expectations check which cell stands where and not just the set of
// places.
std::vector<Vector3> Positions(const List<Ref<SceneObject>>& cells) {
    std::vector<Vector3> positions;
    for (const Ref<SceneObject>& cell : cells) positions.push_back(cell->GetTransform()->LocalPosition());
    return positions;
}

class GridContainerTest : public test::WorldFixture {
protected:
    Ref<UIGridContainer> MakeGrid() {
        auto grid = MakeObject("grid")->AttachComponent<UIGridContainer>();
        grid->controlTemplate = cell;
        return grid;
    }

    // Initialised after the base fixture is constructed, so the world is there when MakeObject
    // runs.
    Ref<SceneObject> cell = MakeObject("cell");
};

TEST_F(GridContainerTest, CellsFillRowsOrColumnsAndThePivotShiftsTheWhole) {
    const auto grid = MakeGrid();
    grid->CellWidth(100);
    grid->CellHeight(50);
    grid->MaxPerLine(3);
    grid->MaxCount(7);
    // Cell i stands at column i % 3 and row i / 3, with y running downwards: cell 5 is column 2,
    // row 1, so (200, -50).
    EXPECT_THAT(Positions(*grid->controlList),
                testing::ElementsAre(Vector3(0, 0, 0), Vector3(100, 0, 0), Vector3(200, 0, 0), Vector3(0, -50, 0),
                                     Vector3(100, -50, 0), Vector3(200, -50, 0), Vector3(0, -100, 0)));
    EXPECT_FALSE(cell->ActiveSelf());

    // The pivot is a plain field, so the new value needs an explicit rebuild to move the cells.
    grid->pivot = widgets::Pivot::Center;
    grid->RebuildCells();
    // First and last columns are 200 apart and first and last rows 100, so centring moves the
    // first cell by half of each: 100 left and 50 up.
    EXPECT_EQ(grid->controlList->Span()[0]->GetTransform()->LocalPosition(), Vector3(-100, 50, 0));

    grid->pivot = widgets::Pivot::TopLeft;
    grid->MaxPerLine(2);
    grid->MaxCount(3);
    grid->arrangement(Arrangement::Vertical);
    // Two cells now fill a column before the next one starts, which puts the third at the top of
    // column 1.
    EXPECT_THAT(Positions(*grid->controlList),
                testing::ElementsAre(Vector3(0, 0, 0), Vector3(0, -50, 0), Vector3(100, 0, 0)));

    // The fraction is cut off, not rounded: 150.7 reads back as 150.
    grid->CellWidth(150.7f);
    EXPECT_EQ(grid->CellWidth(), 150);
}

TEST_F(GridContainerTest, TheFlowWrapsWhenHalfTheNextCellWouldReachTheWidth) {
    const auto grid = MakeGrid();
    // Set on the template before a count is asked for, so that the clones carry the width.
    cell->AttachComponent<widgets::Widget>()->SetDimensions(100, 20);
    grid->MaxWidth(300);
    grid->CellHeight(40);
    grid->WidthDependLength(true);
    grid->MaxCount(4);
    // Cells step by 120. The third starts at 240, and 240 plus half its width is 290, under 300,
    // so it stays; a fourth at 360 would pass the limit and opens the next row.
    EXPECT_THAT(Positions(*grid->controlList),
                testing::ElementsAre(Vector3(0, 0, 0), Vector3(120, 0, 0), Vector3(240, 0, 0), Vector3(0, -40, 0)));
}

TEST_F(GridContainerTest, ShrinkingParksFromTheEndAndGrowingReusesTheFirstParked) {
    const auto grid = MakeGrid();
    grid->MaxCount(5);
    // Copied out because the control list changes with each count; the copy tells later which
    // object is which.
    const std::vector<Ref<SceneObject>> made(grid->controlList->Span().begin(), grid->controlList->Span().end());
    grid->MaxCount(2);
    const auto parked = grid->GetRestoreList();
    ASSERT_EQ(parked->Count(), 3);
    EXPECT_EQ((*parked)[0], made[4]);
    EXPECT_EQ((*parked)[2], made[2]);
    EXPECT_FALSE(made[4]->ActiveSelf());
    EXPECT_EQ(grid->oldMaxCount, 5);

    grid->MaxCount(4);
    // The parked order was 4, 3, 2. Growing by two takes 4 and then 3 from its front, so live
    // order no longer matches creation order and cell 2 stays parked.
    EXPECT_THAT(grid->controlList->Span(), testing::ElementsAre(made[0], made[1], made[4], made[3]));
    EXPECT_TRUE(made[4]->ActiveSelf());
    std::vector<Ref<SceneObject>> visited;
    grid->forEachCell([&](const Ref<SceneObject>& each) { visited.push_back(each); });
    EXPECT_THAT(visited, testing::ElementsAre(made[0], made[1], made[4], made[3], made[2]));
}

/// Asks its grid for another count when its cell is switched off, as a script's handler on a cell may.
class RecountOnDeactivation final : public engine::Component {
public:
    Ref<UIGridContainer> grid;
    int count = 0;

private:
    void OnDeactivated() override {
        // Clearing the field first makes this run once, even if the nested call switches cells off
        // again, and the local reference keeps the grid alive meanwhile.
        if (const auto target = std::exchange(grid, nullptr)) target->MaxCount(count);
    }
};

TEST_F(GridContainerTest, ACellThatAsksForFewerCellsAsItIsParkedLeavesTheGridAtTheNewCount) {
    const auto grid = MakeGrid();
    grid->MaxCount(5);
    const std::vector<Ref<SceneObject>> made(grid->controlList->Span().begin(), grid->controlList->Span().end());
    // Shrinking parks from the end, so the last cell's handler runs while the outer change still
    // has cells to park.
    const auto handler = made[4]->AttachComponent<RecountOnDeactivation>();
    handler->grid = grid;
    handler->count = 1;
    grid->MaxCount(3);
    // The nested request for 1 wins over the outer 3. One live and four parked add up to the five
    // made, so no cell is lost or parked twice.
    EXPECT_THAT(grid->controlList->Span(), testing::ElementsAre(made[0]));
    EXPECT_EQ(grid->GetRestoreList()->Count(), 4);
    EXPECT_EQ(grid->MaxCount(), 1);
}

TEST_F(GridContainerTest, AnActionThatEmptiesTheGridStillMeetsEveryCellThatWasLiveAndThenTheParkedOnes) {
    const auto grid = MakeGrid();
    grid->MaxCount(3);
    const std::vector<Ref<SceneObject>> made(grid->controlList->Span().begin(), grid->controlList->Span().end());
    std::vector<Ref<SceneObject>> visited;
    grid->forEachCell([&](const Ref<SceneObject>& each) {
        visited.push_back(each);
        grid->MaxCount(0);
    });
    // The live pass covers the three cells present at the start. The parked pass comes afterwards
    // and finds the same three, now in parking order, so each is visited twice.
    EXPECT_THAT(visited, testing::ElementsAre(made[0], made[1], made[2], made[2], made[1], made[0]));
}

TEST_F(GridContainerTest, DestroyingTheGridHandsEachScriptValueToItsAction) {
    const auto grid = MakeGrid();
    grid->scriptDic->Add(0, Value(std::string("a")));
    grid->scriptDic->Add(1, Value(std::string("b")));
    std::vector<std::string> seen;
    grid->destroyAction = [&](const Value& item) { seen.push_back(item.ToString()); };
    engine::DestroyImmediately(grid->Owner());
    EXPECT_THAT(seen, testing::ElementsAre("a", "b"));
}

class RecycleGridTest : public test::WorldFixture {
protected:
    RecycleGridTest() {
        // Has to exist before the manager is first asked for, since the manager's object ends up
        // beneath it.
        MakeObject("UI Root");
        manager = CSGOTemplateManager::Instance();
        manager->Register(1, MakeObject("one"));
        manager->Register(2, MakeObject("two"));
        grid = MakeObject("grid")->AttachComponent<UIGridContainerRecycle>();
        grid->goTemplate = 1;
    }

    // An id without a pool counts as 0, the same as an empty pool.
    int Pooled(int id) const {
        const auto pool = manager->poolDic->GetOrDefault(id);
        return pool ? pool->Count() : 0;
    }

    Ref<CSGOTemplateManager> manager;
    Ref<UIGridContainerRecycle> grid;
};

TEST_F(RecycleGridTest, TheManagerKeepsTemplatesOffScreenAndHandsOutPooledObjectsFirst) {
    EXPECT_EQ(manager->Owner()->GetTransform()->Parent()->Name(), "UI Root");
    EXPECT_EQ(manager->Owner()->GetTransform()->Position(), Vector3(10000, 0, 0));
    EXPECT_TRUE(manager->Registered(1));
    EXPECT_EQ(manager->GetTemplateName(1), "one");

    Ref<SceneObject> made;
    ASSERT_TRUE(manager->Get(1, made));
    manager->Put(1, made);
    EXPECT_EQ(made->Name(), "one");
    EXPECT_EQ(made->GetTransform()->Parent(), manager->GetTransform());
    List<Ref<SceneObject>> list;
    ASSERT_TRUE(manager->Get(1, 3, list));
    // The pooled object comes first and the other two are supplied after it.
    EXPECT_EQ(list[0], made);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_FALSE(manager->Get(9, 1, list));
    EXPECT_FALSE(manager->Get(9, made));
    // A failed request also clears the output, which still held the earlier object.
    EXPECT_EQ(made, nullptr);

    const auto prefab = manager->UnRegister(2);
    EXPECT_EQ(prefab->Name(), "two");
    EXPECT_FALSE(manager->Registered(2));
}

/// Empties a list when its object is switched off, as a script's handler on a cell may.
class EmptyListOnDeactivation final : public engine::Component {
public:
    Ref<List<Ref<SceneObject>>> list;

private:
    void OnDeactivated() override {
        if (const auto target = std::exchange(list, nullptr)) target->Clear();
    }
};

TEST_F(RecycleGridTest, AListGivenBackIsPooledWholeWhenAHandlerEmptiesItOnTheWay) {
    const auto list = New<List<Ref<SceneObject>>>();
    ASSERT_TRUE(manager->Get(1, 3, *list));
    const std::vector<Ref<SceneObject>> made(list->Span().begin(), list->Span().end());
    // Switching off an object that is already off raises no event, so the items must be active for
    // the handler to run.
    for (const Ref<SceneObject>& item : made) item->SetActive(true);
    made[0]->AttachComponent<EmptyListOnDeactivation>()->list = list;

    manager->Put(1, *list);
    // All three must arrive although the caller's list is emptied during the call.
    EXPECT_EQ(Pooled(1), 3);
    for (const Ref<SceneObject>& item : made) {
        EXPECT_FALSE(item->ActiveSelf());
        EXPECT_EQ(item->GetTransform()->Parent(), manager->GetTransform());
    }
}

TEST_F(RecycleGridTest, ASwitchedTemplateTakesTheCellsBackUnderTheOldIdAndKeepsTheCount) {
    grid->MaxCount(3);
    ASSERT_EQ(grid->controlList->Count(), 3);
    EXPECT_EQ(grid->controlList->Span()[0]->GetTransform()->Parent(), grid->GetTransform());
    EXPECT_TRUE(grid->controlList->Span()[0]->ActiveSelf());

    grid->goTemplate = 2;
    grid->RebuildCells();
    // The cells go back under id 1, which they came from, although the field already says 2 by the
    // time of the rebuild.
    EXPECT_EQ(Pooled(1), 3);
    EXPECT_EQ(grid->MaxCount(), 3);
    ASSERT_EQ(grid->controlList->Count(), 3);
    EXPECT_EQ(grid->controlList->Span()[0]->Name().substr(0, 3), "two");
    EXPECT_EQ(grid->oldGoTemplate(), 2);

    grid->ClearObject();
    EXPECT_EQ(Pooled(2), 3);
    EXPECT_EQ(grid->MaxCount(), 0);
    EXPECT_EQ(grid->controlList->Count(), 0);
}

TEST_F(RecycleGridTest, ParkedCellsComeBackBeforeThePoolIsAskedAndFreeCellsTakeTheirPositions) {
    // Two positions for three cells; the expectations leave the third cell's place open.
    grid->posArr = {{5, 6, 0}, {7, 8, 0}};
    grid->arrangement(Arrangement::Free);
    grid->MaxCount(3);
    const Ref<SceneObject> last = grid->controlList->Span()[2];
    EXPECT_EQ(grid->controlList->Span()[1]->GetTransform()->LocalPosition(), Vector3(7, 8, 0));
    grid->MaxCount(1);
    grid->MaxCount(3);
    // Parked as the third, then the second: they come back in that order.
    EXPECT_EQ(grid->controlList->Span()[1], last);
    EXPECT_EQ(grid->GetRestoreList()->Count(), 0);
}

}  // namespace
}  // namespace qv
