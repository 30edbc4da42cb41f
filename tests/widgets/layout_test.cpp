/*
 * Checks where Grid and Table put their children, with positions worked out by hand from cell
 * sizes. Cells are added first, then either a frame runs, which performs the pending layout, or
 * Reposition does it at once. The positions are those of the cells' centres, with y falling
 * downwards, and are read in child order.
 */
#include "engine/world/scene_object.h"
#include "widget_fixture.h"
#include "widgets/grid.h"
#include "widgets/spring_position.h"
#include "widgets/table.h"

namespace qv::widgets {
namespace {

using namespace engine;

class LayoutTest : public test::WidgetFixture {
protected:
    /// Children of the container, each with a centred widget of that size, named "0", "1" and so on.
    void AddCells(Component& container, const std::vector<glm::ivec2>& sizes) {
        // The names matter beyond telling cells apart: the custom sorting below compares them as
        // text.
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const auto widget = MakeObject(std::to_string(i), container.Owner())->AttachComponent<Widget>();
            widget->SetDimensions(sizes[i].x, sizes[i].y);
        }
    }

    static std::vector<Vector2> Places(const Component& container) {
        std::vector<Vector2> places;
        for (const Ref<Transform>& child : container.GetTransform()->Children()) {
            // Only x and y are kept. Since children are read in their own order, entry i stays
            // cell "i" even when a table sorts its cells differently.
            places.emplace_back(child->LocalPosition());
        }
        return places;
    }
};

TEST_F(LayoutTest, AGridFillsLinesAndMovesTheWholeToItsPivot) {
    const auto grid = MakeObject("Grid", panel->Owner())->AttachComponent<Grid>();
    grid->maxPerLine = 3;
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    AddCells(*grid, std::vector<glm::ivec2>(7, {10, 10}));
    RunFrames();
    EXPECT_EQ(Places(*grid),
              (std::vector<Vector2>{{0, 0}, {100, 0}, {200, 0}, {0, -50}, {100, -50}, {200, -50}, {0, -100}}));

    // The cells' positions span 0 to 200 and 0 to -100, so centring moves everything by (-100,
    // 50). The flag asks for a new layout in the next frame.
    grid->pivot = Pivot::Center;
    grid->repositionNow = true;
    RunFrames();
    EXPECT_EQ(Places(*grid)[0], Vector2(-100, 50));

    // An inactive child keeps its place out of the layout.
    grid->pivot = Pivot::TopLeft;
    grid->arrangement = GridArrangement::Vertical;
    grid->maxPerLine = 2;
    // Cells 3 to 6 remain children and still appear in the places, so only the first three entries
    // are compared. Filling downwards with two per line puts the third cell at the top of a second
    // column.
    for (int i = 3; i < 7; ++i) grid->GetTransform()->GetChild(i)->Owner()->SetActive(false);
    grid->Reposition();
    const auto places = Places(*grid);
    EXPECT_EQ(std::vector<Vector2>(places.begin(), places.begin() + 3),
              (std::vector<Vector2>{{0, 0}, {0, -50}, {100, 0}}));
}

TEST_F(LayoutTest, ASmoothGridSpringsItsCellsHome) {
    const auto grid = MakeObject("Grid", panel->Owner())->AttachComponent<Grid>();
    grid->cellWidth = 30;
    grid->animateSmoothly = true;
    AddCells(*grid, {{10, 10}, {10, 10}});
    RunFrames();
    const Ref<Transform> second = grid->GetTransform()->GetChild(1);
    EXPECT_LT(second->LocalPosition().x, 30.f) << "on its way";
    // The position can be compared exactly because the spring ends on its target and then disables
    // itself. The component was added by the grid, not by AddCells.
    RunFrames(120);
    EXPECT_EQ(second->LocalPosition(), Vector3(30, 0, 0));
    EXPECT_FALSE(second->Owner()->FindComponent<SpringPosition>()->Enabled());
}

TEST_F(LayoutTest, ATableSizesColumnsAndRowsToTheirLargestCells) {
    const auto table = MakeObject("Table", panel->Owner())->AttachComponent<Table>();
    table->columns = 2;
    AddCells(*table, {{40, 20}, {10, 30}, {20, 10}});
    int layouts = 0;
    // Subscribed before the first frame, so that the initial layout is counted, and counted only
    // once.
    table->onReposition += [&] { ++layouts; };
    RunFrames();
    // Columns 40 and 10 wide, rows 30 and 10 tall; each cell's top-left corner at its cell's.
    EXPECT_EQ(Places(*table), (std::vector<Vector2>{{20, -10}, {45, -15}, {10, -35}}));
    EXPECT_EQ(layouts, 1);

    table->cellAlignment = Pivot::Center;
    table->pivot = Pivot::Center;
    // Padding applies on both sides of a cell: columns become 42 and 12, rows 34 and 14. The
    // second cell's centre is at 42 + 6 = 48 before the shift by half of the whole.
    table->padding = {1, 2};
    table->Reposition();
    // The whole is 54 by 48; each cell is centred within its own.
    EXPECT_EQ(Places(*table), (std::vector<Vector2>{{21 - 27, -17 + 24}, {48 - 27, -17 + 24}, {21 - 27, -41 + 24}}));

    table->pivot = Pivot::BottomLeft;
    table->cellAlignment = Pivot::BottomLeft;
    table->padding = {0, 0};
    table->direction = TableDirection::Up;
    table->sorting = TableSorting::Custom;
    // A negative result puts a first, so comparing b with a reverses the order by name to 2, 1, 0.
    table->onCustomSort = [](const Ref<Transform>& a, const Ref<Transform>& b) {
        return b->Owner()->Name().compare(a->Owner()->Name());
    };
    table->Reposition();
    // Reversed: 2 and 1 in the bottom row, columns 40 and 10 wide, then 0 above them.
    const auto places = Places(*table);
    // The bottom row is as tall as cell 1, 30, and cells sit in its bottom left corner: cell 2 is
    // centred at (20 / 2, 10 / 2). Cell 0 starts above it, at 30 + 20 / 2 = 40.
    EXPECT_EQ(places[2], Vector2(10, 5));
    EXPECT_EQ(places[1], Vector2(45, 15));
    EXPECT_EQ(places[0], Vector2(20, 40));
}

}  // namespace
}  // namespace qv::widgets
