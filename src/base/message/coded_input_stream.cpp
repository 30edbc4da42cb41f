/*
 * Turns wire-format bytes into typed values on top of a `WireReader`, which does the decoding and
 * holds the position and the current limit. Scalar reads funnel into a few reader calls and then
 * reinterpret or zigzag-decode the result. Nested messages and packed fields share one routine
 * that narrows the limit, runs a callback and widens it again. Once the stream is closed the
 * reader is gone, and every read raises.
 */
#include "base/message/coded_input_stream.h"

#include <bit>

#include <google/protobuf/wire_format_lite.h>

#include "base/message/message.h"
#include "base/message/wire_reader.h"
#include "base/scope_exit.h"

namespace qv {
namespace {

using google::protobuf::internal::WireFormatLite;

}  // namespace

// The reader looks into `mCopy`, not into the caller's bytes, so the copy has to be made first;
// the order of the members in the class sees to that.
CodedInputStream::CodedInputStream(std::span<const std::uint8_t> data)
    : mCopy(data.begin(), data.end()), mReader(std::make_unique<WireReader>(mCopy)) {}

CodedInputStream::~CodedInputStream() = default;

Ref<CodedInputStream> CodedInputStream::Borrowing(std::span<const std::uint8_t> data) {
    auto stream = Ref<CodedInputStream>::Adopt(new CodedInputStream);
    stream->mReader = std::make_unique<WireReader>(data);
    return stream;
}

void CodedInputStream::Close() {
    mReader.reset();
}

WireReader& CodedInputStream::Reader() const {
    if (!mReader) throw ObjectDisposedError("The stream's parse has ended.");
    return *mReader;
}

bool CodedInputStream::IsAtEnd() const {
    return Reader().IsAtEnd();
}

std::uint32_t CodedInputStream::ReadTag() {
    return mLastTag = Reader().Tag();
}

void CodedInputStream::SkipLastField() {
    if (mLastTag == 0) throw InvalidOperationError("There is no field to skip.");
    // Clearing the tag makes a second skip raise instead of passing over bytes that belong to the
    // next field.
    Reader().Skip(std::exchange(mLastTag, 0));
}

bool CodedInputStream::ReadBool() {
    return ReadUInt64() != 0;
}

int CodedInputStream::ReadInt32() {
    return static_cast<int>(ReadUInt32());
}

std::int64_t CodedInputStream::ReadInt64() {
    return static_cast<std::int64_t>(ReadUInt64());
}

std::uint32_t CodedInputStream::ReadUInt32() {
    return Reader().Varint32();
}

std::uint64_t CodedInputStream::ReadUInt64() {
    return Reader().Varint64();
}

int CodedInputStream::ReadSInt32() {
    // Zigzag puts the sign in the lowest bit: 1 reads as -1, 2 as 1, 3 as -2.
    return WireFormatLite::ZigZagDecode32(ReadUInt32());
}

std::int64_t CodedInputStream::ReadSInt64() {
    return WireFormatLite::ZigZagDecode64(ReadUInt64());
}

std::uint32_t CodedInputStream::ReadFixed32() {
    return Reader().Fixed32();
}

std::uint64_t CodedInputStream::ReadFixed64() {
    return Reader().Fixed64();
}

float CodedInputStream::ReadFloat() {
    return std::bit_cast<float>(ReadFixed32());
}

double CodedInputStream::ReadDouble() {
    return std::bit_cast<double>(ReadFixed64());
}

std::string CodedInputStream::ReadString() {
    return Reader().Text();
}

std::vector<std::uint8_t> CodedInputStream::ReadBytes() {
    const auto bytes = Reader().Delimited();
    return {bytes.begin(), bytes.end()};
}

template <class Read>
void CodedInputStream::ReadSection(const Read& read) {
    // A peer chooses how deep a script's self-nesting message goes, up to this.
    if (mDepth == kMostNestedLevels) WireReader::Fail("too many levels of nesting");
    // `Enter` narrows the reader to the section and gives back the limit around it, which `Leave`
    // needs to go on after the section.
    const int outerLimit = Reader().Enter();
    ++mDepth;
    // The depth drops again even if `read` raises.
    const ScopeExit unnest([this] { --mDepth; });
    read();
    // A callback that stops early would leave bytes that the outer message would then take for its
    // own fields.
    if (!IsAtEnd()) throw InvalidDataError("A nested message was not read to its end.");
    Reader().Leave(outerLimit);
}

void CodedInputStream::ReadMessage(IMessage& message) {
    ReadSection([&] { message.MergeFrom(*this); });
}

void CodedInputStream::ReadPacked(const Action& readElement) {
    if (!readElement) ThrowArgumentNull("readElement");
    ReadSection([&] {
        while (const std::size_t left = Reader().Rest().size()) {
            readElement();
            // Without progress the loop would never end, since it runs until no bytes are left.
            if (Reader().Rest().size() == left) throw InvalidOperationError("An element's reader read nothing.");
        }
    });
}

}  // namespace qv
