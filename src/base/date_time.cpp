#include "base/date_time.h"

#include <chrono>
#include <ctime>

#include <fmt/core.h>

#include "base/error.h"
#include "base/numbers.h"
#include "base/text.h"

namespace qv {
namespace {

namespace chrono = std::chrono;

constexpr std::int64_t kUnixEpochDay = DateTime::kUnixEpochTicks / kTicksPerDay;
constexpr std::int64_t kEndTicks = 3'652'059 * kTicksPerDay;  // 10000-01-01

chrono::year_month_day DateOf(std::int64_t ticks) {
    return chrono::sys_days(chrono::days(ticks / kTicksPerDay - kUnixEpochDay));
}

}  // namespace

DateTime::DateTime(std::int64_t ticks) : mTicks(ticks) {
    if (ticks < 0 || ticks >= kEndTicks) ThrowArgumentOutOfRange("ticks");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const auto date = chrono::year(year) / month / day;
    if (year < 1 || year > 9999 || !InRange(month, 13) || !InRange(day, 32) || !date.ok()) {
        ThrowArgumentOutOfRange("date");
    }
    if (!InRange(hour, 24) || !InRange(minute, 60) || !InRange(second, 60)) ThrowArgumentOutOfRange("time");

    const std::int64_t days = chrono::sys_days(date).time_since_epoch().count() + kUnixEpochDay;
    mTicks = days * kTicksPerDay + ((hour * 60 + minute) * 60 + second) * kTicksPerSecond;
}

DateTime DateTime::UtcNow() {
    const chrono::nanoseconds sinceEpoch = chrono::system_clock::now().time_since_epoch();
    return DateTime(kUnixEpochTicks + sinceEpoch.count() / 100);
}

DateTime DateTime::Now() {
    const DateTime utc = UtcNow();
    const std::time_t seconds = (utc.mTicks - kUnixEpochTicks) / kTicksPerSecond;
    std::tm local{};
    localtime_r(&seconds, &local);
    return utc + TimeSpan{local.tm_gmtoff * kTicksPerSecond};
}

int DateTime::Year() const {
    return static_cast<int>(DateOf(mTicks).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(DateOf(mTicks).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(DateOf(mTicks).day()));
}

std::string DateTime::ToString(std::string_view pattern) const {
    const std::pair<std::string_view, int> fields[] = {{"yyyy", Year()},      {"MM", Month()},  {"dd", Day()},
                                                       {"HH", Hour()},        {"mm", Minute()}, {"ss", Second()},
                                                       {"fff", Millisecond()}};
    std::string text(pattern);
    for (const auto& [mark, number] : fields) text = ReplaceAll(text, mark, fmt::format("{:0{}}", number, mark.size()));
    return text;
}

DateTime DateTime::operator+(TimeSpan span) const {
    // A sum that wraps is negative, and refused like any other outside the range.
    return DateTime(WrappingAdd(mTicks, span.ticks));
}

}  // namespace qv
