/*
 * Swaps characters for substitutes and back in three separate ways. Version texts go through a
 * pair of dictionaries that are built on first use and then shared, server texts through a fixed
 * table that is only read backwards, and SDK texts through a shift between bytes and characters
 * that depends on parity. Characters that a table does not know pass through unchanged, so a text
 * may mix plain and substituted ones.
 */
#include "platform/encryption_main.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <random>

#include "base/bytes.h"
#include "base/unicode.h"
#include "engine/world/log.h"

namespace qv {
namespace {

// The version table: 71 plain characters, and three substitutes each from a stride through the Yi syllables, which
// texts of this game do not use, so that all 213 differ.
constexpr std::u16string_view kVersionPlain =
    u"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.:/_-?=&%";
constexpr int kSubstitutesEach = 3;
constexpr char16_t kVersionBase = 0xA000;
constexpr int kVersionStride = 37;
constexpr int kVersionSpan = 1024;

// The server table: 14 plain characters, four substitutes each, above the ASCII range.
constexpr std::u16string_view kServerPlain = u"0123456789.:_-";
constexpr int kServerSubstitutes = 4;
constexpr char16_t kServerBase = 0x3100;
constexpr int kServerStride = 13;
constexpr int kServerSpan = 64;

// The byte shift: even, so that a value keeps its parity.
constexpr int kOddOffset = 0x4E20;
constexpr int kEvenOffset = 0x3A98;
// The SDK texts' corrections, of the second and of the last byte.
constexpr int kSecondCorrection = 3;
constexpr int kLastCorrection = 5;

static_assert(kVersionPlain.size() == 71 && kServerPlain.size() == 14);

// The stride is odd and the span a power of two, so the indices 0 to 212 land on different offsets
// and no two plain characters share a substitute. For 'a', at position 10, choice 1 gives index
// 31, then 31 * 37 = 1147, modulo 1024 = 123, so U+A07B.
char16_t VersionSubstitute(int plain, int choice) {
    return static_cast<char16_t>(kVersionBase + (plain * kSubstitutesEach + choice) * kVersionStride % kVersionSpan);
}

struct ServerPair {
    char16_t substitute;
    char16_t plain;
};

// Entry i belongs to plain character i / 4, and its substitute comes from the same kind of stride:
// 13 and 64 have no common factor, so the 56 entries differ. Entry 5 gives 65 modulo 64 = 1, so
// U+3101 stands for '1'.
std::array<ServerPair, kServerPlain.size() * kServerSubstitutes> MakeServerTable() {
    std::array<ServerPair, kServerPlain.size() * kServerSubstitutes> pairs{};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        pairs[i] = {static_cast<char16_t>(kServerBase + i * kServerStride % kServerSpan),
                    kServerPlain[i / kServerSubstitutes]};
    }
    return pairs;
}

const auto& ServerTable() {
    static const auto table = MakeServerTable();
    return table;
}

// Works for both directions because adding an even offset keeps the parity: byte 65 becomes 20065,
// which is still odd and so selects the same offset on the way back. Byte 66 becomes 15066.
int OffsetFor(unsigned value) {
    return value % 2 ? kOddOffset : kEvenOffset;
}

}  // namespace

void EncryptionMain::InitConfigEncryptDic() {
    auto scramble = New<ScrambleTable>();
    auto unscramble = New<UnscrambleTable>();
    for (int i = 0; i < static_cast<int>(kVersionPlain.size()); ++i) {
        std::u16string substitutes;
        for (int choice = 0; choice < kSubstitutesEach; ++choice) {
            substitutes += VersionSubstitute(i, choice);
            // The inverse is filled from the very character just appended, so the two tables
            // cannot disagree.
            unscramble->Add(substitutes.back(), kVersionPlain[i]);
        }
        scramble->Add(kVersionPlain[i], substitutes);
    }
    VersioneEncryptDic = scramble;
    VersionDeEncryptDic = unscramble;
}

std::u16string EncryptionMain::EncrypVersionConfig(std::u16string_view text) {
    // Either direction builds both tables. Their contents do not depend on chance, so a text
    // scrambled before a rebuild can still be read after it.
    if (!VersioneEncryptDic) InitConfigEncryptDic();
    return EncrypConfig(text, VersioneEncryptDic);
}

std::u16string EncryptionMain::DeEncrypVersionConfig(std::u16string_view text) {
    if (!VersionDeEncryptDic) InitConfigEncryptDic();
    return DeEncrypConfig(text, VersionDeEncryptDic);
}

std::u16string EncryptionMain::EncrypConfig(std::u16string_view text, const Ref<ScrambleTable>& table) {
    if (!table) {
        engine::Log::Error("加密字典为空");
        return std::u16string(text);
    }
    // Seeded from the clock on each call, so the same text usually scrambles differently each
    // time. Unscrambling is not affected, since all substitutes of a character lead back to it.
    std::mt19937 random(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int> choice(0, kSubstitutesEach - 1);
    std::u16string result;
    result.reserve(text.size());
    for (const char16_t c : text) {
        std::u16string substitutes;
        result += table->TryGetValue(c, substitutes) && !substitutes.empty()
                      ? substitutes[std::min<std::size_t>(choice(random), substitutes.size() - 1)]
                      : c;
    }
    return result;
}

std::u16string EncryptionMain::DeEncrypConfig(std::u16string_view text, const Ref<UnscrambleTable>& table) {
    if (!table) {
        engine::Log::Error("解密字典为空");
        return std::u16string(text);
    }
    std::u16string result;
    result.reserve(text.size());
    for (const char16_t c : text) {
        char16_t plain = 0;
        result += table->TryGetValue(c, plain) ? plain : c;
    }
    return result;
}

std::u16string EncryptionMain::EncryptByteToString(const Ref<Bytes>& bytes) {
    std::u16string text;
    if (!bytes) return text;
    for (const std::uint8_t b : bytes->Span()) text += static_cast<char16_t>(b + OffsetFor(b));
    return text;
}

Ref<Bytes> EncryptionMain::DeEncryptStringToByte(std::u16string_view text) {
    if (text.empty()) return nullptr;
    auto bytes = New<Bytes>(static_cast<int>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i) {
        (*bytes)[static_cast<int>(i)] = static_cast<std::uint8_t>(text[i] - OffsetFor(text[i]));
    }
    return bytes;
}

std::u16string EncryptionMain::DeEncrypSDKConfig(std::u16string_view text) {
    if (text.size() < 2) return {};
    const Ref<Bytes> bytes = DeEncryptStringToByte(text);
    (*bytes)[1] = static_cast<std::uint8_t>((*bytes)[1] - kSecondCorrection);
    // In a text of two characters the second byte is also the last, so it takes both corrections,
    // 8 in all. The casts wrap below zero: 2 - 3 becomes 255.
    const int last = bytes->Length() - 1;
    (*bytes)[last] = static_cast<std::uint8_t>((*bytes)[last] - kLastCorrection);
    return ToUtf16(AsText(bytes->Span()));
}

std::u16string EncryptionMain::EncrypSDKConfig(std::u16string_view text) {
    return EncrypConfig(text, SDKConfigEncryptDic);
}

std::u16string EncryptionMain::ReplaceValue(std::u16string_view text) {
    std::u16string result(text);
    // The order of the pairs does not matter: the replacements are ASCII and the substitutes are
    // not, so a replaced character is never matched again.
    for (const ServerPair& pair : ServerTable())
        std::replace(result.begin(), result.end(), pair.substitute, pair.plain);
    return result;
}

}  // namespace qv
