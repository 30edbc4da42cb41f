/*
 * Checks the look-ups of the sign-in, day-charge, VIP and top-up tables: days listed by month,
 * rewards grouped by opening day, VIP levels and rows found by id. Some answers depend on more
 * than the rows. The February list follows the server time set through CSServerTime, and a day
 * with no rewards at or before it gets the group that an earlier call found, so the calls in those
 * tests have to keep their order. Two tests also change the day-charge index before the load and
 * check that TableLoaderMain still counts it.
 */
#include "tables/activities/payment_tables.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "network/cs_server_time.h"
#include "support/row_ids.h"
#include "support/table_fixture.h"
#include "tables/table_control.h"
#include "tables/table_loader_main.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using PaymentTables = TableFixture;

TEST_F(PaymentTables, SignInDaysAreKeyedByTheIdPackedWithTheirDateAndMonth) {
    // The id starts at bit 14, the date at bit 7 and the month at bit 0. The first two rows differ
    // only in their month, so they share key 5.
    const auto days =
        LoadTable<SignInTableManager>("SIGNIN", fmt::format(R"(
        rows {{ id10_sDate7_sMonth7: {} sAward: "first" }}
        rows {{ id10_sDate7_sMonth7: {} sAward: "same id, other month" }}
        rows {{ id10_sDate7_sMonth7: -1 }}
        rows {{ sAward: "no packed column" }})",
                                                            5 << 14 | 17 << 7 | 3, 5 << 14 | 17 << 7 | 4));

    const auto day = days->Item(5);
    ASSERT_TRUE(day);
    EXPECT_EQ(std::tuple(day->sAward(), day->sDate(), day->sMonth()), std::tuple("first", 17, 3));
    EXPECT_EQ(std::tuple(days->Item(1023)->sDate(), days->Item(1023)->sMonth()), std::tuple(127, 127));
    EXPECT_EQ(days->Item(0)->sAward(), "no packed column");
    // Four rows give the keys 5, 5, 1023 and 0, hence three entries.
    EXPECT_EQ(days->Dic()->Count(), 3);
}

TEST_F(PaymentTables, TheDaysOfAMonthStopAt28InAFebruaryOfTheServersYearThatIsNoMultipleOf4) {
    // The March row takes id 1, so the February days use the ids from 2 to 31. With a shared id
    // one of the rows would not be indexed.
    std::string rows = "rows { id10_sDate7_sMonth7: " + std::to_string(1 << 14 | 1 << 7 | 3) + " }";
    for (int day = 1; day <= 30; ++day) {
        rows += fmt::format(" rows {{ id10_sDate7_sMonth7: {} }}", (day + 1) << 14 | day << 7 | 2);
    }
    const auto days = LoadTable<SignInTableManager>("SIGNIN", rows);
    // The clock is set before the list is asked for, because GetSignInList takes the year from it.
    const auto countIn = [&](std::int64_t serverMilliseconds, int month) {
        CSServerTime::Instance()->refreshTime(serverMilliseconds);
        return days->GetSignInList(month)->Count();
    };

    // In a year divisible by 4 the February list is not cut at all: the 30 rows come back, not 29.
    // A month without rows gives an empty list and not null.
    const struct {
        std::int64_t milliseconds;  // Server time, Unix milliseconds.
        int month;
        int count;
    } cases[] = {
        {1'700'000'000'000, 2, 28},  // 2023
        {1'710'000'000'000, 2, 30},  // 2024
        {4'102'444'800'000, 2, 30},  // 2100: no century rule
        // The year is the server's, at UTC+8.
        {1'704'045'600'000, 2, 30},  // 2023-12-31 18:00 UTC, 2024 at the server
        {1'735'668'000'000, 2, 28},  // 2024-12-31 18:00 UTC, 2025 at the server
        {1'700'000'000'000, 3, 1},
        {1'700'000'000'000, 5, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(countIn(c.milliseconds, c.month), c.count) << c.milliseconds;

    CSServerTime::Instance()->refreshTime(1'700'000'000'000);
    const auto february = days->GetSignInList(2);
    EXPECT_EQ((*february)[0]->sDate(), 1);
    EXPECT_EQ((*february)[27]->sDate(), 28);
    EXPECT_NE(february.Get(), days->GetSignInList(2).Get()) << "a new list each call";
    // A null row that a script puts in the index is passed over.
    days->dic->Set(-1, nullptr);
    EXPECT_EQ(days->GetSignInList(3)->Count(), 1);
}

TEST_F(PaymentTables, ADayWithoutRewardsFallsBackToTheLastDayBeforeIt) {
    const auto rewards = LoadTable<DayChargeTableManager>(
        "DAYCHARGE",
        "rows { id: 1 openDay: 1 } rows { id: 2 openDay: 1 } rows { id: 3 openDay: 3 } "
        "rows { id: 4 openDay: 7 }");

    // This has to be the first look-up. Once a group has been found, day 0 returns that group
    // instead of null, as the later call shows.
    EXPECT_FALSE(rewards->GetTableByOpenDay(0));
    EXPECT_THAT(IdsOf(rewards->GetTableByOpenDay(1)), ElementsAre(1, 2));
    EXPECT_THAT(IdsOf(rewards->GetTableByOpenDay(3)), ElementsAre(3));
    // Day 5 has no group of its own. Of the days 1, 3 and 7, day 3 is the last that is not after
    // it.
    EXPECT_THAT(IdsOf(rewards->GetTableByOpenDay(5)), ElementsAre(3));
    EXPECT_THAT(IdsOf(rewards->GetTableByOpenDay(9)), ElementsAre(4));
    // No day at or before 0: the group found last.
    EXPECT_THAT(IdsOf(rewards->GetTableByOpenDay(0)), ElementsAre(4));
    EXPECT_EQ(rewards->GetOpenDay(6), 3);

    // The group itself, which the file stays behind.
    rewards->GetTableByOpenDay(3)->Add(rewards->Item(1));
    // Day 4 falls back to the group of day 3 and so shows the row just added to it.
    EXPECT_THAT(IdsOf(rewards->GetTableByOpenDay(4)), ElementsAre(3, 1));
    EXPECT_TRUE(rewards->array);
}

TEST_F(PaymentTables, DaysAreTakenInTheOrderTheyFirstOccur) {
    const auto rewards = LoadTable<DayChargeTableManager>(
        "DAYCHARGE", "rows { id: 1 openDay: 7 } rows { id: 2 openDay: 1 } rows { id: 3 openDay: 3 }");

    // Day 7 comes first and is already past 5, so the answer is 0 although days 1 and 3 follow.
    // The fallback relies on days that rise in the file.
    EXPECT_EQ(rewards->GetOpenDay(5), 0);
    EXPECT_FALSE(rewards->GetTableByOpenDay(5));
    EXPECT_THAT(IdsOf(rewards->GetTableByOpenDay(1)), ElementsAre(2));
    // No day is found for 5 here either, but the call before found the group of day 1, and that
    // one is returned. Two lines up nothing had been found yet, hence the null.
    EXPECT_THAT(IdsOf(rewards->GetTableByOpenDay(5)), ElementsAre(2));
}

TEST_F(PaymentTables, ASecondLoadGroupsEachRewardOnce) {
    LoadTable<DayChargeTableManager>("DAYCHARGE", "rows { id: 1 openDay: 2 } rows { id: 2 openDay: 2 }");
    const auto rewards = LoadTable<DayChargeTableManager>("DAYCHARGE", "rows { id: 3 openDay: 2 } rows { id: 1 }");

    // Both loads fill the same manager. Ids 1 and 2 stay in its index from the first load and must
    // not enter the group a second time when id 3 joins them.
    EXPECT_THAT(IdsOf(rewards->GetTableByOpenDay(2)), ElementsAre(1, 2, 3));
    EXPECT_EQ(rewards->GetOpenDay(100), 2) << "the second row of id 1 is not indexed";
}

TEST_F(PaymentTables, ARowThatAScriptEnteredAsNullIsInNoDayAndTheLoadStillCounts) {
    const Ref<TableLoaderMain> tracker = TableLoaderMain::Instance();
    int allLoaded = 0;
    // The handler is added and the flag set before the load, so that the event raised by this load
    // is counted.
    tracker->onLoadAllTable += [&] { ++allLoaded; };
    tracker->IsStartCalculate = true;
    // The null row is in the index under id 5 before the file arrives, so the grouping after the
    // load comes across it.
    DayChargeTableManager::Instance()->AddTables(5, nullptr);

    const auto rewards = LoadTable<DayChargeTableManager>("DAYCHARGE", "rows { id: 1 openDay: 2 }");
    EXPECT_EQ(allLoaded, 1);
    EXPECT_THAT(IdsOf(rewards->GetTableByOpenDay(2)), ElementsAre(1));
    EXPECT_EQ(rewards->GetOpenDay(100), 2);
}

TEST_F(PaymentTables, AnIndexThatAScriptTookAwayGroupsNoDayAndTheLoadStillCounts) {
    const Ref<TableLoaderMain> tracker = TableLoaderMain::Instance();
    int allLoaded = 0;
    tracker->onLoadAllTable += [&] { ++allLoaded; };
    tracker->IsStartCalculate = true;
    // Called with an argument, Dic replaces the index. With null there are no rows to group, so
    // the look-ups below give null and 0, yet the load has to be counted.
    DayChargeTableManager::Instance()->Dic(nullptr);

    const auto rewards = LoadTable<DayChargeTableManager>("DAYCHARGE", "rows { id: 1 openDay: 2 }");
    EXPECT_EQ(allLoaded, 1);
    EXPECT_EQ(rewards->GetTableByOpenDay(2), nullptr);
    EXPECT_EQ(rewards->GetOpenDay(100), 0);
}

TEST_F(PaymentTables, VipLevelsLeaveOutLevelZero) {
    std::string rows;
    for (int level = 0; level <= 10; ++level) rows += fmt::format("rows {{ vipLevel: {} }} ", level);
    const auto vip = LoadTable<VIPTableManager>("VIP", rows + "rows { vipLevel: -3 }");

    EXPECT_EQ(vip->GetMaxVipLevel(), 10);
    EXPECT_TRUE(vip->CheckVipLevel(10));
    EXPECT_FALSE(vip->CheckVipLevel(11));
    std::vector<int> levels;
    const auto data = vip->GetVipData();
    for (const auto& row : *data) levels.push_back(row->vipLevel());
    // Only level 0 is left out. The negative level stays, in its place in the file, and does not
    // affect the maximum.
    EXPECT_THAT(levels, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -3));
    EXPECT_FALSE(vip->Item(1)->automaticallyUse());
}

TEST_F(PaymentTables, AnEmptyVipTableHasNoLevels) {
    // The only level is negative, so the maximum stays at 0, while GetVipData still lists the row.
    const auto vip = LoadTable<VIPTableManager>("VIP", "rows { vipLevel: -1 }");
    EXPECT_EQ(vip->GetMaxVipLevel(), 0);
    EXPECT_TRUE(VIPTableManager::Instance()->GetVipData()->Count() == 1);
    TableControl::Instance()->DestroyOnLoadTable();
    // Once the tables are destroyed, the manager behind Instance() gives an empty list and not
    // null.
    EXPECT_THAT(VIPTableManager::Instance()->GetVipData()->Span(), IsEmpty());
}

TEST_F(PaymentTables, TopUpsAreKeyedByIdAndNotByTheirPackedColumn) {
    // 9437184 is 9 << 20, so a key taken from the upper bits of the packed column would be 9. The
    // row is found under its id 3, and Item(9) gives null.
    const auto topUps = LoadTable<RechargeTableManager>("RECHARGE", "rows { id: 3 id7_qian20: 9437184 gold: 60 }");
    EXPECT_EQ(topUps->Item(3)->gold(), 60);
    EXPECT_EQ(topUps->Item(3)->id7_qian20(), 9437184);
    EXPECT_FALSE(topUps->Item(9));
}

}  // namespace
}  // namespace qv::test
