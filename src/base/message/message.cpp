/*
 * Runs a message's own reader and writer over whole byte arrays. Parsing goes from the factory
 * through `MergeInto`, which demands that every byte is read; encoding sizes the message first and
 * then writes it.
 */
#include "base/message/message.h"

#include "base/message/coded_input_stream.h"
#include "base/message/coded_output_stream.h"
#include "base/scope_exit.h"

namespace qv {

// Nothing is undone on an error: the message keeps the fields merged before it.
void MergeInto(IMessage& message, std::span<const std::uint8_t> bytes) {
    const auto input = CodedInputStream::Borrowing(bytes);
    // A script may keep the stream for longer than the bytes live.
    const ScopeExit close([&] { input->Close(); });
    message.MergeFrom(*input);
    // A `MergeFrom` that returns early without an error, as one written in a script may, is caught
    // here.
    if (!input->IsAtEnd()) throw InvalidDataError("A message was not read to its end.");
}

std::vector<std::uint8_t> Encode(const IMessage& message) {
    const auto output = New<CodedOutputStream>();
    output->WriteBody(message, message.CalculateSize());
    return output->TakeBytes();
}

MessageParser::MessageParser(Callback<Ref<IMessage>()> factory) : mFactory(std::move(factory)) {
    if (!mFactory) ThrowArgumentNull("factory");
}

Ref<IMessage> MessageParser::ParseFrom(std::span<const std::uint8_t> data) const {
    Ref<IMessage> message = mFactory();
    MergeInto(*message, data);
    return message;
}

Ref<IMessage> MessageParser::ParseFrom(const Ref<Bytes>& data) const {
    const Ref<Bytes> held = data;  // NOLINT(performance-unnecessary-copy-initialization): held while parsing
    if (!held) ThrowArgumentNull("data");
    return ParseFrom(held->Span());
}

}  // namespace qv
