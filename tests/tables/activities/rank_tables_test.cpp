/*
 * Checks what a rank file that does not parse leaves behind, and how awards, tiers, contest
 * paragraphs and event rows are looked up. Broken files go in as raw bytes, OnLoad queues them and
 * the frames run them; the log and the progress of TableLoaderMain then show how far the load got.
 * Rank does not count such a load, while MobaRank does. The award list is gathered from the rows
 * of a file and not from the index, so it also holds rows whose key was taken.
 */
#include "tables/activities/rank_tables.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "support/table_fixture.h"
#include "tables/activities/sundry_tables.h"
#include "tables/table_loader_main.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

using RankTables = TableFixture;

// Reduces the rows to their ranks in list order, so that ElementsAre can compare them.
std::vector<int> RanksOf(const Ref<List<Ref<TABLE::RANKAWARDS>>>& rows) {
    std::vector<int> ranks;
    for (const auto& row : rows->Span()) ranks.push_back(row->rank());
    return ranks;
}

TEST_F(RankTables, ATruncatedRankFileIsLoggedAndNotCountedAndTheNextFrameGoesOn) {
    const auto tracker = TableLoaderMain::Instance();
    int allLoaded = 0;
    tracker->onLoadAllTable += [&] { ++allLoaded; };
    tracker->IsStartCalculate = true;
    // A row that announces five bytes and has one.
    PutTableBytes("RANK", "\x0A\x05\x08");
    PutTable("TIP", R"(rows { id: 1 context: "after" })");
    // Rank is queued ahead of Tip, so Tip gets its row only if the failure before it does not stop
    // the loading.
    RankTableManager::Instance()->OnLoad("Rank");
    TipTableManager::Instance()->OnLoad("Tip");

    RunFrames(3);
    // No space follows the equals sign here, unlike in the message of MobaRank in the next test.
    EXPECT_THAT(log.Messages(engine::LogType::Error), ElementsAre(MatchesRegex("Exception:=[^ ].*")));
    EXPECT_EQ(log.TakeExceptions().size(), 1u);
    EXPECT_THAT(RankTableManager::Instance()->Dic()->Count(), 0);
    EXPECT_EQ(TipTableManager::Instance()->Item(1)->context(), "after");
    // Two loads were asked for and one was counted, 1 / 2, so the event for a complete set is not
    // raised.
    EXPECT_EQ(tracker->CurLoadProgress(), 0.5f);
    EXPECT_EQ(allLoaded, 0);
    // The load broke off, and its resource is left not marked as deletable.
    EXPECT_FALSE(resources->GetLoadedRes(DataPath("Table/rank.bytes"))->IsCanBeDelete);
}

TEST_F(RankTables, ATruncatedFileOfAnotherRankTableIsCountedWithoutRows) {
    PutTableBytes("MOBARANK", "\x0A\x05\x08");
    const auto tracker = TableLoaderMain::Instance();
    MobaRankTableManager::Instance()->OnLoad("MobaRank");
    RunFrames();
    EXPECT_THAT(log.Messages(engine::LogType::Error), ElementsAre(MatchesRegex("Exception:= .+")));
    // The only load is counted although it brought no rows, which makes the progress 1 / 1.
    EXPECT_EQ(tracker->CurLoadProgress(), 1);
    EXPECT_EQ(MobaRankTableManager::Instance()->Dic()->Count(), 0);
}

TEST_F(RankTables, RankAwardsOfMapTypeFifteenAreListedEvenWhenTheirKeyIsTaken) {
    // 40 << 7 | 15 is id 40 with mapType 15 and occurs in two rows. 41 << 7 | 14 has mapType 14
    // and stays off the list.
    const auto awards = LoadTable<RankAwardsTableManager>("RANKAWARDS", fmt::format(R"(
        rows {{ id10_mapType7: {0} rank: 1 }} rows {{ id10_mapType7: {0} rank: 2 }} rows {{ id10_mapType7: {1} rank: 3 }}
        rows {{ id10_mapType7: -1 rank: 4 }} rows {{ rank: 5 }})",
                                                                                    40 << 7 | 15, 41 << 7 | 14));

    EXPECT_EQ(awards->Item(40)->rank(), 1);
    EXPECT_EQ(std::tuple(awards->Item(40)->id(), awards->Item(40)->mapType()), std::tuple(40, 15));
    EXPECT_EQ(awards->Item(1023)->mapType(), 127);
    EXPECT_EQ(awards->Item(0)->rank(), 5);
    // Rank 2 lost key 40 to rank 1, so Item does not reach it, but the list has both.
    EXPECT_THAT(RanksOf(awards->_rankawardses), ElementsAre(1, 2));

    // A second load starts the list afresh: rank 6 replaces 1 and 2 instead of following them.
    LoadTable<RankAwardsTableManager>("RANKAWARDS", fmt::format("rows {{ id10_mapType7: {} rank: 6 }}", 40 << 7 | 15));
    EXPECT_THAT(RanksOf(awards->_rankawardses), ElementsAre(6));
    // Only the rows of a file join the list, not those that a script hands to the per-row steps.
    awards->PostProcess(awards->Item(40));
    awards->AddTables(99, awards->Item(40));
    EXPECT_THAT(RanksOf(awards->_rankawardses), ElementsAre(6));
    PutTableBytes("RANKAWARDS", "\x0A\x05\x08");
    awards->OnLoad("RANKAWARDS");
    RunFrames();
    EXPECT_THAT(RanksOf(awards->_rankawardses), ElementsAre(6)) << "a file that does not parse keeps the list";
    log.TakeExceptions();
}

TEST_F(RankTables, ATierIsNamedByItsFirstRowOfTheRankAndSubRank) {
    const auto tiers = LoadTable<MobaRankTableManager>(
        "MOBARANK",
        R"(rows { id: 1 rank: 2 secRank: 3 rankName: "first" } rows { id: 2 rank: 2 secRank: 3 rankName: "x" }
                       rows { id: 3 rank: 2 secRank: 4 rankName: "other" })");
    EXPECT_EQ(tiers->GetRankNameByRank(2, 3), "first");
    EXPECT_EQ(tiers->GetRankNameByRank(2, 4), "other");
    // An unknown tier gives an empty name.
    EXPECT_EQ(tiers->GetRankNameByRank(3, 3), "");

    // Another manager, such as a script may make, names the tiers of the one that the scripts load.
    const auto other = New<MobaRankTableManager>();
    const auto own = New<TABLE::MOBARANK>();
    own->rank(7);
    own->secRank(7);
    own->rankName("own");
    other->AddTables(1, own);
    EXPECT_EQ(other->GetRankNameByRank(2, 3), "first");
    EXPECT_EQ(other->GetRankNameByRank(7, 7), "");
}

TEST_F(RankTables, AContestParagraphKnowsItsOrderAndWhetherItIsTheLast) {
    // Without rows the order falls back to 1, and paragraph 0 counts as the end of an order that
    // has none.
    EXPECT_EQ(JunBeiDaSaiNewTableManager::GetOrderIndex(5), 1);
    EXPECT_TRUE(JunBeiDaSaiNewTableManager::IsEndTask(9, 0));
    LoadTable<JunBeiDaSaiNewTableManager>("JUNBEIDASAINEW", R"(
        rows { id: 1 order: 2 paragr: 5 } rows { id: 2 order: 3 paragr: 5 }
        rows { id: 3 order: 2 paragr: 1 } rows { id: 4 order: 2 paragr: 7 } rows { id: 5 order: 2 paragr: 6 }
        rows { id: 6 order: 4 paragr: 0 } rows { id: 7 order: 4 paragr: -1 })");

    // Paragraph 5 stands in orders 2 and 3, and the first row decides. Paragraph 8 stands in none
    // and gives 1.
    EXPECT_EQ(JunBeiDaSaiNewTableManager::GetOrderIndex(5), 2);
    EXPECT_EQ(JunBeiDaSaiNewTableManager::GetOrderIndex(8), 1);
    // The end is the highest paragraph and not the one of the last row: order 2 has 5, 1, 7 and 6
    // in that sequence.
    EXPECT_TRUE(JunBeiDaSaiNewTableManager::IsEndTask(2, 7));
    EXPECT_FALSE(JunBeiDaSaiNewTableManager::IsEndTask(2, 6));
    EXPECT_TRUE(JunBeiDaSaiNewTableManager::IsEndTask(9, 0));
    EXPECT_TRUE(JunBeiDaSaiNewTableManager::IsEndTask(4, -1));
    EXPECT_FALSE(JunBeiDaSaiNewTableManager::IsEndTask(4, 0));
    // A null row that a script puts in the index is passed over.
    JunBeiDaSaiNewTableManager::Instance()->dic->Set(9, nullptr);
    EXPECT_TRUE(JunBeiDaSaiNewTableManager::IsEndTask(2, 7));
}

TEST_F(RankTables, AnAbsentListColumnIsNull) {
    const auto events = LoadTable<Kuafusundry2TableManager>("KUAFUSUNDRY2", "rows { id: 1 week { list: [1, 2] } }");
    const auto event = events->Item(1);
    EXPECT_THAT(event->week()->list()->Span(), ElementsAre(1, 2));
    // List columns missing from the row are null and not empty lists, so a reader has to test them
    // before calling list().
    EXPECT_FALSE(event->opentime() || event->awards() || event->mapID());
}

}  // namespace
}  // namespace qv::test
