/*
 * Checks the decoder of a columnar binary table format with files built value by value.
 * ColumnarFile writes the pools, the counts and then the rows; Rules says how the decoder is to
 * read each column. LoadTable turns these into flat arrays per kind, one record slot per row and
 * an index by key, and BindTableData then attaches a script value to each record. The pools and
 * the length sit in static members of TableDecoder, so they must be read before the next load.
 */
#include "tables/table_decoder.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Bytes of the columnar format, written as they are described.
class ColumnarFile {
public:
    ColumnarFile& Int(std::int32_t value) {
        // Least significant byte first, always four bytes, whatever the machine's own byte order.
        for (int shift = 0; shift < 32; shift += 8) mBytes.push_back(static_cast<std::uint8_t>(value >> shift));
        return *this;
    }
    // The low half goes first and the shift keeps the sign: -2 is written as the ints -2 and -1.
    ColumnarFile& Long(std::int64_t value) { return Int(static_cast<std::int32_t>(value)).Int(value >> 32); }
    ColumnarFile& String(std::string_view text) {
        Int(static_cast<int>(text.size()));
        mBytes.insert(mBytes.end(), text.begin(), text.end());
        return *this;
    }
    /// Pools of an int, a string and a long, which the rows do not use.
    ColumnarFile& Header(int rows, int ints, int strings, int longs) {
        // Each pool is a count followed by its values. After the pools come the number of rows and
        // the number of int, string and long cells in one row.
        return Int(1).Int(99).Int(1).String("pool").Int(1).Long(98).Int(rows).Int(ints).Int(strings).Int(longs);
    }

    Ref<Bytes> Take(std::size_t length = SIZE_MAX) const {
        return New<Bytes>(std::span(mBytes).first(std::min(length, mBytes.size())));
    }

private:
    std::vector<std::uint8_t> mBytes;
};

// One code per column, in file order: 1 reads an int, 2 a string and 3 a long, while 0 takes no
// bytes from the row.
Ref<Array<std::int8_t>> Rules(std::initializer_list<std::int8_t> rules) {
    return New<Array<std::int8_t>>(std::span(rules.begin(), rules.size()));
}

TEST(ColumnarTables, RowsDecodeIntoFlatArraysAndTheFirstRowOfAKeyIsIndexed) {
    // 0x80000000 in the low half is still a positive long.
    const auto bytes = ColumnarFile()
                           .Header(3, 1, 1, 1)
                           .Int(7)
                           .String("seven")
                           .Long(INT64_C(0x80000000))
                           .Int(8)
                           .String("\xFF")
                           .Long(-2)
                           .Int(7)
                           .String("")
                           .Long(INT64_MAX)
                           .Take();
    const auto table = TableDecoder::LoadTable(bytes, Rules({1, 2, 0, 3}));

    EXPECT_THAT(table->mIntValues->Span(), ElementsAre(7, 8, 7));
    // The byte 0xFF is not valid UTF-8, so it becomes the replacement character instead of failing
    // the load.
    EXPECT_THAT(table->mStringValues->Span(), ElementsAre("seven", "\uFFFD", ""));
    EXPECT_THAT(table->mLongValues->Span(), ElementsAre(2147483648, -2, INT64_MAX));
    // An offset is the row number times the row's cells of that kind, here 2 * 1, and points into
    // the flat array.
    const auto& third = *(*table->mTableDatas)[2];
    EXPECT_EQ(std::tuple(third.intOffset, third.stringOffset, third.longOffset, third.nRowIndex),
              std::tuple(2, 2, 2, 2));
    EXPECT_EQ(table->mapTableData->Count(), 2);
    EXPECT_EQ((*table->mapTableData)[7], (*table->mTableDatas)[0]);
    EXPECT_THAT(TableDecoder::int_TblRepeated->Span(), ElementsAre(99));
    EXPECT_THAT(TableDecoder::string_TblRepeated->Span(), ElementsAre("pool"));
    EXPECT_EQ(TableDecoder::nLength, 3);

    TableDecoder::BindTableData(*table, [](const Ref<TableDataBase>& row) { return Value(row->nRowIndex * 10); });
    EXPECT_EQ((*table->mTableDatas)[1]->tbObj, Value(10));
}

TEST(ColumnarTables, BindingWalksTheRecordsItStartedWithWhateverTheScriptDoesToTheTable) {
    const auto bytes = ColumnarFile().Header(3, 1, 0, 0).Int(4).Int(5).Int(6).Take();
    const auto table = TableDecoder::LoadTable(bytes, Rules({1}));
    // These references keep the records alive for the check at the end, after the table has let go
    // of its array.
    const std::vector<Ref<TableDataBase>> records(table->mTableDatas->begin(), table->mTableDatas->end());

    // A script's callback may let go of the records' array, or put other records in it, while they are bound.
    TableDecoder::BindTableData(*table, [&](const Ref<TableDataBase>& row) {
        // Row 0 drops the array and row 1 puts in one of three nulls. A walk that read the table's
        // member again at each step would lose rows 1 and 2.
        if (row->nRowIndex == 0) table->mTableDatas = nullptr;
        if (row->nRowIndex == 1) table->mTableDatas = New<Array<Ref<TableDataBase>>>(3);
        return Value(row->nRowIndex + 1);
    });
    for (const auto& record : records) EXPECT_EQ(record->tbObj, Value(record->nRowIndex + 1));
}

TEST(ColumnarTables, WithoutAKeyFirstTheRowsHaveNoRecords) {
    const auto bytes = ColumnarFile().Header(2, 1, 1, 0).String("a").Int(1).String("b").Int(2).Take();
    const auto table = TableDecoder::LoadTable(bytes, Rules({2, 1}));

    EXPECT_THAT(table->mIntValues->Span(), ElementsAre(1, 2));
    EXPECT_THAT(table->mTableDatas->Span(), ElementsAre(nullptr, nullptr));
    EXPECT_TRUE(table->mapTableData->IsEmpty());
    // The callback throws, so getting past this line shows that null records are never handed to
    // it.
    TableDecoder::BindTableData(*table, [](const Ref<TableDataBase>&) -> Value { throw Error("bound"); });

    // Empty pools, and no rows of three ints, two strings and a long.
    const auto empty =
        TableDecoder::LoadTable(ColumnarFile().Int(0).Int(0).Int(0).Int(0).Int(3).Int(2).Int(1).Take(), Rules({1, 2}));
    EXPECT_THAT(empty->mIntValues->Span(), IsEmpty());
    // An empty pool leaves a null, and the pool of the load before it is not kept.
    EXPECT_FALSE(TableDecoder::int_TblRepeated);
}

TEST(ColumnarTables, AFileThatEndsEarlyOrOverstatesItsCellsIsRefused) {
    ColumnarFile file;
    file.Header(2, 1, 1, 0).Int(1).String("one").Int(2).String("two");
    const auto rules = Rules({1, 2});
    // The whole file must load first, so that the failures below can only come from the cut.
    ASSERT_EQ(TableDecoder::LoadTable(file.Take(), rules)->mStringValues->Length(), 2);

    // The cuts fall inside the first count, inside the string pool's count, and one byte before
    // the end of the last string.
    for (const std::size_t cut : {std::size_t{3}, std::size_t{10}, file.Take()->Span().size() - 1}) {
        EXPECT_THROW(TableDecoder::LoadTable(file.Take(cut), rules), IndexOutOfRangeError) << cut;
    }
    // Rules that read two ints a row from a header that promises one.
    EXPECT_THROW(TableDecoder::LoadTable(ColumnarFile().Header(1, 1, 0, 0).Int(1).Int(2).Take(), Rules({1, 1})),
                 IndexOutOfRangeError);
    // Counts that no file of this size can hold are refused before anything is made for them.
    EXPECT_THROW(TableDecoder::LoadTable(ColumnarFile().Header(1 << 30, 1 << 20, 0, 0).Take(), rules), OverflowError);
    // 2^20 rows of 2^10 ints make 2^30 cells, which still fits an int, unlike the 2^50 above; the
    // refusal comes from the missing bytes instead.
    EXPECT_THROW(TableDecoder::LoadTable(ColumnarFile().Header(1 << 20, 1 << 10, 0, 0).Take(), rules),
                 IndexOutOfRangeError);
    // Rows without cells need no bytes, so the row count itself has to be refused.
    EXPECT_THROW(TableDecoder::LoadTable(ColumnarFile().Header(INT32_MAX, 0, 0, 0).Take(), Rules({0})),
                 IndexOutOfRangeError);
    EXPECT_THROW(TableDecoder::LoadTable(ColumnarFile().Int(INT32_MAX).Take(), rules), IndexOutOfRangeError);
    EXPECT_THROW(TableDecoder::LoadTable(ColumnarFile().Header(1, 0, 1, 0).Int(-1).Take(), Rules({2})), ArgumentError);
}

TEST(ColumnarTables, TextCellsBecomeIntListsWithZeroForWhatIsNotANumber) {
    // Each piece keeps its place, with 0 for "x" and for the empty piece after the last separator.
    // Empty text gives null, not an empty list.
    EXPECT_THAT(TableArrayBase::GetIntList("3/x/ -2 ")->list()->Span(), ElementsAre(3, 0, -2));
    EXPECT_THAT(TableArrayBase::GetIntListJingHao("5#")->list()->Span(), ElementsAre(5, 0));
    EXPECT_THAT(TableArrayBase::GetIntListJingHao("5/6")->list()->Span(), ElementsAre(0));
    EXPECT_FALSE(TableArrayBase::GetIntList(""));
    EXPECT_FALSE(TableArrayBase::GetIntListJingHao(""));
}

}  // namespace
}  // namespace qv::test
