#pragma once

#include <string>
#include <string_view>

#include "base/array.h"
#include "base/dictionary.h"

namespace qv {

/// Scramblers that keep configuration texts from casual reading; they protect nothing. They work on UTF-16 code
/// units, and are the scripts' to use.
class QV_SCRIPT EncryptionMain {
public:
    EncryptionMain() = delete;

    using ScrambleTable = Dictionary<char16_t, std::u16string>;
    using UnscrambleTable = Dictionary<char16_t, char16_t>;

    /// Each of the 71 plain characters has three substitutes, chosen at random.
    static inline Ref<ScrambleTable> VersioneEncryptDic;
    /// The inverse: 213 substitutes.
    static inline Ref<UnscrambleTable> VersionDeEncryptDic;
    /// Nothing builds it, so the SDK texts are never scrambled here.
    static inline Ref<ScrambleTable> SDKConfigEncryptDic;

    static std::u16string EncrypVersionConfig(std::u16string_view text);
    static std::u16string DeEncrypVersionConfig(std::u16string_view text);
    /// A null table logs the error and gives the text back.
    static std::u16string EncrypConfig(std::u16string_view text, const Ref<ScrambleTable>& table);
    static std::u16string DeEncrypConfig(std::u16string_view text, const Ref<UnscrambleTable>& table);
    /// Builds both version tables afresh.
    static void InitConfigEncryptDic();

    /// One character per byte. Null gives the empty text.
    static std::u16string EncryptByteToString(const Ref<Bytes>& bytes);
    /// One byte per character, its low 8 bits. The empty text gives null.
    static Ref<Bytes> DeEncryptStringToByte(std::u16string_view text);
    /// The byte shift, two corrections and UTF-8. A text of fewer than two characters gives the empty text.
    static std::u16string DeEncrypSDKConfig(std::u16string_view text);
    static std::u16string EncrypSDKConfig(std::u16string_view text);

    /// Replaces the server table's substitutes by their plain characters.
    static std::u16string ReplaceValue(std::u16string_view text);
};

}  // namespace qv
