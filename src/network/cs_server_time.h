#pragma once

#include <cstdint>

#include "base/date_time.h"
#include "core/singleton.h"

namespace qv {

namespace heart {
class Heartbeat;
}

/// The server's clock, in milliseconds since 1970 UTC, and its wall clock at UTC+8.
///
/// Every date-time here shows the server zone's wall clock; the stamps are Unix times.
class QV_SCRIPT CSServerTime final : public Singleton<CSServerTime> {
public:
    /// 1970-01-01 00:00 in ticks from 0001-01-01.
    static inline std::int64_t BaseTimePoke = DateTime::kUnixEpochTicks;
    /// The server's offset from UTC, in seconds.
    static inline std::int64_t ZoneTime = 28800;
    /// The server's time at the last heartbeat that set the clock, in seconds since 1970 UTC.
    static inline std::int64_t ServernowTime = 0;
    static inline int timepart = 8;
    static inline int ServerMergeCount = 0;

    /// Sets the clock from a heartbeat's reply. A null reply, or one that gives no time, changes nothing.
    void refreshTime(const Ref<heart::Heartbeat>& reply);
    /// Sets the clock to a server time in milliseconds since 1970 UTC; 0 changes nothing.
    void refreshTime(std::int64_t serverMilliseconds);

    /// The server's time in milliseconds since 1970 UTC.
    QV_PROPERTY std::int64_t TotalMillisecond() const;
    QV_PROPERTY std::int64_t TotalSeconds() const { return TotalMillisecond() / 1000; }
    /// The server's wall clock, to the second.
    QV_PROPERTY DateTime ServerNows() const;
    /// The server's wall clock, to the millisecond.
    QV_PROPERTY DateTime ServerNowsMilli() const;

    QV_PROPERTY static DateTime Now() { return Instance()->ServerNows(); }
    /// Sunday 0 to Saturday 6.
    QV_PROPERTY static int DayOfWeek() { return Now().DayOfWeek(); }
    /// Hour × 100 + minute: 14:35 gives 1435.
    QV_PROPERTY static int CurTime();

    /// To the nearest millisecond.
    static DateTime StampToDateTime(double milliseconds);
    /// Whole seconds of the stamp only.
    static DateTime StampToDateTimeForSecond(std::int64_t milliseconds);
    /// Unix seconds, truncated.
    static std::int64_t DateTimeToStamp(DateTime time);
    /// Unix milliseconds, truncated.
    static std::int64_t DateTimeToStampForMilli(DateTime time);
    /// Negative when `end` is earlier.
    static TimeSpan GetSurplusTime(DateTime now, DateTime end) { return end - now; }
    /// From now until the Unix seconds.
    TimeSpan GetLastTimeSeconds(std::int64_t unixSeconds) const;

    /// The clock keeps its offset.
    void Reset() {}
    void Update() {}

private:
    // Local UTC milliseconds minus the server's.
    std::int64_t delta = 0;
};

}  // namespace qv
