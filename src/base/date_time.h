#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

inline constexpr std::int64_t kTicksPerMillisecond = 10'000;
inline constexpr std::int64_t kTicksPerSecond = 1'000 * kTicksPerMillisecond;
inline constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

/// A length of time in ticks of 100 ns.
struct TimeSpan {
    std::int64_t ticks = 0;

    double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }

    auto operator<=>(const TimeSpan&) const = default;
};

/// A calendar instant with no zone attached, in ticks of 100 ns from 0001-01-01 00:00 to the end of 9999.
/// Making one outside that range raises the argument-out-of-range error.
class DateTime {
public:
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    DateTime() = default;
    explicit DateTime(std::int64_t ticks);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static DateTime UtcNow();
    /// The wall clock of this machine's zone.
    static DateTime Now();

    std::int64_t Ticks() const { return mTicks; }
    int Year() const;
    int Month() const;
    int Day() const;
    /// 0 is Sunday.
    int DayOfWeek() const { return static_cast<int>((mTicks / kTicksPerDay + 1) % 7); }
    int Hour() const { return Part(3'600 * kTicksPerSecond, 24); }
    int Minute() const { return Part(60 * kTicksPerSecond, 60); }
    int Second() const { return Part(kTicksPerSecond, 60); }
    int Millisecond() const { return Part(kTicksPerMillisecond, 1'000); }

    /// Fills in "yyyy", "MM", "dd", "HH", "mm", "ss" and "fff"; everything else stands for itself.
    std::string ToString(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;

    DateTime operator+(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return {mTicks - other.mTicks}; }
    auto operator<=>(const DateTime&) const = default;

private:
    int Part(std::int64_t unit, int perNextUnit) const { return static_cast<int>(mTicks / unit % perNextUnit); }

    std::int64_t mTicks = 0;
};

}  // namespace qv
