/*
 * Checks how text is formatted from the tip and prompt tables and how colour tags are looked up,
 * put around text and exchanged. The fixture loads a small colour table whose row ids are the
 * values of ColorType, and the expected tags are those of its rows. The last two tests use no
 * fixture, since they look at built-in texts and at fixed mappings from qualities to row ids.
 */
#include <climits>
#include <vector>

#include <gmock/gmock.h>

#include "support/table_fixture.h"
#include "tables/core/text_tables.h"
#include "tables/text/cs_string.h"
#include "tables/text/utility_color.h"

namespace qv::test {
namespace {

using enum ColorType;
using testing::ElementsAre;

class TextHelpers : public TableFixture {
protected:
    // The tags differ from row to row, so a result tells which row was read. Row 9 holds text that
    // is not a colour tag.
    TextHelpers() {
        LoadTable<ColorTypeTableManager>("COLORTYPE", R"(
            rows { id: 1 content: "[ffffff]" } rows { id: 2 content: "[00ff00]" } rows { id: 3 content: "[0000ff]" }
            rows { id: 6 content: "[ffff00]" } rows { id: 25 content: "[ff0000]" } rows { id: 31 content: "[eeeeee]" }
            rows { id: 43 content: "[00cc00]" } rows { id: 44 content: "[0000cc]" } rows { id: 45 content: "[cccc00]" }
            rows { id: 116 content: "[fefefe]" } rows { id: 123 content: "[123123]" } rows { id: 9 content: "no" })");
    }
};

TEST_F(TextHelpers, TipsAndPromptsAreFormattedFromTheirTables) {
    LoadTable<ClientTipsTableManager>("CLIENTTIPS",
                                      R"(rows { id: 5 context: "{0} left" } rows { id: 6 context: "none" })");
    LoadTable<PromptWordTableManager>("PROMPTWORD", R"(rows { id: 7 dec: "Leave {0}?" })");
    // The argument replaces "{0}", so tip 5 becomes "3 left" and prompt 7 "Leave 3?".
    const Value args[] = {Value(3)};

    EXPECT_EQ(CSString::Format(6), "none");
    EXPECT_EQ(CSString::Format(5, args), "3 left");
    // The flag chooses between the two ids: false takes the second, 6, and true the first, 5.
    EXPECT_EQ(CSString::Format(false, 5, 6), "none");
    EXPECT_EQ(CSString::Format(true, 5, 6, args), "3 left");
    // Neither table has a row 8, and a missing row gives empty text.
    EXPECT_EQ(CSString::Format(8), "");
    EXPECT_EQ(CSString::Format2(7u, args), "Leave 3?");
    EXPECT_EQ(CSString::Format2(8), "");
}

TEST_F(TextHelpers, ColoursComeFromTheColourTable) {
    EXPECT_EQ(UtilityColor::BBCode("text", Yellow), "[ffff00]text[-]");
    EXPECT_EQ(UtilityColor::GetColorString(Purple), "");
    EXPECT_EQ(UtilityColor::GetColor(Yellow), engine::Color::Yellow());
    for (const ColorType unreadable : {Purple, TitleColor}) {
        EXPECT_EQ(UtilityColor::GetColor(unreadable), engine::Color::White());
    }

    // True gives row 43 and false row 25. The variants below take other rows for the same flag:
    // GetCode2 answers true with row 2.
    EXPECT_EQ(UtilityColor::GetCode(true) + UtilityColor::GetCode(false), "[00cc00][ff0000]");
    EXPECT_EQ(UtilityColor::GetCode2(true), "[00ff00]");
    EXPECT_EQ(UtilityColor::GetCodeWhiteOrGreen(false), "[eeeeee]");
    EXPECT_EQ(UtilityColor::GetItemNameValue(0), "[fefefe]");
    EXPECT_EQ(UtilityColor::GetItemNameValueDark(7), "[ffffff]");
    EXPECT_EQ(UtilityColor::GetBiaoCheColor(3), "[123123]");
    // Cargo value 3 has row 123 above, while 6 falls back to the white of row 1.
    EXPECT_EQ(UtilityColor::GetBiaoCheColor(6), "[ffffff]");
}

// The text holds the three light shades and one tag, [ff00ff], that is in no row and so must come
// through each exchange unchanged.
TEST_F(TextHelpers, ColourRulesExchangeShadesInTheOrderOfTheirBits) {
    const std::string light = "[ffff00]a[00ff00]b[0000ff]c[ff00ff]";
    std::string text = light;
    UtilityColor::ChangeColor(text, ChangeColorRules::AllLightToDeep);
    EXPECT_EQ(text, "[cccc00]a[00cc00]b[0000cc]c[ff00ff]");
    UtilityColor::ChangeColor(text, ChangeColorRules::AllDeepToLight);
    EXPECT_EQ(text, light);

    // Yellow becomes the second shade, and then the first again.
    UtilityColor::ChangeColor(text, New<List<ChangeColorRules>>(std::vector{ChangeColorRules::YellowToYellow2,
                                                                            ChangeColorRules::Yellow2ToYellow,
                                                                            ChangeColorRules::GreenToGreen2}));
    // Green changes and blue, which no rule names, stays. The order shows in the yellow: were
    // Yellow2ToYellow applied first, it would find no [cccc00], and the text would end up with
    // [cccc00] instead of [ffff00].
    EXPECT_EQ(text, "[ffff00]a[00cc00]b[0000ff]c[ff00ff]");

    // A colour without a tag changes nothing.
    ColorTypeTableManager::Instance()->Dic()->Remove(6);
    UtilityColor::ChangeColor(text, ChangeColorRules::YellowToYellow2);
    EXPECT_EQ(text, "[ffff00]a[00cc00]b[0000ff]c[ff00ff]");
}

TEST(Texts, TheBuiltInTipsAreOneSharedMapOfSeventeenTexts) {
    const auto& tips = CSString::tip();
    EXPECT_EQ(tips, CSString::tip());
    EXPECT_EQ(tips->Count(), 17);
    // Keys start at 1, so the seventeenth text has key 17.
    EXPECT_FALSE(tips->ContainsKey(0u));
    EXPECT_EQ((*tips)[5u], "正在更新游戏运行必需的数据 {0}/{1}MB");
    EXPECT_EQ((*tips)[16u], "[b8a586]是否退出游戏？[-]");
    EXPECT_EQ((*tips)[17u], "请确认用户协议");
}

TEST(Colours, QualitiesGiveTheirRowsOfTheColourTable) {
    // Takes a function pointer so that the three mappings run over the same qualities. INT_MIN and
    // 8 lie outside the range and show the fallback.
    const auto rows = [](ColorType (*colorOf)(int)) {
        std::vector<int> ids;
        for (const int quality : {INT_MIN, 1, 2, 3, 4, 5, 6, 7, 8}) ids.push_back(static_cast<int>(colorOf(quality)));
        return ids;
    };
    EXPECT_THAT(rows(UtilityColor::GetColorTypeByQuality), ElementsAre(1, 116, 117, 118, 119, 121, 122, 1, 1));
    EXPECT_THAT(rows(UtilityColor::GetTitleColorByItemQuality), ElementsAre(57, 1, 6, 3, 2, 39, 5, 57, 57));
    EXPECT_THAT(rows(UtilityColor::GetTitleColorByItemQualityDark), ElementsAre(1, 1, 44, 45, 43, 4, 8, 39, 1));
    // The expected values are 126/256 and 184/256, which a float holds exactly, so they can be
    // compared without a tolerance.
    EXPECT_EQ(UtilityColor::GetColor2(ColorType{22}).r, 0.4921875f);
    EXPECT_EQ(UtilityColor::GetColor2(ColorType{30}).r, 0.71875f);
}

}  // namespace
}  // namespace qv::test
