/*
 * Tests the text helpers, from splitting and number parsing to formatting, Unicode, versions,
 * dates and JSON, on fixed inputs with exact results. Many cases sit at edges: the ends of number
 * ranges, invalid bytes, leap days and extreme nesting.
 */
#include "base/text.h"

#include <gmock/gmock.h>

#include "base/date_time.h"
#include "base/format.h"
#include "base/json.h"
#include "base/numbers.h"
#include "base/unicode.h"
#include "base/version.h"

namespace qv {
namespace {

using testing::ElementsAre;

TEST(Split, KeepsEmptyPieces) {
    EXPECT_THAT(Split("#a##", '#'), ElementsAre("", "a", "", ""));
    EXPECT_THAT(Split("", '#'), ElementsAre(""));
    EXPECT_THAT(Split("a\r\nb\n", "\r\n"), ElementsAre("a", "b\n"));
}

TEST(Parse, TakesTheWholeTextOrNothing) {
    EXPECT_EQ(TryParse<int>(" +12\t"), 12);
    // The magnitude 2147483648 does not fit an int, only its negative does.
    EXPECT_EQ(TryParse<int>("-2147483648"), std::numeric_limits<int>::min());
    EXPECT_EQ(TryParse<float>("-.5e1"), -5.0f);
    for (const char* text : {"", " ", "-", "+-1", "- 1", "1 2", "1.0", "0x1", "2147483648"}) {
        EXPECT_FALSE(TryParse<int>(text)) << text;
    }
    EXPECT_FALSE(TryParse<float>("nan"));
    EXPECT_THROW(Parse<std::uint8_t>("-1"), OverflowError);
    EXPECT_THROW(Parse<int>("a"), FormatError);
}

TEST(Truncate, IsDefinedForEveryFloat) {
    EXPECT_EQ(Truncate(-1.9f), -1);
    // 2147483648 is one above the largest int; such values stop at the nearest limit, and NaN
    // becomes 0.
    EXPECT_EQ(Truncate(2147483648.0f), std::numeric_limits<int>::max());
    EXPECT_EQ(Truncate(-HUGE_VALF), std::numeric_limits<int>::min());
    EXPECT_EQ(Truncate(NAN), 0);
    EXPECT_EQ(RoundToInt(2.5f), 2);
}

TEST(Format, WritesNumbersAsScriptsDo) {
    // The double nearest 2.675 lies slightly below it, yet 2.68 is expected, so halves are judged
    // on the decimal digits. A result that rounds to zero loses its minus sign, as -0.04 shows.
    // Doubled braces give literal ones, so "{{{0,3}}}" is a padded field inside braces.
    const std::tuple<const char*, Value, const char*> cases[] = {
        {"{0:D2}", 5, "05"},
        {"{0:D2}", -5, "-05"},
        {"{0:X4}", 255, "00FF"},
        {"{0:x}", -1, "ffffffff"},
        {"{0:F2}", 2.675, "2.68"},
        {"{0:F2}", 9.999f, "10.00"},
        {"{0:F1}", -0.04f, "0.0"},
        {"{0:F0}", 0.5f, "1"},
        {"{0:F2}", 0.005, "0.01"},
        {"{0:F2}", 3, "3.00"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:P0}", 0.256f, "26 %"},
        {"{0:0.00}", 1.5f, "1.50"},
        {"{0:0.##}", 1.5f, "1.5"},
        {"{0:00}s", 7, "07s"},
        {"{0:0.0%}", 0.125, "12.5%"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", 1e10f, "1E+10"},
        {"{0}", true, "True"},
        {"[{0}]", nullptr, "[]"},
        {"{{{0,3}}}", "金", "{  金}"},
        {"{0,-3}|", 1, "1  |"},
    };
    for (const auto& [format, value, expected] : cases) EXPECT_EQ(Format(format, value), expected) << format;

    // The argument is a single double, so {1} has nothing to refer to and D2, a format for
    // integers, must fail.
    for (const char* format : {"{1}", "{", "}", "{a}", "{0,999999999}", "{0:D2}"}) {
        EXPECT_THROW(Format(format, 1.5), FormatError) << format;
    }
}

TEST(Unicode, ConvertsBothWaysAndReplacesWhatIsInvalid) {
    EXPECT_EQ(ToUtf16("aé主😀"), u"aé主😀");
    EXPECT_EQ(ToUtf8(u"aé主😀"), "aé主😀");
    // The emoji lies beyond U+FFFF and takes two units; the other three characters take one each.
    EXPECT_EQ(Utf16Length("aé主😀"), 5);
    // The cut-off E4 B8 becomes one replacement, while C0, 80, F4 and 90 become one each.
    EXPECT_EQ(ToUtf16("\xE4\xB8z\xC0\x80\xF4\x90"), u"\uFFFDz\uFFFD\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(ToUtf8(std::u16string{0xD83D, u'z'}), "\uFFFDz");
}

TEST(Version, HasTwoToFourNumbersInOrderOfSignificance) {
    EXPECT_LT(Version::Parse("1.9"), Version::Parse("1.10"));
    // A missing number sorts below a zero.
    EXPECT_LT(Version::Parse("1.0"), Version::Parse("1.0.0"));
    EXPECT_EQ(Version::Parse("1.2.3").ToString(), "1.2.3");
    for (const char* text : {"1", "1.2.3.4.5", "1.-2", "1..2"}) EXPECT_FALSE(Version::TryParse(text)) << text;
}

TEST(DateTime, FollowsTheCalendar) {
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
    // Adding 1.007 seconds crosses midnight into 29 February, as 2024 is a leap year; 2100 is not.
    const DateTime next = DateTime(2024, 2, 28, 23, 59, 59) + TimeSpan{1'007 * kTicksPerMillisecond};
    EXPECT_EQ(next.ToString("yyyyMMdd_HHmmss.fff"), "20240229_000000.007");
    EXPECT_EQ(next.DayOfWeek(), 4);
    EXPECT_THROW(DateTime(2100, 2, 29), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(9999, 12, 31) + TimeSpan{kTicksPerDay}, ArgumentOutOfRangeError);
}

TEST(Json, KeepsOrderAndSpellingAndGivesTextForms) {
    const std::string text = R"({"z":1.50,"a":[true,null,"é\n"],"big":18446744073709551615})";
    const auto json = Json::Parse("\xEF\xBB\xBF" + text);
    // The byte order mark is gone, and numbers keep their spelling: 1.50 does not become 1.5, and
    // a value of 20 digits survives whole.
    EXPECT_EQ(json->Serialize(), text);
    EXPECT_EQ(json->FindText("z"), "1.50");
    EXPECT_EQ(json->Item("a")->Item(0)->ToString(), "True");
    EXPECT_FALSE(json->FindText("absent"));
    EXPECT_THROW(json->Item("z")->AsInt(), InvalidDataError);
    EXPECT_THROW(json->Item("a")->Item("z"), InvalidDataError);
}

TEST(Json, RefusesDamagedAndBottomlessText) {
    EXPECT_FALSE(Json::TryParse("{\"a\":"));
    EXPECT_FALSE(Json::TryParse(""));
    // The brackets match, so it is the depth alone that must be refused.
    EXPECT_THROW(Json::Parse(std::string(100'000, '[') + std::string(100'000, ']')), FormatError);
}

}  // namespace
}  // namespace qv
