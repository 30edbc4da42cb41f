#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/object.h"

namespace qv {

class IMessage;

/// Writes the Protocol Buffers wire format into a buffer of its own. Each `Compute...Size` gives the number of bytes
/// that the `Write...` of that name adds; fixed-width numbers take 4 or 8 and a bool takes 1.
class QV_SCRIPT CodedOutputStream final : public Object {
public:
    CodedOutputStream() = default;

    /// `tag` is the field's number times 8 plus its wire type.
    void WriteTag(std::uint32_t tag) { WriteUInt64(tag); }
    /// Goes before the elements of a packed repeated field.
    void WriteLength(int length);

    void WriteBool(bool value) { WriteUInt64(value); }
    void WriteEnum(int value) { WriteInt64(value); }
    void WriteInt32(int value) { WriteInt64(value); }
    void WriteInt64(std::int64_t value) { WriteUInt64(static_cast<std::uint64_t>(value)); }
    void WriteUInt32(std::uint32_t value) { WriteUInt64(value); }
    void WriteUInt64(std::uint64_t value);
    void WriteSInt32(int value) { WriteSInt64(value); }
    void WriteSInt64(std::int64_t value);
    void WriteFixed32(std::uint32_t value);
    void WriteFixed64(std::uint64_t value);
    void WriteSFixed32(int value) { WriteFixed32(static_cast<std::uint32_t>(value)); }
    void WriteSFixed64(std::int64_t value) { WriteFixed64(static_cast<std::uint64_t>(value)); }
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteString(std::string_view value);
    void WriteBytes(std::span<const std::uint8_t> value);
    /// Raises the invalid-operation error if the message writes another size than it calculates.
    void WriteMessage(const IMessage& message);

    static int ComputeTagSize(std::uint32_t tag) { return ComputeUInt64Size(tag); }
    static int ComputeLengthSize(int length) { return ComputeInt64Size(length); }
    static int ComputeEnumSize(int value) { return ComputeInt64Size(value); }
    static int ComputeInt32Size(int value) { return ComputeInt64Size(value); }
    static int ComputeInt64Size(std::int64_t value) { return ComputeUInt64Size(static_cast<std::uint64_t>(value)); }
    static int ComputeUInt32Size(std::uint32_t value) { return ComputeUInt64Size(value); }
    static int ComputeUInt64Size(std::uint64_t value);
    static int ComputeSInt32Size(int value) { return ComputeSInt64Size(value); }
    static int ComputeSInt64Size(std::int64_t value);
    static int ComputeStringSize(std::string_view value);
    static int ComputeBytesSize(std::span<const std::uint8_t> value);
    static int ComputeMessageSize(const IMessage& message);

    /// All that has been written.
    std::vector<std::uint8_t> ToArray() const { return mBytes; }

    /// Writes the message with no length before it, and holds it to `size`.
    QV_NATIVE void WriteBody(const IMessage& message, int size);
    QV_NATIVE std::vector<std::uint8_t> TakeBytes() { return std::exchange(mBytes, {}); }

private:
    std::vector<std::uint8_t> mBytes;
};

/// A size as the wire format counts it; raises the overflow error from 2 GB on.
int EncodedSize(std::size_t size);

}  // namespace qv
