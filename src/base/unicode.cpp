#include "base/unicode.h"

namespace qv {
namespace {

constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kFirstSupplementary = 0x10000;

}  // namespace

char32_t TakeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) return lead;
    if (lead < 0xC2 || lead > 0xF4) return kReplacementCharacter;

    // The second byte's range rules out overlong forms, surrogates and values beyond U+10FFFF.
    unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    const int trailing = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t codePoint = lead & (0x3Fu >> trailing);
    for (int i = 0; i < trailing; ++i, low = 0x80, high = 0xBF) {
        const unsigned next = text.empty() ? 0 : static_cast<unsigned char>(text.front());
        if (next < low || next > high) return kReplacementCharacter;
        codePoint = codePoint << 6 | (next & 0x3F);
        text.remove_prefix(1);
    }
    return codePoint;
}

char32_t TakeCodePoint(std::u16string_view& text) {
    const char32_t first = text.front();
    text.remove_prefix(1);
    if (first < kFirstHighSurrogate || first > kLastSurrogate) return first;

    const char32_t second = text.empty() ? 0 : text.front();
    if (first >= kFirstLowSurrogate || second < kFirstLowSurrogate || second > kLastSurrogate) {
        return kReplacementCharacter;
    }
    text.remove_prefix(1);
    return kFirstSupplementary + ((first - kFirstHighSurrogate) << 10) + (second - kFirstLowSurrogate);
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
        return;
    }
    const int trailing = codePoint < 0x800 ? 1 : codePoint < kFirstSupplementary ? 2 : 3;
    text += static_cast<char>((0xFF80u >> trailing) | (codePoint >> (6 * trailing)));
    for (int i = trailing - 1; i >= 0; --i) text += static_cast<char>(0x80 | ((codePoint >> (6 * i)) & 0x3F));
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const char32_t codePoint = TakeCodePoint(text);
        if (codePoint < kFirstSupplementary) {
            result += static_cast<char16_t>(codePoint);
        } else {
            result += static_cast<char16_t>(kFirstHighSurrogate + ((codePoint - kFirstSupplementary) >> 10));
            result += static_cast<char16_t>(kFirstLowSurrogate + (codePoint & 0x3FF));
        }
    }
    return result;
}

std::string ToUtf8(std::u16string_view text) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) AppendUtf8(result, TakeCodePoint(text));
    return result;
}

int Utf16Length(std::string_view text) {
    int length = 0;
    while (!text.empty()) length += TakeCodePoint(text) < kFirstSupplementary ? 1 : 2;
    return length;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

}  // namespace qv
