#include <climits>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "base/file.h"
#include "core/utility/cs_string_builder.h"
#include "core/utility/reference.h"
#include "core/utility/temp_data.h"
#include "core/utility/utility_frame.h"
#include "scene/grid/cs_cell.h"
#include "scene/grid/utility_main_math.h"
#include "support/cell_maps.h"
#include "support/temp_folder.h"
#include "tables/text/cs_string.h"
#include "tables/text/utility_color.h"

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
    const std::string text = "1#x## -2 #3000000000#1";
    EXPECT_THAT(ItemsOf(Math::SplitStringToIntList(text, '#')), ElementsAre(1, -2, 1));
    EXPECT_THAT(ItemsOf(Math::SplitStringToLongList(text, '#')), ElementsAre(1, -2, 3000000000, 1));
    EXPECT_EQ(Math::SplitToHashSetInt(text, '#')->Count(), 2);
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
    const std::string text = "1#y,1#2,1#3,x#4,5,";
    const auto numbers = Math::SplitStringToIntDic(text, ',', '#');
    EXPECT_EQ(numbers->Count(), 1);
    EXPECT_EQ(numbers[1], 2);
    EXPECT_EQ(Math::SplitStringToIntStrDic(text, ',', '#')[1], "y");
}

TEST(Numbers, ReadIntAndTableSizesStayWithinTheirBounds) {
    const auto bytes = ArrayOf<std::uint8_t>({9, 0xFE, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(Math::ReadInt(*bytes, 1), -2);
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

    const auto notched = ListOf<Vector2>({{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}});
    EXPECT_TRUE(Math::IsPointInPolygon({0.5f, 2}, *notched));
    EXPECT_FALSE(Math::IsPointInPolygon({2, 2}, *notched));
    EXPECT_FALSE(Math::IsPointInPolygon({0, 0}, List<Vector2>()));
}

TEST(Geometry, ALineIsSampledInWholeStepsUntilItsEndIsPassed) {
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
    const auto points = ItemsOf(Math::GetLinePointList(1, 2, 5, 2, 4 * CSCell::CELL_WIDTH / 3));
    EXPECT_THAT(points, ElementsAre(Vector3(start.x + 64, start.y, 0), Vector3(start.x + 128, start.y, 0), end));

    EXPECT_FALSE(Math::GetLinePointList(1, 2, 8, 2, 64)) << "A cell off the map";
    EXPECT_FALSE(Math::GetLinePointList(1, 2, 5, 2, -64));
}

TEST(Numbers, AUserCountIsUnusedAtZeroAndBelow) {
    const auto users = New<Reference>();
    EXPECT_TRUE(users->UnUsed());
    users->Retain();
    users->Retain();
    users->Release();
    EXPECT_FALSE(users->UnUsed());
    users->Release();
    users->Release();
    EXPECT_EQ(users->Count, -1);
    EXPECT_TRUE(users->UnUsed());
    users->Count = INT_MAX;
    users->Retain();
    EXPECT_EQ(users->Count, INT_MIN);
}

TEST(Texts, TheBuiltInTipsAreOneSharedMapOfSeventeenTexts) {
    const auto& tips = CSString::tip();
    EXPECT_EQ(tips, CSString::tip());
    EXPECT_EQ(tips->Count(), 17);
    EXPECT_FALSE(tips->ContainsKey(0u));
    EXPECT_EQ((*tips)[5u], "正在更新游戏运行必需的数据 {0}/{1}MB");
    EXPECT_EQ((*tips)[16u], "[b8a586]是否退出游戏？[-]");
    EXPECT_EQ((*tips)[17u], "请确认用户协议");
}

TEST(Texts, TheScratchListsAreAllEmptiedAtOnce) {
    TempData::IntList->Add(1);
    TempData::LongList->Add(2);
    TempData::FloatList->Add(3);
    TempData::StringList->Add("a");
    TempData::V3List->Add({1, 2, 3});
    TempData::V2List->Add({1, 2});
    TempData::V2IntList->Add({1, 2});
    TempData::ClearAll();
    EXPECT_EQ(TempData::IntList->Count() + TempData::LongList->Count() + TempData::FloatList->Count() +
                  TempData::StringList->Count() + TempData::V3List->Count() + TempData::V2List->Count() +
                  TempData::V2IntList->Count(),
              0);
}

TEST(Texts, TheSharedBuilderKeepsItsTextUntilItsNextUserClearsIt) {
    const Value values[] = {1, nullptr, "二"};
    CSStringBuilder::Append("a", "b")->Append(Value(true));
    CSStringBuilder::Append(values);
    EXPECT_EQ(CSString::CombineString({}), "");
    EXPECT_EQ(CSStringBuilder::ToString(), "abTrue1二");
    const std::string pieces[] = {"x", "y"};
    EXPECT_EQ(CSString::CombineString(pieces), "xy");

    const auto spare = CSStringBuilder::GetSB();
    CSStringBuilder::PutSB(*spare->Append(values[0]));
    EXPECT_EQ(CSStringBuilder::GetSB(), spare);
    EXPECT_EQ(spare->Length(), 0);
    CSStringBuilder::Clear();
}

TEST(Texts, SizesAndDigestsOfFiles) {
    const std::pair<std::int64_t, const char*> sizes[] = {
        {-1, "0 B"}, {1023, "1023.00 B"}, {1536, "1.50 KB"}, {1 << 20, "1.00 MB"}, {1LL << 41, "2048.00 GB"}};
    for (const auto& [bytes, text] : sizes) EXPECT_EQ(UtilityFrame::FormatBytes(bytes), text);

    const test::TempFolder folder;
    const std::string path = folder.Path() + "/file";
    EXPECT_EQ(UtilityFrame::GetMD5HashFromFile(path), "");
    ReplaceFile(path, "abc");
    EXPECT_EQ(UtilityFrame::GetMD5HashFromFile(path), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Colours, QualitiesGiveTheirRowsOfTheColourTable) {
    const auto rows = [](ColorType (*colorOf)(int)) {
        std::vector<int> ids;
        for (const int quality : {INT_MIN, 1, 2, 3, 4, 5, 6, 7, 8}) ids.push_back(static_cast<int>(colorOf(quality)));
        return ids;
    };
    EXPECT_THAT(rows(UtilityColor::GetColorTypeByQuality), ElementsAre(1, 116, 117, 118, 119, 121, 122, 1, 1));
    EXPECT_THAT(rows(UtilityColor::GetTitleColorByItemQuality), ElementsAre(57, 1, 6, 3, 2, 39, 5, 57, 57));
    EXPECT_THAT(rows(UtilityColor::GetTitleColorByItemQualityDark), ElementsAre(1, 1, 44, 45, 43, 4, 8, 39, 1));
    EXPECT_EQ(UtilityColor::GetColor2(ColorType{22}).r, 0.4921875f);
    EXPECT_EQ(UtilityColor::GetColor2(ColorType{30}).r, 0.71875f);
}

}  // namespace
}  // namespace qv
