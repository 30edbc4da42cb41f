/*
 * Keeps the server's time as an offset from the local UTC clock: either `refreshTime` sets it and
 * every reading subtracts it, so the clock runs on between heartbeats. Stamps become date-times
 * through `AfterEpoch` with `ZoneTime` added, and the `DateTimeToStamp` pair takes it off again.
 */
#include "network/cs_server_time.h"

#include <cmath>

#include "base/error.h"
#include "base/numbers.h"
#include "network/schema/heart.proto.h"

namespace qv {
namespace {

std::int64_t LocalMilliseconds() {
    return (DateTime::UtcNow().Ticks() - CSServerTime::BaseTimePoke) / kTicksPerMillisecond;
}

DateTime UnixEpoch() {
    return DateTime(CSServerTime::BaseTimePoke);
}

// Stamps come from scripts and servers: one that no date-time can hold raises the argument-out-of-range error.
DateTime AfterEpoch(std::int64_t count, std::int64_t ticksPerUnit) {
    std::int64_t ticks = 0;
    // The sum is tried only once the product has fitted, so a wrapped product never reaches it.
    if (__builtin_mul_overflow(count, ticksPerUnit, &ticks) ||
        __builtin_add_overflow(ticks, CSServerTime::BaseTimePoke, &ticks)) {
        ThrowArgumentOutOfRange("stamp");
    }
    return DateTime(ticks);
}

}  // namespace

void CSServerTime::refreshTime(const Ref<heart::Heartbeat>& reply) {
    // A reply without a time would put the clock back to 1970.
    if (!reply || reply->nowTime() == 0) return;
    ServernowTime = reply->nowTime() / 1000;
    // Local 10000 against server 9400 gives 600; at local 12000 the server's time then reads
    // 11400.
    delta = LocalMilliseconds() - reply->nowTime();
}

void CSServerTime::refreshTime(std::int64_t serverMilliseconds) {
    // `ServernowTime` keeps the last heartbeat's value here.
    if (serverMilliseconds != 0) delta = LocalMilliseconds() - serverMilliseconds;
}

std::int64_t CSServerTime::TotalMillisecond() const {
    return LocalMilliseconds() - delta;
}

DateTime CSServerTime::ServerNows() const {
    return AfterEpoch(TotalSeconds() + ZoneTime, kTicksPerSecond);
}

DateTime CSServerTime::ServerNowsMilli() const {
    return AfterEpoch(ZoneTime * 1000 + TotalMillisecond(), kTicksPerMillisecond);
}

int CSServerTime::CurTime() {
    // One reading serves both parts: with two, 14:59 turning 15:00 in between could give 1400.
    const DateTime now = Now();
    return now.Hour() * 100 + now.Minute();
}

DateTime CSServerTime::StampToDateTime(double milliseconds) {
    // Halves away from zero.
    return AfterEpoch(Truncate<std::int64_t>(std::round(static_cast<double>(ZoneTime) * 1000 + milliseconds)),
                      kTicksPerMillisecond);
}

DateTime CSServerTime::StampToDateTimeForSecond(std::int64_t milliseconds) {
    return AfterEpoch(ZoneTime + milliseconds / 1000, kTicksPerSecond);
}

std::int64_t CSServerTime::DateTimeToStamp(DateTime time) {
    // At the default zone, 08:00 on 1970-01-01 gives 28800 - 28800 = 0.
    return (time - UnixEpoch()).ticks / kTicksPerSecond - ZoneTime;
}

std::int64_t CSServerTime::DateTimeToStampForMilli(DateTime time) {
    return (time - UnixEpoch()).ticks / kTicksPerMillisecond - ZoneTime * 1000;
}

TimeSpan CSServerTime::GetLastTimeSeconds(std::int64_t unixSeconds) const {
    // Both sides carry `ZoneTime`, so it cancels out. A sum that wraps is still far out of range,
    // and `AfterEpoch` raises its error.
    return AfterEpoch(WrappingAdd(unixSeconds, ZoneTime), kTicksPerSecond) - ServerNows();
}

}  // namespace qv
