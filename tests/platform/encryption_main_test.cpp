/*
 * Sends texts and bytes through the encoding functions and back, and checks the tables behind
 * them. Version texts use a table with several substitutes for each character, byte arrays use a
 * shift, and SDK texts add corrections at two positions. Empty, null and unmapped input is covered
 * along with the round trips.
 */
#include "platform/encryption_main.h"

#include <map>
#include <set>

#include <gtest/gtest.h>

#include "support/captured_log.h"

namespace qv {
namespace {

TEST(EncryptionMainTest, VersionTextsComeBackAndScrambleDifferentlyEachTime) {
    const std::u16string text = u"http://host:8080/res?v=1.0.2&k=%20 版本";
    const std::u16string once = EncryptionMain::EncrypVersionConfig(text);
    EXPECT_EQ(once.size(), text.size());
    EXPECT_NE(once.substr(0, 4), u"http");
    EXPECT_EQ(EncryptionMain::DeEncrypVersionConfig(once), text);
    bool differs = false;
    // The substitutes are picked anew in each run, and two runs may agree by chance, so up to ten
    // tries are allowed before the test fails.
    for (int i = 0; i < 10 && !differs; ++i) differs = EncryptionMain::EncrypVersionConfig(text) != once;
    EXPECT_TRUE(differs);

    EXPECT_EQ(EncryptionMain::EncrypVersionConfig(u""), u"");
    EXPECT_EQ(EncryptionMain::DeEncrypVersionConfig(u""), u"");
    // Characters that have no entry in the table pass through unchanged, here Chinese characters,
    // a space and a full-width mark.
    EXPECT_EQ(EncryptionMain::EncrypVersionConfig(u"版本 ！"), u"版本 ！");
}

TEST(EncryptionMainTest, TheVersionTablesAreInversesWithDistinctSubstitutes) {
    EncryptionMain::InitConfigEncryptDic();
    ASSERT_EQ(EncryptionMain::VersioneEncryptDic->Count(), 71);
    // 71 characters with 3 substitutes each make 213. As the reverse table has just as many
    // entries, no substitute serves twice, and decoding is unambiguous.
    ASSERT_EQ(EncryptionMain::VersionDeEncryptDic->Count(), 213);
    for (const auto& [plain, substitutes] : *EncryptionMain::VersioneEncryptDic) {
        ASSERT_EQ(substitutes.size(), 3u);
        for (const char16_t substitute : substitutes)
            EXPECT_EQ((*EncryptionMain::VersionDeEncryptDic)[substitute], plain);
    }
}

TEST(EncryptionMainTest, WithoutATableTheTextStaysAndTheErrorIsLogged) {
    test::CapturedLog log;
    // With no table to use, both directions return their input and log one error each, instead of
    // failing.
    EXPECT_EQ(EncryptionMain::EncrypSDKConfig(u"abc"), u"abc");
    EXPECT_EQ(EncryptionMain::DeEncrypConfig(u"abc", nullptr), u"abc");
    EXPECT_EQ(log.Count("加密字典为空"), 1);
    EXPECT_EQ(log.Count("解密字典为空"), 1);
}

TEST(EncryptionMainTest, TheByteShiftComesBackForEveryByte) {
    auto bytes = New<Bytes>(256);
    for (int i = 0; i < 256; ++i) (*bytes)[i] = static_cast<std::uint8_t>(i);
    const std::u16string text = EncryptionMain::EncryptByteToString(bytes);
    ASSERT_EQ(text.size(), 256u);
    // 256 different results for 256 byte values show that no two bytes are encoded alike.
    EXPECT_EQ(std::set<char16_t>(text.begin(), text.end()).size(), 256u);
    const Ref<Bytes> back = EncryptionMain::DeEncryptStringToByte(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(std::equal(back->begin(), back->end(), bytes->begin(), bytes->end()));
    // The empty cases mirror each other: a null array gives an empty text, and an empty text gives
    // a null array.
    EXPECT_EQ(EncryptionMain::EncryptByteToString(nullptr), u"");
    EXPECT_FALSE(EncryptionMain::DeEncryptStringToByte(u""));
}

TEST(EncryptionMainTest, SdkTextsDecodeWithTheirCorrections) {
    const std::string plain = "{\"渠道\":1}";
    auto bytes = New<Bytes>(static_cast<int>(plain.size()));
    std::copy(plain.begin(), plain.end(), bytes->begin());
    // Raised as the tool that prepares them raises them: by 3 at the second byte and by 5 at the last.
    (*bytes)[1] = static_cast<std::uint8_t>((*bytes)[1] + 3);
    (*bytes)[bytes->Length() - 1] = static_cast<std::uint8_t>((*bytes)[bytes->Length() - 1] + 5);
    EXPECT_EQ(EncryptionMain::DeEncrypSDKConfig(EncryptionMain::EncryptByteToString(bytes)), u"{\"渠道\":1}");
    // A single character has no second byte to correct, and the result is empty.
    EXPECT_EQ(EncryptionMain::DeEncrypSDKConfig(u"x"), u"");
}

TEST(EncryptionMainTest, ServerTextsMapFourSubstitutesOntoEachOf14Characters) {
    std::u16string every;
    for (char32_t c = 0x80; c < 0x10000; ++c) {
        // Surrogates are left out because one alone is not a character.
        if (c < 0xD800 || c > 0xDFFF) every += static_cast<char16_t>(c);
    }
    const std::u16string replaced = EncryptionMain::ReplaceValue(every);
    ASSERT_EQ(replaced.size(), every.size());
    std::map<char16_t, int> plains;
    for (std::size_t i = 0; i < every.size(); ++i) {
        // ASCII is not in the input and each replacement is ASCII, so a changed character is
        // always a mapped one. In all, 14 times 4, or 56, characters change.
        if (replaced[i] != every[i]) ++plains[replaced[i]];
    }
    ASSERT_EQ(plains.size(), 14u);
    for (const auto& [plain, count] : plains) {
        EXPECT_LT(plain, 0x80);
        EXPECT_EQ(count, 4);
    }
    EXPECT_EQ(EncryptionMain::ReplaceValue(u"plain 1.2"), u"plain 1.2");
}

}  // namespace
}  // namespace qv
