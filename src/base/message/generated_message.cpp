/*
 * Reads, writes, measures and lists the fields of a message by walking its schema, a table that
 * gives each field's number, kind and offset in the object. Reading looks up each tag in the
 * table, stores the value through the offset and recurses for nested messages. Writing is one
 * template run with either the real stream or a counter, so `CalculateSize` and `WriteTo` make the
 * same choices about what to leave out. Nested messages come back through these same methods by
 * way of the output stream.
 */
#include "base/message/generated_message.h"

#include <google/protobuf/wire_format_lite.h>

#include "base/message/coded_input_stream.h"
#include "base/message/coded_output_stream.h"
#include "base/message/wire_reader.h"
#include "base/value.h"

// The generator refuses a message that nests itself, so the schemas bound every recursion here.
namespace qv {
namespace {

using google::protobuf::internal::WireFormatLite;

// The offset counts bytes from the `GeneratedMessage` part of the object. Nothing checks `T`, so
// it must match what the field's kind says is stored there, and the field must come from this
// message's own schema.
template <class T>
T& Member(GeneratedMessage& message, const MessageField& field) {
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(&message) + field.offset);
}

template <class T>
const T& Member(const GeneratedMessage& message, const MessageField& field) {
    // The cast only lets both overloads share the arithmetic; the result is const again.
    return Member<T>(const_cast<GeneratedMessage&>(message), field);
}

/// The nested message or the list that a field refers to.
template <class T>
T* Referent(const GeneratedMessage& message, const MessageField& field) {
    return static_cast<T*>(Member<detail::RefBase>(message, field).Untyped());
}

std::uint32_t TagOf(const MessageField& field) {
    // Field 3 gives 24 as a varint (3 * 8 + 0) and 26 as length-delimited (3 * 8 + 2).
    return MakeTag(field.number, field.IsInteger() ? WireType::Varint : WireType::LengthDelimited);
}

// Reading

void ReadFields(GeneratedMessage& message, const MessageSchema& schema, WireReader& reader);

// Within the narrowed limit `Tag` gives 0 at the end of the nested message, which is what ends
// `ReadFields` there.
void ReadNested(GeneratedMessage& nested, const MessageField& field, WireReader& reader) {
    const int outerLimit = reader.Enter();
    ReadFields(nested, *field.nested, reader);
    reader.Leave(outerLimit);
}

/// False, with nothing read, if the field takes no varint.
bool ReadVarint(GeneratedMessage& message, const MessageField& field, WireReader& reader) {
    switch (field.kind) {
        case FieldKind::SInt32:
            Member<int>(message, field) = WireFormatLite::ZigZagDecode32(reader.Varint32());
            return true;
        case FieldKind::Int32:
        // Signed and unsigned integers of one width may share storage access, so one read serves
        // both kinds and keeps the bits: 0xFFFFFFFF is -1 in an `Int32` field.
        case FieldKind::UInt32: Member<std::uint32_t>(message, field) = reader.Varint32(); return true;
        case FieldKind::Int64: Member<std::uint64_t>(message, field) = reader.Varint64(); return true;
        case FieldKind::Int32List:
            // An element that was sent unpacked, under a tag of its own. The packed form is taken
            // in `ReadDelimited`, and both append to the same field.
            Member<RepeatedInt32>(message, field).Add(static_cast<int>(reader.Varint32()));
            return true;
        default: return false;
    }
}

/// False, with nothing read, if the field takes nothing length-delimited.
bool ReadDelimited(GeneratedMessage& message, const MessageField& field, WireReader& reader) {
    switch (field.kind) {
        case FieldKind::String: Member<TextField>(message, field).Set(reader.Text()); return true;
        case FieldKind::Message:
            // A message that is already there is kept, so a field that occurs twice is merged into
            // one object rather than replaced.
            if (auto& nested = Member<detail::RefBase>(message, field); nested.IsEmpty()) {
                nested = field.nested->create();
            }
            ReadNested(*Referent<GeneratedMessage>(message, field), field, reader);
            return true;
        case FieldKind::Int32List: {
            const int outerLimit = reader.Enter();
            while (!reader.IsAtEnd()) Member<RepeatedInt32>(message, field).Add(static_cast<int>(reader.Varint32()));
            reader.Leave(outerLimit);
            return true;
        }
        case FieldKind::MessageList:
            // Each occurrence adds one new element to the list and then fills it in place.
            ReadNested(field.list->addNew(*Referent<Object>(message, field)), field, reader);
            return true;
        default: return false;
    }
}

// False for any other wire type, or one that does not suit the field's kind; the caller then skips
// the value by its tag.
bool ReadValue(GeneratedMessage& message, const MessageField& field, WireType type, WireReader& reader) {
    if (type == WireType::Varint) return ReadVarint(message, field, reader);
    return type == WireType::LengthDelimited && ReadDelimited(message, field, reader);
}

void ReadFields(GeneratedMessage& message, const MessageSchema& schema, WireReader& reader) {
    const auto fields = schema.fields;
    auto field = fields.begin();
    while (const std::uint32_t tag = reader.Tag()) {
        // Writers go by ascending number, so the search carries on from the last field found.
        const std::uint32_t number = FieldNumberOf(tag);
        // With fields 1, 2 and 5, a tag for 5 after one for 2 searches on from 2, while a tag for
        // 2 after 5 starts over. A repeated number stays where it is. The search relies on the
        // schema listing its fields by ascending number.
        if (field == fields.end() || field->number > number) field = fields.begin();
        while (field != fields.end() && field->number < number) ++field;

        const bool known = field != fields.end() && field->number == number;
        // Unknown fields are dropped, so they are not there when the message is written again.
        // Skipping is right only because a refused value has not been touched.
        if (!known || !ReadValue(message, *field, WireTypeOf(tag), reader)) reader.Skip(tag);
    }
}

// Writing

/// Stands in for the output stream and only counts, so that the size and the bytes come from one walk.
struct SizeCounter {
    void WriteTag(std::uint32_t tag) { size += CodedOutputStream::ComputeTagSize(tag); }
    void WriteLength(int length) { size += CodedOutputStream::ComputeLengthSize(length); }
    void WriteInt64(std::int64_t value) { size += CodedOutputStream::ComputeInt64Size(value); }
    void WriteString(std::string_view value) { size += CodedOutputStream::ComputeStringSize(value); }
    void WriteMessage(const IMessage& message) { size += CodedOutputStream::ComputeMessageSize(message); }

    // Wider than `int`, so that the sum can pass the 2 GB limit and be caught by `EncodedSize`.
    std::size_t size = 0;
};

/// What an integer field puts into its varint.
std::int64_t VarintOf(const GeneratedMessage& message, const MessageField& field) {
    // Each kind must be read at its own width and sign: an `Int32` of -1 is sign-extended and
    // takes ten bytes, an `SInt32` of -1 becomes 1, and a `UInt32` never turns negative.
    switch (field.kind) {
        case FieldKind::Int32: return Member<int>(message, field);
        case FieldKind::SInt32: return WireFormatLite::ZigZagEncode32(Member<int>(message, field));
        case FieldKind::UInt32: return Member<std::uint32_t>(message, field);
        default: return Member<std::int64_t>(message, field);
    }
}

template <class Output>
void WritePacked(std::span<const int> elements, Output& output) {
    // The length comes before the elements, so they are measured first: 1 and 300 take 1 and 2
    // bytes, giving a length of 3.
    SizeCounter counter;
    for (const int element : elements) counter.WriteInt64(element);
    output.WriteLength(EncodedSize(counter.size));
    for (const int element : elements) output.WriteInt64(element);
}

template <class Output>
void WriteField(const GeneratedMessage& message, const MessageField& field, Output& output) {
    // The tag goes out only when a branch has something to write, so a field that is left out
    // leaves no trace.
    const auto tagged = [&]() -> Output& {
        output.WriteTag(TagOf(field));
        return output;
    };
    switch (field.kind) {
        case FieldKind::String:
            if (const auto& text = Member<TextField>(message, field).Get(); !text.empty()) tagged().WriteString(text);
            break;
        case FieldKind::Message:
            // Whether the message is there decides, not what it holds: an empty one is still
            // written, with length 0, and so exists again after reading.
            if (const auto* nested = Referent<GeneratedMessage>(message, field)) tagged().WriteMessage(*nested);
            break;
        case FieldKind::Int32List:
            if (const auto ints = Member<RepeatedInt32>(message, field).Span(); !ints.empty()) {
                WritePacked(ints, tagged());
            }
            break;
        case FieldKind::MessageList: {
            const Object& list = *Referent<Object>(message, field);
            for (int i = 0; i < field.list->count(list); ++i) {
                const GeneratedMessage* element = field.list->at(list, i);
                // The wire format cannot express a missing element, and leaving it out would shift
                // the ones after it.
                if (!element) ThrowNullReference();
                tagged().WriteMessage(*element);
            }
            break;
        }
        default:
            // A zero is left out, since a newly read message without the field is taken to hold
            // zero.
            if (const std::int64_t varint = VarintOf(message, field)) tagged().WriteInt64(varint);
    }
}

}  // namespace

// Adds to what the message already holds: numbers and strings are overwritten, lists grow, nested
// messages merge.
void GeneratedMessage::MergeFrom(CodedInputStream& input) {
    ReadFields(*this, Schema(), input.Reader());
}

void GeneratedMessage::WriteTo(CodedOutputStream& output) const {
    // Fields go out in schema order, which suits the forward search in `ReadFields`.
    for (const MessageField& field : Schema().fields) WriteField(*this, field, output);
}

int GeneratedMessage::CalculateSize() const {
    SizeCounter counter;
    for (const MessageField& field : Schema().fields) WriteField(*this, field, counter);
    return EncodedSize(counter.size);
}

// A single field gives one value, even when it is zero or empty; a list gives one value per
// element, so none when it is empty.
std::vector<Value> GeneratedMessage::ValuesOf(const MessageField& field) const {
    switch (field.kind) {
        case FieldKind::Int32:
        case FieldKind::SInt32: return {Member<int>(*this, field)};
        case FieldKind::UInt32: return {Member<std::uint32_t>(*this, field)};
        case FieldKind::Int64: return {Member<std::int64_t>(*this, field)};
        case FieldKind::String: return {Member<TextField>(*this, field).Get()};
        case FieldKind::Message: return {Referent<Object>(*this, field)};
        case FieldKind::Int32List: {
            const auto elements = Member<RepeatedInt32>(*this, field).Span();
            return {elements.begin(), elements.end()};
        }
        case FieldKind::MessageList: break;
    }
    const Object& list = *Referent<Object>(*this, field);
    std::vector<Value> elements;
    elements.reserve(field.list->count(list));
    for (int i = 0; i < field.list->count(list); ++i) elements.push_back(field.list->at(list, i));
    return elements;
}

Ref<MessageParser> GeneratedMessage::MakeParser(const MessageSchema& schema) {
    // The parser needs only the schema's way to create a blank message; the message then finds its
    // fields through its own `Schema`.
    return New<MessageParser>(schema.create);
}

}  // namespace qv
