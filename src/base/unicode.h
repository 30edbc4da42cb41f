#pragma once

#include <string>
#include <string_view>

// Conversions between UTF-8 and UTF-16. Whatever is not valid becomes U+FFFD; nothing here raises.
namespace qv {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view text);

/// The length in UTF-16 code units, which is how scripts count.
int Utf16Length(std::string_view text);

/// Removes the first character from `text`, which must not be empty, and returns it.
char32_t TakeCodePoint(std::string_view& text);
char32_t TakeCodePoint(std::u16string_view& text);

void AppendUtf8(std::string& text, char32_t codePoint);

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// The text without the byte-order mark that it may start with.
std::string_view WithoutByteOrderMark(std::string_view text);

}  // namespace qv
