/*
 * Checks the shop table manager's lookups, its filtered and sorted lists and its text splitting,
 * using rows written as protobuf text. The fixture loads the item rows first, because several
 * lists judge a shop row by the item it names as well as by its own columns. A test then loads its
 * shop rows through LoadShop and compares the ids that come back, in order. Item 999 is in no item
 * row and plays the missing item.
 */
#include "tables/items/shop_table.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "support/row_ids.h"
#include "support/table_fixture.h"
#include "tables/items/item_table.h"
#include "tables/table_loader_main.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

class Shop : public TableFixture {
protected:
    Shop() {
        // Items 100 to 102 differ only in sex, for the sex filter. Items 300 to 305 feed the book
        // shop and vary type, sub-type, quality and careers, so that each filter and sort key
        // shows in the result.
        LoadTable<ItemTableManager>("ITEM", R"(
            rows { id: 100 sex: 2 } rows { id: 101 sex: 1 } rows { id: 102 sex: 0 }
            rows { id: 300 type: 3 subtype: 2 quality: 4 career { list: 1 } }
            rows { id: 301 type: 3 subtype: 1 quality: 4 career { list: 0 } }
            rows { id: 302 type: 3 subtype: 2 quality: 1 career { list: [1, 2] } }
            rows { id: 303 type: 3 subtype: 2 quality: 1 career { list: 2 } }
            rows { id: 304 type: 3 subtype: 2 quality: 9 }
            rows { id: 305 type: 4 subtype: 2 career { list: 1 } })");
    }

    Ref<ShopTableManager> LoadShop(std::string_view rows) { return LoadTable<ShopTableManager>("SHOP", rows); }
};

TEST_F(Shop, ThePairIndexKeepsTheLastRowAndTheItemSearchTheFirst) {
    // Pair (5, 100) occurs twice, so the pair index answers with row 2 and the item search with
    // row 1. Id 2 occurs twice as well: the row of type 6 gets no place in the id index but keeps
    // its pair.
    const auto shop = LoadShop(R"(rows { id: 1 type: 5 itemid: 100 } rows { id: 2 type: 5 itemid: 100 }
                                  rows { id: 3 type: 5 itemid: -1 } rows { id: 2 type: 6 itemid: 7 })");

    EXPECT_EQ(shop->GetEntityByTypeAndItemID(5, 100)->id(), 2);
    EXPECT_EQ(shop->GetShopItem(100)->id(), 1);
    EXPECT_EQ(shop->GetEntityByTypeAndItemID(5, -1)->id(), 3);
    EXPECT_FALSE(shop->GetShopItem(UINT32_MAX));
    // A row whose id was taken is in the pair index only.
    EXPECT_EQ(shop->GetEntityByTypeAndItemID(6, 7)->type(), 6);
    EXPECT_FALSE(shop->GetShopItem(7));
    EXPECT_FALSE(shop->GetEntityByTypeAndItemID(5, 7));

    // The pair index is of the file's rows: one that a script enters itself is found by its id alone.
    const auto entered = New<TABLE::SHOP>();
    entered->id(4);
    entered->type(5);
    entered->itemid(100);
    shop->AddTables(entered->id(), entered);
    EXPECT_EQ(shop->Item(4), entered);
    EXPECT_EQ(shop->GetEntityByTypeAndItemID(5, 100)->id(), 2);
}

TEST_F(Shop, LevelAndMergeWindowsDecideWhatIsShown) {
    struct Case {
        const char* field;
        const char* window;
        int value;
        bool shown;
    };
    // Level windows include both ends, so "10#50" shows 10 and 50; merge windows leave out the
    // upper end, so "3#8" shows 7 but not 8. An upper level of 0, or 999 for merges, sets no upper
    // limit. Text without exactly two parts hides nothing. An unreadable lower level drops only
    // that limit, whereas "3#x" drops the merge window whole, as 0 is shown.
    const Case cases[] = {
        {"minShowLevel", "10#50", 9, false},    {"minShowLevel", "10#50", 10, true},
        {"minShowLevel", "10#50", 50, true},    {"minShowLevel", "10#50", 51, false},
        {"minShowLevel", "10#0", 9, false},     {"minShowLevel", "10#0", 1000, true},
        {"minShowLevel", "0#50", 1, true},      {"minShowLevel", "0#50", 51, false},
        {"minShowLevel", "10", 1, true},        {"minShowLevel", "x#50", 1, true},
        {"minShowLevel", "x#50", 51, false},    {"minShowLevel", "10#20#30", 1, true},
        {"openCombineTime", "3#8", 2, false},   {"openCombineTime", "3#8", 3, true},
        {"openCombineTime", "3#8", 7, true},    {"openCombineTime", "3#8", 8, false},
        {"openCombineTime", "3#999", 2, false}, {"openCombineTime", "3#999", 100'000, true},
        {"openCombineTime", "0#0", 0, false},   {"openCombineTime", "3#x", 0, true},
        {"openCombineTime", "3", 0, true},
    };
    std::string rows;
    for (int i = 0; i < std::ssize(cases); ++i) {
        // Each case has its own type, equal to its id, so one load serves all cases and a list can
        // hold only the row under test.
        rows +=
            fmt::format("rows {{ id: {0} type: {0} itemid: 100 {1}: '{2}' }}", i + 1, cases[i].field, cases[i].window);
    }
    const auto shop = LoadShop(rows);

    for (int i = 0; i < std::ssize(cases); ++i) {
        const Case& c = cases[i];
        const bool level = std::string_view(c.field) == "minShowLevel";
        // The third argument is held against openCombineTime and the fourth against minShowLevel;
        // the one not under test is 0.
        const auto shown = shop->GetItemListByType(i + 1, 0, level ? 0 : c.value, level ? c.value : 0, 1, 0);
        EXPECT_EQ(shown->Count(), c.shown ? 1 : 0) << c.field << " " << c.window << " at " << c.value;
    }
}

TEST_F(Shop, CareerAndSexPassOrHoldBackARow) {
    const auto shop = LoadShop(R"(rows { id: 1 type: 5 itemid: 100 career: -1 sex: 1 }
                                  rows { id: 2 type: 5 itemid: 100 career: 0 sex: 2 }
                                  rows { id: 3 type: 5 itemid: 101 career: 3 sex: 0 }
                                  rows { id: 4 type: 5 itemid: 102 }
                                  rows { id: 5 type: 5 itemid: 999 })");

    // The item's sex decides here, not the row's: 2 suits both, while row 4, whose item has sex 0,
    // fails for sex 1. Careers -1 and 0 pass for 3 and 7 alike, and a row whose item is missing is
    // kept.
    EXPECT_THAT(IdsOf(shop->GetItemListByType(5, 0, 0, 1, 1, 3)), ElementsAre(1, 2, 3, 5));
    EXPECT_THAT(IdsOf(shop->GetItemListByType(5, 0, 0, 1, 0, 7)), ElementsAre(1, 2, 4, 5));
    // This list goes by the row's own sex instead: row 3 is listed for sex 0 although its item has
    // sex 1.
    EXPECT_THAT(IdsOf(shop->GetItemListNpcByCareer(5, 3, 0)), ElementsAre(2, 3, 4, 5));
    EXPECT_THAT(IdsOf(shop->GetItemListNpcByCareer(5, -1, 1)), ElementsAre(1, 2));
    EXPECT_THAT(IdsOf(shop->GetItemListNpc(5)), ElementsAre(1, 2, 3, 4, 5));
    // A null row that a script puts in the index is passed over.
    shop->dic->Set(9, nullptr);
    EXPECT_THAT(IdsOf(shop->GetItemListByType(5, 0, 0, 1, 1, 3)), ElementsAre(1, 2, 3, 5));
}

TEST_F(Shop, OfASubstitutionGroupTheLastRowWhoseDayHasComeIsListedAndAllBySort) {
    // Rows 1, 3 and 4 form group 7 and open on days 1, 5 and 3. On day 4 rows 1 and 4 are due, and
    // 4 is later in the file; on day 10 all are due and 4 still wins, because file order counts,
    // not the latest day. Row 2 has no group, so its openDay of 30 does not hold it back.
    const auto shop = LoadShop(R"(rows { id: 1 type: 5 itemid: 100 belong: 7 openDay: 1 sort: 5 }
                                  rows { id: 2 type: 5 itemid: 100 sort: 9 openDay: 30 }
                                  rows { id: 3 type: 5 itemid: 100 belong: 7 openDay: 5 sort: 5 }
                                  rows { id: 4 type: 5 itemid: 100 belong: 7 openDay: 3 sort: 5 }
                                  rows { id: 5 type: 5 itemid: 100 sort: 1 })");

    EXPECT_THAT(IdsOf(shop->GetItemListByType(5, 4, 0, 1, 1, 0)), ElementsAre(5, 4, 2));
    EXPECT_THAT(IdsOf(shop->GetItemListByType(5, 10, 0, 1, 1, 0)), ElementsAre(5, 4, 2));
    EXPECT_THAT(IdsOf(shop->GetItemListByType(5, 2, 0, 1, 1, 0)), ElementsAre(5, 1, 2));
    EXPECT_THAT(IdsOf(shop->GetItemListByType(5, 0, 0, 1, 1, 0)), ElementsAre(5, 2));
}

TEST_F(Shop, BookShopsListTheBooksOfTheCareerSorted) {
    const auto shop = LoadShop(R"(rows { id: 1 type: 8 itemid: 300 } rows { id: 2 type: 8 itemid: 301 }
                                  rows { id: 3 type: 8 itemid: 302 } rows { id: 4 type: 8 itemid: 303 }
                                  rows { id: 5 type: 8 itemid: 304 } rows { id: 6 type: 8 itemid: 305 }
                                  rows { id: 7 type: 8 itemid: 999 } rows { id: 8 type: 9 itemid: 300 })");

    // By quality, then sub-type, then item id; a book without careers is for every career.
    EXPECT_THAT(IdsOf(shop->GetBookShop(0, 1, 8)), ElementsAre(3, 2, 1, 5));
    EXPECT_THAT(IdsOf(shop->GetBookShop(2, 1, 8)), ElementsAre(3, 1, 5));
    EXPECT_THAT(IdsOf(shop->GetBookShop(2, 2, 8)), ElementsAre(4, 5));
    EXPECT_THAT(IdsOf(shop->GetBookShop(0, 0, 8)), ElementsAre(2, 5));
    // Row 7 has no item to compare, so the comparison calls the two equal instead of failing.
    EXPECT_EQ(shop->BookSkillSort(shop->Item(7), shop->Item(1)), 0);
    EXPECT_LT(shop->BookSkillSort(shop->Item(3), shop->Item(1)), 0);
}

TEST_F(Shop, APurchaseLimitIsTheFirstFrequencyOrWeeklyLimitOfTheItem) {
    const auto shop = LoadShop(R"(rows { id: 1 itemid: 100 } rows { id: 2 itemid: 100 weekBuy: 3 frequency: 0 }
                                  rows { id: 3 itemid: 100 frequency: 8 }
                                  rows { id: 4 itemid: 101 itemId2: 102 frequency: 4 weekBuy: 6 }
                                  rows { id: 5 itemid: 103 weekBuy: -2 })");

    // Row 1 has no limit, so the search goes on to row 2, where a frequency of 0 gives way to the
    // weekly 3. Row 4 counts for its itemId2 alone: 102 gets its frequency 4, ahead of the weekly
    // 6, and 101 gets 0. A negative limit also gives 0.
    EXPECT_EQ(shop->GetShopFrequencyBuyItemId(100), 3);
    EXPECT_EQ(shop->GetShopFrequencyBuyItemId(101), 0);
    EXPECT_EQ(shop->GetShopFrequencyBuyItemId(102), 4);
    EXPECT_EQ(shop->GetShopFrequencyBuyItemId(103), 0);
    shop->dic->Set(9, nullptr);  // A null row that a script puts in the index is passed over.
    // An item without a limit makes the search run through the whole index, so it must meet the
    // null row.
    EXPECT_EQ(shop->GetShopFrequencyBuyItemId(101), 0);

    EXPECT_EQ(shop->GetItemTb(shop->Item(4))->id(), 102);
    EXPECT_EQ(shop->GetItemTb(shop->Item(1))->id(), 100);
    EXPECT_FALSE(shop->GetItemTb(shop->Item(5)));
    EXPECT_FALSE(shop->GetItemTb(nullptr));
}

TEST_F(Shop, TheBagShopListIsKeptUntilTheNextLoad) {
    const auto shop = ShopTableManager::Instance();
    const auto early = shop->bagShopList();
    EXPECT_THAT(IdsOf(early), IsEmpty());

    LoadShop("rows { id: 4 type: 0 } rows { id: 5 type: 2 } rows { id: 6 type: 0 }");
    const auto bag = shop->bagShopList();
    EXPECT_THAT(IdsOf(bag), ElementsAre(4, 6));
    EXPECT_EQ(shop->bagShopList(), bag);
    // The load leads to a new list and does not fill the old one, so a caller that kept the early
    // list still sees it empty.
    EXPECT_THAT(IdsOf(early), IsEmpty());
}

TEST_F(Shop, NumbersAreTakenFromATextAndTheRestLeftOut) {
    const auto shop = ShopTableManager::Instance();
    // Spaces around a number are accepted, and "x" leaves no zero behind, so positions in the
    // result need not match those in the text.
    EXPECT_THAT(shop->SplitStringToIntList("3#x#5# -4 ", u'#')->Span(), ElementsAre(3, 5, -4));
    EXPECT_THAT(shop->SplitStringToIntList("", u'#')->Span(), IsEmpty());
    EXPECT_THAT(shop->SplitStringToIntList("7、8", u'、')->Span(), ElementsAre(7, 8));
}

TEST_F(Shop, ATruncatedFileIsLoggedAndCounted) {
    const auto tracker = TableLoaderMain::Instance();
    int allLoaded = 0;
    tracker->onLoadAllTable += [&] { ++allLoaded; };
    tracker->IsStartCalculate = true;

    PutTableBytes("SHOP", "\x0A\x05\x08");
    ShopTableManager::Instance()->OnLoad("Shop");
    // For a file not yet loaded, OnLoad only asks; the failure comes when a frame runs. The table
    // is still counted and its resource released, so a bad file does not hold up the all-loaded
    // handlers.
    RunFrames();

    EXPECT_THAT(log.Messages(engine::LogType::Error), ElementsAre(MatchesRegex("Exception:= .+")));
    EXPECT_EQ(allLoaded, 1);
    EXPECT_EQ(ShopTableManager::Instance()->dic->Count(), 0);
    EXPECT_FALSE(resources->GetRes(DataPath("Table/shop.bytes")));
}

}  // namespace
}  // namespace qv::test
