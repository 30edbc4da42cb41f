#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/array.h"
#include "base/callback.h"
#include "base/object.h"

namespace qv {

class CodedInputStream;
class CodedOutputStream;

/// Anything with a Protocol Buffers encoding: a class generated from a .proto file, or one of the scripts' own.
class QV_EXTENSIBLE IMessage : public Object {
public:
    /// Reads fields until `ReadTag` gives 0. Malformed input raises the invalid-data error.
    virtual void MergeFrom(CodedInputStream& input) = 0;
    virtual void WriteTo(CodedOutputStream& output) const = 0;
    /// How many bytes `WriteTo` writes.
    virtual int CalculateSize() const = 0;
};

/// Merges the whole of `bytes` into the message. Malformed input raises the invalid-data error.
void MergeInto(IMessage& message, std::span<const std::uint8_t> bytes);

template <class Message>
Ref<Message> Decode(std::span<const std::uint8_t> bytes) {
    Ref<Message> message = New<Message>();
    MergeInto(*message, bytes);
    return message;
}

/// Raises the invalid-operation error if the message writes another size than it calculates.
std::vector<std::uint8_t> Encode(const IMessage& message);

/// Turns bytes into messages of one class. It may be used on any thread that its factory may run on.
class QV_SCRIPT MessageParser final : public Object {
public:
    /// `factory` makes an empty message.
    explicit MessageParser(Callback<Ref<IMessage>()> factory);

    /// A new message. Zero bytes give an empty one; malformed input raises the invalid-data error.
    Ref<IMessage> ParseFrom(std::span<const std::uint8_t> data) const;
    Ref<IMessage> ParseFrom(const Ref<Bytes>& data) const;

private:
    Callback<Ref<IMessage>()> mFactory;
};

}  // namespace qv
