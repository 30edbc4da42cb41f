/*
 * Encodes values by appending to one growing byte buffer, with static counterparts that compute
 * sizes without writing. Integers end up as 64-bit varints, and strings, bytes and messages get
 * their length first. That length must be known before the body, so a message is asked for its
 * size, then written, then checked against it.
 */
#include "base/message/coded_output_stream.h"

#include <bit>
#include <limits>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include "base/message/message.h"

namespace qv {
namespace {

using google::protobuf::internal::WireFormatLite;
using Coder = google::protobuf::io::CodedOutputStream;

// A varint holds 7 bits per byte, so 64 bits need up to 10 bytes; fixed-width numbers need at most
// 8.
constexpr int kLongestNumber = 10;

// `encode` returns the position after its last byte, so only the bytes it used are appended.
template <class Number>
void Append(std::vector<std::uint8_t>& bytes, Number number, std::uint8_t* (*encode)(Number, std::uint8_t*)) {
    std::uint8_t encoded[kLongestNumber];
    bytes.insert(bytes.end(), encoded, encode(number, encoded));
}

// The length prefix plus the content: 300 bytes need a 2-byte prefix, so 302. The content is
// checked on its own and again with its prefix, as the sum can pass the limit when the content
// does not.
int DelimitedSize(std::size_t length) {
    return EncodedSize(Coder::VarintSize64(EncodedSize(length)) + length);
}

}  // namespace

int EncodedSize(std::size_t size) {
    if (size > std::numeric_limits<int>::max()) throw OverflowError("A message must be smaller than 2 GB.");
    return static_cast<int>(size);
}

void CodedOutputStream::WriteLength(int length) {
    // A negative length would otherwise be sign-extended into a huge 10-byte varint.
    if (length < 0) ThrowArgumentOutOfRange("length");
    WriteInt32(length);
}

void CodedOutputStream::WriteUInt64(std::uint64_t value) {
    Append(mBytes, value, Coder::WriteVarint64ToArray);
}

void CodedOutputStream::WriteSInt64(std::int64_t value) {
    // Small negative numbers stay short: -1 becomes 1 and takes one byte, where `WriteInt64` would
    // take ten. 32-bit values come through here too and get the same encoding as a 32-bit zigzag
    // would give.
    WriteUInt64(WireFormatLite::ZigZagEncode64(value));
}

void CodedOutputStream::WriteFixed32(std::uint32_t value) {
    Append(mBytes, value, Coder::WriteLittleEndian32ToArray);
}

void CodedOutputStream::WriteFixed64(std::uint64_t value) {
    Append(mBytes, value, Coder::WriteLittleEndian64ToArray);
}

void CodedOutputStream::WriteFloat(float value) {
    WriteFixed32(std::bit_cast<std::uint32_t>(value));
}

void CodedOutputStream::WriteDouble(double value) {
    WriteFixed64(std::bit_cast<std::uint64_t>(value));
}

void CodedOutputStream::WriteString(std::string_view value) {
    WriteBytes({reinterpret_cast<const std::uint8_t*>(value.data()), value.size()});
}

void CodedOutputStream::WriteBytes(std::span<const std::uint8_t> value) {
    WriteLength(EncodedSize(value.size()));
    mBytes.insert(mBytes.end(), value.begin(), value.end());
}

void CodedOutputStream::WriteMessage(const IMessage& message) {
    const int size = message.CalculateSize();
    WriteLength(size);
    WriteBody(message, size);
}

void CodedOutputStream::WriteBody(const IMessage& message, int size) {
    const auto start = std::ssize(mBytes);
    message.WriteTo(*this);
    // The length already stands before the body, so a differing size would make a reader end the
    // message in the wrong place.
    if (std::ssize(mBytes) - start != size) {
        throw InvalidOperationError(message.ToString() + " wrote another size than it calculated.");
    }
}

int CodedOutputStream::ComputeUInt64Size(std::uint64_t value) {
    return static_cast<int>(Coder::VarintSize64(value));
}

int CodedOutputStream::ComputeSInt64Size(std::int64_t value) {
    return ComputeUInt64Size(WireFormatLite::ZigZagEncode64(value));
}

int CodedOutputStream::ComputeStringSize(std::string_view value) {
    return DelimitedSize(value.size());
}

int CodedOutputStream::ComputeBytesSize(std::span<const std::uint8_t> value) {
    return DelimitedSize(value.size());
}

int CodedOutputStream::ComputeMessageSize(const IMessage& message) {
    return DelimitedSize(message.CalculateSize());
}

}  // namespace qv
