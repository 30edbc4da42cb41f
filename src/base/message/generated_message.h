#pragma once

#include <cstdint>
#include <vector>

#include "base/message/field_storage.h"
#include "base/message/message.h"
#include "base/message/message_schema.h"

namespace qv {

class Value;

/// The base of the classes that are generated from .proto files, and the one codec that serves them all.
///
/// Reading drops unknown fields. Writing leaves out fields that hold their default.
class QV_SCRIPT GeneratedMessage : public IMessage {
public:
    void MergeFrom(CodedInputStream& input) final;
    void WriteTo(CodedOutputStream& output) const final;
    int CalculateSize() const final;

    QV_NATIVE virtual const MessageSchema& Schema() const = 0;
    /// What one of this message's fields holds: a repeated field's elements, or else its one value, which is null for
    /// an absent message.
    QV_NATIVE std::vector<Value> ValuesOf(const MessageField& field) const;

protected:
    GeneratedMessage() = default;

    // For the generated accessors.
    static Ref<MessageParser> MakeParser(const MessageSchema& schema);
    static constexpr int SubField(int packed, int shift, int bits) {
        return static_cast<int>(static_cast<std::uint32_t>(packed) >> shift & ((1u << bits) - 1));
    }
};

}  // namespace qv
