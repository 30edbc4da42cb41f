/*
 * Pins down how UtilityMainMath treats awkward input: parts of a text that don't parse, reads past
 * the end of an array, points on or near an outline, and lines whose step doesn't fit. Most cases
 * need no setup; the line between cells reads the current map, so a map is loaded first.
 */
#include "scene/grid/utility_main_math.h"

#include <climits>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "scene/grid/cs_cell.h"
#include "support/cell_maps.h"

namespace qv {
namespace {

using engine::Vector2;
using engine::Vector3;
using testing::ElementsAre;
using Math = UtilityMainMath;

template <class T>
std::vector<T> ItemsOf(const Ref<List<T>>& list) {
    return {list->Span().begin(), list->Span().end()};
}

TEST(Splitters, SkipWhatIsNotTheNumberAskedFor) {
    // 3000000000 is above INT_MAX, so the int list drops it like "x" and the empty part, while the
    // long list keeps it. The set holds 1 once, hence 2 items.
    const std::string text = "1#x## -2 #3000000000#1";
    EXPECT_THAT(ItemsOf(Math::SplitStringToIntList(text, '#')), ElementsAre(1, -2, 1));
    EXPECT_THAT(ItemsOf(Math::SplitStringToLongList(text, '#')), ElementsAre(1, -2, 3000000000, 1));
    EXPECT_EQ(Math::SplitToHashSetInt(text, '#')->Count(), 2);
    // Pairs go by position: "x" takes its partner 3 with it instead of shifting the rest, and the
    // last 6 has no partner.
    EXPECT_THAT(ItemsOf(Math::SplitToVec2List("1#2#x#3#4#5#6", '#')), ElementsAre(Vector2(1, 2), Vector2(4, 5)));

    const auto list = ListOf({9});
    Math::SplitStringToIntList("4，5", u'，', *list);
    EXPECT_THAT(ItemsOf(list), ElementsAre(4, 5));
    EXPECT_EQ(Math::GetSundryFloatValue("1.5d2"), 1.5f);
    EXPECT_EQ(Math::GetSundryFloatValue("d2"), 0);
}

TEST(Splitters, KeepEmptyPartsButGiveNothingForAnEmptyText) {
    const auto texts = Math::SplitStringToStringLists("a#&&b", '&', '#');
    ASSERT_EQ(texts->Count(), 3);
    EXPECT_THAT(ItemsOf(texts[0]), ElementsAre("a", ""));
    EXPECT_THAT(ItemsOf(texts[1]), ElementsAre(""));
    EXPECT_THAT(ItemsOf(Math::SplitStringToIntLists("1&2#3", '&', '#')[1]), ElementsAre(2, 3));
    EXPECT_TRUE(Math::SplitStringToStringLists("", '&', '#')->IsEmpty());
    EXPECT_TRUE(Math::StrToStrArr("", '#').empty());
}

TEST(Splitters, TheFirstSoundPairOfAKeyWins) {
    // As numbers, 1#y fails, 1#2 is kept and 1#3 comes too late; "x" is no key and 5 has no value.
    // With text values 1#y is sound, so "y" wins.
    const std::string text = "1#y,1#2,1#3,x#4,5,";
    const auto numbers = Math::SplitStringToIntDic(text, ',', '#');
    EXPECT_EQ(numbers->Count(), 1);
    EXPECT_EQ(numbers[1], 2);
    EXPECT_EQ(Math::SplitStringToIntStrDic(text, ',', '#')[1], "y");
}

TEST(Numbers, ReadIntAndTableSizesStayWithinTheirBounds) {
    const auto bytes = ArrayOf<std::uint8_t>({9, 0xFE, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(Math::ReadInt(*bytes, 1), -2);
    // Only three bytes are left from index 2, too few for an int. At INT_MAX, index + 4 would
    // overflow, yet the answer must still be 0.
    EXPECT_EQ(Math::ReadInt(*bytes, 2), 0);
    EXPECT_EQ(Math::ReadInt(*bytes, INT_MAX), 0);
    EXPECT_THROW(Math::ReadInt(*bytes, -1), IndexOutOfRangeError);

    const std::pair<int, int> sizes[] = {{INT_MIN, 1}, {0, 1}, {2, 2}, {3, 4}, {1000, 1024}, {(1 << 30) + 1, 1 << 30}};
    for (const auto& [cap, size] : sizes) EXPECT_EQ(Math::TableSizeFor(cap), size) << cap;
}

TEST(Geometry, TellsInsideFromOutside) {
    const auto inDiamond = [](Vector2 p) { return Math::IsPointIn({0, -2}, {2, 0}, {0, 2}, {-2, 0}, p); };
    EXPECT_TRUE(inDiamond({1, 1}));
    EXPECT_FALSE(inDiamond({1.5f, 1}));
    EXPECT_FALSE(inDiamond({-1.5f, 1}));

    // The notch dips to (2, 1), so (2, 2) lies above the outline although it is within the
    // bounding box.
    const auto notched = ListOf<Vector2>({{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}});
    EXPECT_TRUE(Math::IsPointInPolygon({0.5f, 2}, *notched));
    EXPECT_FALSE(Math::IsPointInPolygon({2, 2}, *notched));
    EXPECT_FALSE(Math::IsPointInPolygon({0, 0}, List<Vector2>()));
}

TEST(Geometry, ALineIsSampledInWholeStepsUntilItsEndIsPassed) {
    // The start is cut to 10 and the step to (12, -16), giving x = 22, 34, 46. The start itself is
    // left out, and the first point past the end is kept.
    EXPECT_THAT(ItemsOf(Math::SampleLine({10.9f, 0}, {40, -40}, 21)),
                ElementsAre(Vector3(22, -16, 0), Vector3(34, -32, 0), Vector3(46, -48, 0)));
    EXPECT_TRUE(Math::SampleLine({1, 1}, {1.5f, 1}, 5)->IsEmpty());
    EXPECT_FALSE(Math::SampleLine({0, 0}, {9, 9}, 0));
    EXPECT_FALSE(Math::SampleLine({0, 0}, {9, 9}, -1));
}

TEST(Geometry, ALineBetweenCellsRunsFromCentreToCentreOfTheCurrentMap) {
    test::LoadMap(test::OpenMap(8, 4));
    const Vector2 start = test::CellAt(1, 2)->LocalPosition2();
    const Vector3 end(test::CellAt(5, 2)->LocalPosition2(), 0);
    // With cells 48 wide the step is 64 and the distance 192, so the third point falls exactly on
    // the end.
    const auto points = ItemsOf(Math::GetLinePointList(1, 2, 5, 2, 4 * CSCell::CELL_WIDTH / 3));
    EXPECT_THAT(points, ElementsAre(Vector3(start.x + 64, start.y, 0), Vector3(start.x + 128, start.y, 0), end));

    EXPECT_FALSE(Math::GetLinePointList(1, 2, 8, 2, 64)) << "A cell off the map";
    EXPECT_FALSE(Math::GetLinePointList(1, 2, 5, 2, -64));
}

}  // namespace
}  // namespace qv
