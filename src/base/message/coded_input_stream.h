#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/object.h"

namespace qv {

class IMessage;
class WireReader;

/// How many levels of nested messages, and of packed fields, a message read from the wire may hold below itself.
inline constexpr int kMostNestedLevels = 64;

/// Reads the Protocol Buffers wire format. Malformed input raises the invalid-data error.
///
/// The stream that a parser hands to `MergeFrom` is good for that call only; afterwards it raises the
/// object-disposed error.
class QV_SCRIPT CodedInputStream final : public Object {
public:
    /// Reads a copy of `data`.
    explicit CodedInputStream(std::span<const std::uint8_t> data);
    ~CodedInputStream() override;

    /// Reads `data` in place, so it must be closed before that goes.
    QV_NATIVE static Ref<CodedInputStream> Borrowing(std::span<const std::uint8_t> data);
    QV_NATIVE void Close();
    QV_NATIVE WireReader& Reader() const;

    /// Whether all of the current message has been read.
    QV_PROPERTY bool IsAtEnd() const;

    /// The next field's number times 8 plus its wire type; 0 at the end of the current message.
    std::uint32_t ReadTag();
    /// Passes over the value that belongs to the last tag.
    void SkipLastField();

    bool ReadBool();
    int ReadEnum() { return ReadInt32(); }
    int ReadInt32();
    std::int64_t ReadInt64();
    std::uint32_t ReadUInt32();
    std::uint64_t ReadUInt64();
    int ReadSInt32();
    std::int64_t ReadSInt64();
    std::uint32_t ReadFixed32();
    std::uint64_t ReadFixed64();
    int ReadSFixed32() { return static_cast<int>(ReadFixed32()); }
    std::int64_t ReadSFixed64() { return static_cast<std::int64_t>(ReadFixed64()); }
    float ReadFloat();
    double ReadDouble();
    /// What is not valid UTF-8 becomes U+FFFD.
    std::string ReadString();
    std::vector<std::uint8_t> ReadBytes();

    /// Merges a nested message into `message`.
    void ReadMessage(IMessage& message);
    /// Calls `readElement` for each element of a packed repeated field.
    void ReadPacked(const Action& readElement);

private:
    CodedInputStream() = default;

    template <class Read>
    void ReadSection(const Read& read);

    std::vector<std::uint8_t> mCopy;
    std::unique_ptr<WireReader> mReader;
    std::uint32_t mLastTag = 0;
    int mDepth = 0;
};

}  // namespace qv
