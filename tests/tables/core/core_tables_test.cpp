/*
 * Loads small tables from protobuf text through their managers and checks the look-ups on top of
 * them, from tips and colours to boss drops. Several cases drop what LoadTable returns and use
 * static functions, which must reach the same loaded rows. Where a key is given twice the first
 * row counts, and a miss gives an empty text, -1 or false.
 */
#include "support/table_fixture.h"
#include "tables/core/atlas_label_util.h"
#include "tables/core/boss_drop_show.h"
#include "tables/core/model_tables.h"
#include "tables/core/text_tables.h"

namespace qv::test {
namespace {

using CoreTables = TableFixture;

TEST_F(CoreTables, ATipIsFoundByItsNumberOrByTheSecondPartOfAText) {
    const auto tips = LoadTable<ClientTipsTableManager>("CLIENTTIPS", R"(rows { id: 105 context: "full" })");

    EXPECT_EQ(ClientTipsTableManager::GetContext(105), "full");
    EXPECT_EQ(ClientTipsTableManager::GetContext(106), "");
    // Without a '#' the whole text is the number; otherwise the part after the first '#' is. So
    // "a#105#b" asks for 105, while "105#tip" asks for "tip", which is no number and gives an
    // empty text.
    for (const char* text : {"105", "tip#105", "a#105#b"}) EXPECT_EQ(tips->GetContext(text), "full") << text;
    for (const char* text : {"105#tip", "", "#", "tip#106"}) EXPECT_EQ(tips->GetContext(text), "") << text;
}

TEST_F(CoreTables, AColourLookUpLeavesItsRowBehind) {
    LoadTable<ColorTypeTableManager>("COLORTYPE", R"(rows { id: 2 content: "[00FF00]" })");

    EXPECT_EQ(ColorTypeTableManager::GetColorTypeValue(2), "[00FF00]");
    EXPECT_EQ(ColorTypeTableManager::table->id(), 2);
    // A miss must also reset the static `table`, or the next line would still see row 2 from the
    // look-up before.
    EXPECT_EQ(ColorTypeTableManager::GetColorTypeValue(3), "");
    EXPECT_FALSE(ColorTypeTableManager::table);
}

TEST_F(CoreTables, TheFirstLookOfACombatTextReplacesTheBuiltInOne) {
    LoadTable<ThrowTextTableManager>("THROWTEXT", R"(rows { id: 8 num: 6 name: "crit" operatorType: "-" }
                                                     rows { id: 8 num: 7 name: "late" })");

    EXPECT_EQ(AtlasLabelUtil::GetNumType(8), 6);
    EXPECT_EQ(AtlasLabelUtil::GetTextName(8), "crit");
    EXPECT_EQ(AtlasLabelUtil::GetOperatorType(8), "-");
    // The file has no row 28, so 4 and "xixue" come from the built-in entries. 29 is in neither
    // place.
    EXPECT_EQ(AtlasLabelUtil::GetNumType(28), 4);
    EXPECT_EQ(AtlasLabelUtil::GetTextName(28), "xixue");
    EXPECT_EQ(AtlasLabelUtil::GetTextName(29), "");

    // Only the rows of a file are handed over: one that a script adds to the index is not.
    const auto added = New<TABLE::THROWTEXT>();
    added->id(31);
    added->name("added");
    ThrowTextTableManager::Instance()->AddTables(31, added);
    EXPECT_EQ(ThrowTextTableManager::Instance()->Item(31), added);
    EXPECT_EQ(AtlasLabelUtil::GetTextName(31), "");
}

TEST_F(CoreTables, SoundsAreKeyedByIdAndActionAndTheKeyWraps) {
    const auto sounds = LoadTable<AudioTableManager>(
        "AUDIO", "rows { id: 12 volume: 1 } rows { id: 12 action: 3 volume: 2 } rows { id: 1 action: 300 volume: 3 }");

    // The key is action * 10'000'000 + id: a row without an action keeps its plain id, and id 12
    // with action 3 gives 30'000'012.
    EXPECT_EQ(sounds->Item(12)->volume(), 1);
    EXPECT_EQ(sounds->Item(30'000'012)->volume(), 2);
    // 300 * 10'000'000 + 1 is 3'000'000'001, too large for an int; less 2^32 it is -1'294'967'295.
    EXPECT_EQ(sounds->Item(-1'294'967'295)->volume(), 3);
}

TEST_F(CoreTables, PanelsAreFoundByNameAndLayer) {
    const auto panels = LoadTable<GameModelsTableManager>(
        "GAMEMODELS", R"(rows { ID: 7 Model: "Bag" Layer: 1 } rows { ID: 4 Model: "Bag" Layer: 2 })");

    EXPECT_EQ(panels->GetIdByModleName("Bag", 2), 4);
    // Layer -1 stands for whatever layer comes first in the file, hence 7 and not the lower number
    // 4. Names are compared with their case, and a miss is -1.
    EXPECT_EQ(panels->GetIdByModleName("Bag", -1), 7);
    EXPECT_EQ(panels->GetIdByModleName("Bag", 5), -1);
    EXPECT_EQ(panels->GetIdByModleName("bag", -1), -1);
}

TEST_F(CoreTables, OnlyMarkedModelsBearHair) {
    const auto models =
        LoadTable<ModelTableManager>("MODEL", "rows { modelID: 1 resType2: 5 } rows { modelID: 2 resType2: 4 }");

    EXPECT_TRUE(models->IsHairBearingModify(1));
    EXPECT_FALSE(models->IsHairBearingModify(2));
    EXPECT_FALSE(models->IsHairBearingModify(3));
}

TEST_F(CoreTables, ABossShowsItsDropsOnlyWithinTheRangeOfItsFirstRow) {
    LoadTable<BossDropShowTableManager>("BOSSDROPSHOW",
                                        "rows { id: 1 min: 10 max: 20 } rows { id: 1 min: 21 max: 30 }");

    // Both ends of the range belong to it. Level 21 is refused although the second row covers it,
    // because that row repeats id 1.
    for (const int level : {10, 20}) EXPECT_TRUE(CSMainBossInfo::GetBossDropShow(1, level)) << level;
    for (const int level : {9, 21}) EXPECT_FALSE(CSMainBossInfo::GetBossDropShow(1, level)) << level;
    EXPECT_FALSE(CSMainBossInfo::GetBossDropShow(2, 15));
}

}  // namespace
}  // namespace qv::test
