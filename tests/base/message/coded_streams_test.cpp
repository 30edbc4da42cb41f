/*
 * Checks the message streams against the bytes that protoc produces for the same values, once
 * reading and once writing. EveryScalar supplies those bytes to both tests, so its fields must
 * stay in step with the reads and the writes. HandWritten lets a test play a message whose own
 * code misbehaves, such as one that reads too little or reports a wrong size.
 */
#include <gmock/gmock.h>

#include "base/message/coded_input_stream.h"
#include "base/message/coded_output_stream.h"
#include "base/message/message.h"
#include "support/protoc.h"

namespace qv {
namespace {

using Wire = std::vector<std::uint8_t>;
using Size = CodedOutputStream;

/// A message as a script would define it, with whatever behaviour a test gives it.
struct HandWritten final : IMessage {
    void MergeFrom(CodedInputStream& input) override { read(input); }
    void WriteTo(CodedOutputStream& output) const override { write(output); }
    // Reported as set, whether or not write produces that many bytes.
    int CalculateSize() const override { return size; }

    Callback<void(CodedInputStream&)> read;
    Callback<void(CodedOutputStream&)> write;
    int size = 0;
};

Wire EveryScalar() {
    return test::ProtocEncode("peer.Scalars", R"(
        flag: true i32: -2 i64: -3 u32: 4000000000 u64: 18000000000000000000 s32: -2147483648 s64: -7000000000
        f32: 8 f64: 9 sf32: -10 sf64: -11 single: 1.5 twice: -2.25 text: "文" blob: "\000\377" run: [-1, 300])");
}

TEST(CodedStreams, ReadEveryScalarOfProtoc) {
    auto input = New<CodedInputStream>(EveryScalar());
    // A tag is the field number times 8 plus the wire type, so the division drops the type: field
    // 14 as text has tag 114, and 114 / 8 is 14. Returning the stream lets the value be read in
    // the same expression.
    const auto field = [&](std::uint32_t number) {
        EXPECT_EQ(input->ReadTag() / 8, number);
        return input;
    };
    EXPECT_TRUE(field(1)->ReadBool());
    EXPECT_EQ(field(2)->ReadInt32(), -2);
    EXPECT_EQ(field(3)->ReadInt64(), -3);
    EXPECT_EQ(field(4)->ReadUInt32(), 4'000'000'000u);
    EXPECT_EQ(field(5)->ReadUInt64(), 18'000'000'000'000'000'000u);
    EXPECT_EQ(field(6)->ReadSInt32(), INT32_MIN);
    EXPECT_EQ(field(7)->ReadSInt64(), -7'000'000'000);
    // Skipping uses up the pending field, so a second call has nothing to skip and must raise.
    field(8)->SkipLastField();
    EXPECT_THROW(input->SkipLastField(), InvalidOperationError);
    EXPECT_EQ(field(9)->ReadFixed64(), 9u);
    EXPECT_EQ(field(10)->ReadSFixed32(), -10);
    EXPECT_EQ(field(11)->ReadSFixed64(), -11);
    EXPECT_EQ(field(12)->ReadFloat(), 1.5f);
    EXPECT_EQ(field(13)->ReadDouble(), -2.25);
    EXPECT_EQ(field(14)->ReadString(), "文");
    EXPECT_EQ(field(15)->ReadBytes(), (Wire{0, 255}));
    std::vector<int> run;
    field(16)->ReadPacked([&] { run.push_back(input->ReadSInt32()); });
    EXPECT_THAT(run, testing::ElementsAre(-1, 300));
    // Tag 0 stands for the end of the input.
    EXPECT_EQ(input->ReadTag(), 0u);
}

TEST(CodedStreams, WriteAndMeasureEveryScalarAsProtocDoes) {
    auto output = New<CodedOutputStream>();
    int size = 0;
    std::uint32_t number = 0;
    // Numbers the fields from 1 in call order and adds up the computed sizes beside the real
    // output. Field 16 is the first whose tag, 130, needs two bytes.
    const auto next = [&](std::uint32_t wireType, int valueSize) {
        const std::uint32_t tag = ++number * 8 + wireType;
        size += Size::ComputeTagSize(tag) + valueSize;
        output->WriteTag(tag);
        return output;
    };
    const Wire blob{0, 255};
    // ZigZag turns -1 into 1 and 300 into 600, which take one and two bytes, so run is 3.
    const int run = Size::ComputeSInt32Size(-1) + Size::ComputeSInt32Size(300);
    next(0, 1)->WriteBool(true);
    next(0, Size::ComputeInt32Size(-2))->WriteInt32(-2);
    next(0, Size::ComputeInt64Size(-3))->WriteInt64(-3);
    next(0, Size::ComputeUInt32Size(4'000'000'000))->WriteUInt32(4'000'000'000);
    next(0, Size::ComputeUInt64Size(18'000'000'000'000'000'000u))->WriteUInt64(18'000'000'000'000'000'000u);
    next(0, Size::ComputeSInt32Size(INT32_MIN))->WriteSInt32(INT32_MIN);
    next(0, Size::ComputeSInt64Size(-7'000'000'000))->WriteSInt64(-7'000'000'000);
    next(5, 4)->WriteFixed32(8);
    next(1, 8)->WriteFixed64(9);
    next(5, 4)->WriteSFixed32(-10);
    next(1, 8)->WriteSFixed64(-11);
    next(5, 4)->WriteFloat(1.5f);
    next(1, 8)->WriteDouble(-2.25);
    next(2, Size::ComputeStringSize("文"))->WriteString("文");
    next(2, Size::ComputeBytesSize(blob))->WriteBytes(blob);
    // A packed field is one tag, the length in bytes, then the bare elements.
    next(2, Size::ComputeLengthSize(run) + run)->WriteLength(run);
    output->WriteSInt32(-1);
    output->WriteSInt32(300);

    const Wire expected = EveryScalar();
    EXPECT_EQ(output->ToArray(), expected);
    EXPECT_EQ(size, std::ssize(expected));
}

TEST(CodedStreams, APeerCannotNestAMessageWithoutEnd) {
    const auto message = New<HandWritten>();
    // Captures a plain pointer because a Ref held in its own callback would keep the message alive
    // for good.
    message->read = [self = message.Get()](CodedInputStream& input) {
        while (input.ReadTag()) input.ReadMessage(*self);
    };
    // Wraps from the inside out: depth 1 gives 0A 00, depth 2 gives 0A 02 0A 00.
    const auto nested = [](int depth) {
        Wire wire;
        for (int i = 0; i < depth; ++i) {
            const auto output = New<CodedOutputStream>();
            output->WriteTag(0x0A);
            output->WriteBytes(wire);
            wire = output->ToArray();
        }
        return wire;
    };
    EXPECT_NO_THROW(MergeInto(*message, nested(64)));
    EXPECT_THROW(MergeInto(*message, nested(65)), InvalidDataError);
}

TEST(CodedStreams, MistakesOfAHandWrittenMessageAreErrors) {
    const auto message = New<HandWritten>();
    const Wire wire{0x0A, 1, 7};

    Ref<CodedInputStream> kept;
    // Keeps the stream beyond the call; it has to be unusable by then.
    message->read = [&](CodedInputStream& input) { kept = &input; };
    EXPECT_THROW(MergeInto(*message, wire), InvalidDataError) << "it left bytes unread";
    EXPECT_THROW(kept->ReadTag(), ObjectDisposedError);

    message->read = [](CodedInputStream& input) {
        input.ReadTag();
        // The callback reads nothing, so the packed run would never come to its end.
        input.ReadPacked([] {});
    };
    EXPECT_THROW(MergeInto(*message, wire), InvalidOperationError);

    // 300 takes two bytes while the message claims one.
    message->write = [](CodedOutputStream& output) { output.WriteInt32(300); };
    message->size = 1;
    EXPECT_THROW(Encode(*message), InvalidOperationError);
    EXPECT_THROW(New<CodedOutputStream>()->WriteMessage(*message), InvalidOperationError);
}

}  // namespace
}  // namespace qv
