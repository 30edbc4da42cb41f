#pragma once

// Private to this folder: the one header here that shows the library.

#include <cstdint>
#include <span>
#include <string>

#include <google/protobuf/io/coded_stream.h>

namespace qv {

enum class WireType : std::uint32_t { Varint, Fixed64, LengthDelimited, StartGroup, EndGroup, Fixed32 };

inline constexpr int kWireTypeBits = 3;

constexpr std::uint32_t MakeTag(std::uint32_t fieldNumber, WireType type) {
    return fieldNumber << kWireTypeBits | static_cast<std::uint32_t>(type);
}
constexpr std::uint32_t FieldNumberOf(std::uint32_t tag) {
    return tag >> kWireTypeBits;
}
constexpr WireType WireTypeOf(std::uint32_t tag) {
    return static_cast<WireType>(tag & ((1u << kWireTypeBits) - 1));
}

/// The library's input stream, with every failure raised as the invalid-data error. Inline, for the codec's loop.
class WireReader {
public:
    explicit WireReader(std::span<const std::uint8_t> bytes);

    /// What is left of the innermost section.
    std::span<const std::uint8_t> Rest() {
        const void* next = nullptr;
        int count = 0;
        mStream.GetDirectBufferPointerInline(&next, &count);
        return {static_cast<const std::uint8_t*>(next), static_cast<std::size_t>(count)};
    }
    bool IsAtEnd() { return Rest().empty(); }

    /// 0 at the end of the input or of the innermost section.
    std::uint32_t Tag() {
        if (IsAtEnd()) return 0;
        // The cutoff keeps tags of two bytes, the fields numbered 16 to 2047, off the library's slow path.
        const std::uint32_t tag = mStream.ReadTagWithCutoffNoLastTag(kLargestTwoByteVarint).first;
        if (FieldNumberOf(tag) == 0) Fail("an invalid tag");
        return tag;
    }

    std::uint32_t Varint32() {
        // The library reads only a number of one byte inline; tables are full of larger ones.
        if (const auto rest = Rest(); rest.size() >= kLongestVarint32) {
            std::uint32_t value = 0;
            for (int i = 0; i < kLongestVarint32; ++i) {
                value |= static_cast<std::uint32_t>(rest[i] & 0x7f) << (7 * i);
                if (rest[i] < 0x80) {
                    mStream.Skip(i + 1);
                    return value;
                }
            }
        }
        std::uint32_t value = 0;
        if (!mStream.ReadVarint32(&value)) Fail("a truncated or overlong number");
        return value;
    }
    std::uint64_t Varint64() {
        std::uint64_t value = 0;
        if (!mStream.ReadVarint64(&value)) Fail("a truncated or overlong number");
        return value;
    }
    std::uint32_t Fixed32();
    std::uint64_t Fixed64();

    /// A length and that many bytes, where they lie in the input.
    std::span<const std::uint8_t> Delimited();
    /// What is not valid UTF-8 becomes U+FFFD.
    std::string Text();

    /// Reads a length and ends the input there, until `Leave` is given the result.
    int Enter() { return mStream.PushLimit(Length()); }
    void Leave(int outerLimit) { mStream.PopLimit(outerLimit); }

    /// Passes over the value of the field whose tag was just read.
    void Skip(std::uint32_t tag);

    [[noreturn, gnu::cold]] static void Fail(const char* found);

private:
    static constexpr std::uint32_t kLargestTwoByteVarint = (1u << 14) - 1;
    /// Longer ones, such as a negative int32 in ten bytes, are left to the library.
    static constexpr int kLongestVarint32 = 5;

    int Length() {
        int length = 0;
        if (!mStream.ReadVarintSizeAsInt(&length) || length > std::ssize(Rest())) Fail("a length past its end");
        return length;
    }

    google::protobuf::io::CodedInputStream mStream;
};

}  // namespace qv
