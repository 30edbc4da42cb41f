/*
 * Checks generated message classes by decoding bytes, encoding the result again and comparing it
 * with what protoc writes for a text form. Known fields come back in ascending order, and unknown
 * ones are dropped, so many accepted spellings lead to one output. Malformed bytes must raise
 * InvalidDataError, and random damage must either do that or yield a message that encodes stably.
 */
#include <random>

#include <gmock/gmock.h>

#include "base/message/probe.proto.h"
#include "support/protoc.h"

namespace qv::probe {
namespace {

using testing::ElementsAre;
using Wire = std::vector<std::uint8_t>;

// One row with values, one empty row and one whose numbers are present but empty; the damage test
// starts from the same bytes.
constexpr std::string_view kFullTable = R"(
    rows { zigzag: -2147483648 plain: -1 count: 4294967295 wide: -9223372036854775808 name: "屠龙"
           numbers { list: [1, -1, 300, 4, 5, 6, 7] } delete: 3 packed: -1 }
    rows { }
    rows { numbers { } })";

std::vector<int> Elements(const Ref<Numbers>& numbers) {
    const auto elements = numbers->list()->Span();
    return {elements.begin(), elements.end()};
}

TEST(GeneratedMessage, ReadsWhatProtocWritesAndWritesTheSame) {
    const Wire wire = test::ProtocEncode("probe.Table", kFullTable);
    const auto table = Cast<Table>(Table::Parser()->ParseFrom(wire));
    EXPECT_EQ(Encode(*table), wire);

    ASSERT_EQ(table->rows()->Count(), 3);
    const Row& full = *table->rows()[0];
    EXPECT_EQ(full.zigzag(), INT32_MIN);
    EXPECT_EQ(full.plain(), -1);
    EXPECT_EQ(full.count(), UINT32_MAX);
    EXPECT_EQ(full.wide(), INT64_MIN);
    EXPECT_EQ(full.name(), "屠龙");
    EXPECT_THAT(Elements(full.numbers()), ElementsAre(1, -1, 300, 4, 5, 6, 7));
    EXPECT_EQ(full.delete_(), 3);
    EXPECT_EQ(full.high(), 32767);
    EXPECT_EQ(full.low(), 1023);
    // An absent message is null, while one that is present without content is an object with an
    // empty list. Encoding must keep the two apart.
    EXPECT_FALSE(table->rows()[1]->numbers());
    EXPECT_TRUE(table->rows()[2]->numbers()->list()->IsEmpty());
}

TEST(GeneratedMessage, WritesWhatWasChangedThroughItsPropertiesAndLists) {
    const auto row = Decode<Row>(test::ProtocEncode("probe.Row", R"(plain: 1 name: "a" numbers { list: [1, 2] })"));
    // The list is the message's own, so edits made through this reference reach the encoding.
    const Ref<List<int>> list = row->numbers()->list();
    list->RemoveAt(0);
    list->Add(9);
    // A zero is left out of the encoding, which is why the expected text has no plain.
    row->plain(0);
    row->name("b");
    EXPECT_THROW(row->name(std::nullopt), ArgumentNullError);
    EXPECT_EQ(Encode(*row), test::ProtocEncode("probe.Row", R"(name: "b" numbers { list: [2, 9] })"));

    row->numbers(nullptr);
    EXPECT_EQ(Encode(*row), test::ProtocEncode("probe.Row", R"(name: "b")"));
    EXPECT_EQ(list->Count(), 2);

    const auto table = New<Table>();
    table->rows()->Add(nullptr);
    EXPECT_THROW(Encode(*table), NullReferenceError);
}

TEST(GeneratedMessage, AcceptsEveryFormThatAPeerMayWrite) {
    // In "descending numbers", 0x80 1 is tag 128, field 16, and its value 2 is ZigZag for 1, hence
    // delete: 1. In "unpacked, then merged", field 7 comes twice, first with its elements tagged
    // one by one and then packed, and the lists are joined.
    const struct {
        const char* what;
        Wire wire;
        const char* sameAs;
    } cases[] = {
        {"nothing", {}, ""},
        {"descending numbers", {0x80, 1, 2, 0x10, 5, 0x08, 1}, "zigzag: -1 plain: 5 delete: 1"},
        {"the last scalar wins", {0x10, 5, 0x32, 1, 'a', 0x10, 6, 0x32, 1, 'b'}, "plain: 6 name: 'b'"},
        {"unpacked, then merged", {0x3A, 4, 0x08, 1, 0x08, 2, 0x3A, 3, 0x0A, 1, 3}, "numbers { list: [1, 2, 3] }"},
        {"unknown varint and text", {0x28, 1, 0x42, 1, 0, 0xF8, 0x7F, 1, 0x10, 5}, "plain: 5"},
        {"unknown fixed", {0x2D, 1, 2, 3, 4, 0x29, 1, 2, 3, 4, 5, 6, 7, 8, 0x10, 5}, "plain: 5"},
        {"unknown group", {0x2B, 0x08, 1, 0x2C, 0x10, 5}, "plain: 5"},
        {"known numbers of another wire type", {0x0A, 1, 7, 0x30, 7, 0x38, 7, 0x10, 5}, "plain: 5"},
        {"gaps, and numbers of several bytes before more",
         {0x18, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x28, 0x81, 0x01, 0x80, 0x01, 0x04, 0x10, 0x80, 0x80, 0x01},
         "count: 4294967295 delete: 2 plain: 16384"},
        {"invalid UTF-8", {0x32, 3, 'a', 0xFF, 'b'}, "name: 'a\uFFFDb'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Encode(*Decode<Row>(c.wire)), test::ProtocEncode("probe.Row", c.sameAs)) << c.what;
    }
}

TEST(GeneratedMessage, FindsTheFieldsOfAWideMessageInAnyOrder) {
    const char* rows[] = {
        ("f1: 1 f2: 2 f4: 4 f5: 5 f7: 7 f9: 9 f10: 10 f12: 12 f15: 15 f16: 16 f18: 18 f20: 20 f23: 23 f30: 30 f31: 31 "
         "row { plain: 1 } f99: 99 f255: 255 f256: 256 f3000: 3000"),
        "f2: 2 f30: 30 f255: 255 f3000: 3000",
        "f1: 1 row { count: 4 name: 'a' } f256: 256",
        "f31: 31",
    };
    for (const char* row : rows) {
        const Wire wire = test::ProtocEncode("probe.Wide", row);
        EXPECT_EQ(Encode(*Decode<Wide>(wire)), wire) << row;
    }
    // Descending, with unknown numbers between: 31, 11 (unknown), 5, 3 (unknown), 1, 256.
    const Wire shuffled = {0xF8, 0x01, 31, 0x58, 11, 0x28, 5, 0x18, 3, 0x08, 1, 0x80, 0x10, 0x01};
    // The bytes 0x80 0x10 make tag 2048, field 256. The unknown fields are gone from the output
    // and the rest is ascending.
    EXPECT_EQ(Encode(*Decode<Wide>(shuffled)), test::ProtocEncode("probe.Wide", "f1: 1 f5: 5 f31: 31 f256: 1"));
}

TEST(GeneratedMessage, RefusesMalformedInput) {
    // "length that wraps to 0" encodes 2^32, which cut to 32 bits would look like an empty text.
    // In "list past its message" the list claims two bytes that exist in the input but belong to
    // the enclosing row. The overlong number has eleven bytes where a varint may have ten.
    const struct {
        const char* what;
        Wire wire;
    } cases[] = {
        {"tag 0", {0x10, 5, 0}},
        {"field number 0", {0x02, 0}},
        {"truncated tag", {0x80}},
        {"truncated number", {0x10, 0x80}},
        {"overlong number", {0x20, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 1}},
        {"text past the end", {0x32, 2, 'a'}},
        {"text of 2 GB", {0x32, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
        {"length that wraps to 0", {0x32, 0x80, 0x80, 0x80, 0x80, 0x10}},
        {"message past the end", {0x3A, 3, 0x08, 1}},
        {"list past its message", {0x3A, 2, 0x0A, 2, 0x10, 5}},
        {"element past its list", {0x3A, 4, 0x0A, 1, 0x80, 1}},
        {"unknown field past the end", {0x42, 2, 0}},
        {"wire type 7", {0x0F}},
        {"end of no group", {0x2C}},
        {"groups without end", Wire(100'000, 0x2B)},
    };
    for (const auto& c : cases) EXPECT_THROW(Decode<Row>(c.wire), InvalidDataError) << c.what;
    EXPECT_THROW(Row::Parser()->ParseFrom(Ref<Bytes>()), ArgumentNullError);
}

TEST(GeneratedMessage, DamagedInputFailsOrReadsAsSomethingStable) {
    const Wire intact = test::ProtocEncode("probe.Table", kFullTable);
    std::mt19937 random(1);
    int accepted = 0;
    for (int round = 0; round < 5000; ++round) {
        Wire wire = intact;
        // Makes one, two or three hits in turn, which may fall on the same byte.
        for (int hit = 0; hit <= round % 3; ++hit) wire[random() % wire.size()] = static_cast<std::uint8_t>(random());
        Wire written;
        try {
            written = Encode(*Decode<Table>(wire));
        } catch (const InvalidDataError&) {
            continue;
        }
        ++accepted;
        // Compared with written, not wire, since accepted damage may include unknown fields or odd
        // spellings that encoding drops.
        ASSERT_EQ(Encode(*Decode<Table>(written)), written);
    }
    // Without an accepted round the loop would have compared nothing.
    EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace qv::probe
