/*
 * Checks the clock that follows the server's time, and the conversions between Unix stamps and a
 * wall clock eight hours ahead of UTC. The clock is one instance per process, so tests set it with
 * refreshTime before they read it. Readings of the running clock are compared with a tolerance,
 * the conversions exactly.
 */
#include "network/cs_server_time.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "network/schema/heart.proto.h"

namespace qv {
namespace {

std::int64_t LocalMilliseconds() {
    return (DateTime::UtcNow().Ticks() - DateTime::kUnixEpochTicks) / kTicksPerMillisecond;
}

TEST(CSServerTimeTest, FollowsTheServerFromTheLastSynchronisation) {
    // The clock is the process's: an earlier test may have set it anywhere.
    CSServerTime& clock = *CSServerTime::Instance();
    // ServernowTime is static and may hold a value from an earlier test, so the check below
    // compares with this copy, not with a fixed number.
    const std::int64_t stamp = CSServerTime::ServernowTime;
    clock.refreshTime(LocalMilliseconds());
    EXPECT_LE(std::abs(clock.TotalMillisecond() - LocalMilliseconds()), 1000);
    // Five seconds behind.
    clock.refreshTime(LocalMilliseconds() - 5'000);
    EXPECT_NEAR(static_cast<double>(LocalMilliseconds() - clock.TotalMillisecond()), 5'000, 1'000);
    // Three inputs without a time must leave the five-second lag alone. Had zero been taken as a
    // time, the lag would be the whole span since 1970.
    clock.refreshTime(std::int64_t{0});
    clock.refreshTime(New<heart::Heartbeat>());
    clock.refreshTime(Ref<heart::Heartbeat>());
    EXPECT_NEAR(static_cast<double>(LocalMilliseconds() - clock.TotalMillisecond()), 5'000, 1'000);
    // Only a heartbeat reply that gives a time sets the server's stamp.
    EXPECT_EQ(CSServerTime::ServernowTime, stamp);
    EXPECT_EQ(clock.TotalSeconds(), clock.TotalMillisecond() / 1000);
}

TEST(CSServerTimeTest, ConvertsBetweenUnixStampsAndTheServersWallClock) {
    const DateTime eightAm(1970, 1, 1, 8);
    // Takes milliseconds but drops the part below a second: 1999 gives 08:00:01. The next form
    // rounds instead, so 1999.5 becomes 2000 and 0.4 becomes 0.
    EXPECT_EQ(CSServerTime::StampToDateTimeForSecond(1'999), DateTime(1970, 1, 1, 8, 0, 1));
    EXPECT_EQ(CSServerTime::StampToDateTime(1'999.5), eightAm + TimeSpan{2'000 * kTicksPerMillisecond});
    EXPECT_EQ(CSServerTime::StampToDateTime(0.4), eightAm);
    EXPECT_EQ(CSServerTime::DateTimeToStamp(eightAm), 0);
    EXPECT_EQ(CSServerTime::DateTimeToStampForMilli(DateTime(2023, 11, 15, 6, 13, 20)), 1'700'000'000'000);
    // The first argument is subtracted from the second: 07:00 less 08:00 is -3600 seconds.
    EXPECT_EQ(CSServerTime::GetSurplusTime(eightAm, DateTime(1970, 1, 1, 7)).TotalSeconds(), -3600);
    EXPECT_THROW(CSServerTime::StampToDateTimeForSecond(INT64_MAX), ArgumentOutOfRangeError);
    EXPECT_THROW(CSServerTime::StampToDateTime(1e300), ArgumentOutOfRangeError);
}

TEST(CSServerTimeTest, GivesTheServersDayAndTime) {
    // 2023-11-14 22:13:20 UTC is Wednesday 06:13 at the server.
    CSServerTime::Instance()->refreshTime(1'700'000'000'000);
    EXPECT_EQ(CSServerTime::DayOfWeek(), 3);
    // Hour times 100 plus minute. The stamp is 20 seconds into 06:13, so the running clock has 40
    // seconds before this would read 614.
    EXPECT_EQ(CSServerTime::CurTime(), 613);
    const TimeSpan left = CSServerTime::Instance()->GetLastTimeSeconds(1'700'000'060);
    EXPECT_NEAR(left.TotalSeconds(), 60, 2);
}

}  // namespace
}  // namespace qv
