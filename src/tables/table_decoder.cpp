/*
 * Decodes a binary table file into flat arrays of ints, strings and longs, with one record per row
 * that holds offsets into them. `LoadTable` has `GetTableRowNUms` read the value pools and the
 * header, then reads the cells row by row as the column rules direct; `BindTableData` afterwards
 * attaches an object to each record. The readers advance one shared position, `TableDecoder::pos`,
 * so the parts must be read in file order and two loads must not overlap.
 */
#include "tables/table_decoder.h"

#include "base/bytes.h"
#include "base/error.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/unicode.h"

namespace qv {
namespace {

/// Raises unless `count` items of at least `size` bytes each can follow `pos`.
void CheckRoomFor(std::int64_t count, std::int64_t size, const Bytes& bytes, int pos) {
    // The product is formed in 64 bits, so a huge count cannot wrap around and pass. With 10 bytes
    // and `pos` 4, one item of 4 bytes fits, but two need 8 of the 6 left and raise.
    if (count < 0 || pos < 0 || count * size > bytes.Length() - static_cast<std::int64_t>(pos)) {
        throw IndexOutOfRangeError("The table ends before its cells do.");
    }
}

// Reads a count and then that many values; a count of 0 or less gives null. `size` is the least
// that a value can take, which for a string is the 4 bytes of its length. Checking it before the
// array is made keeps a wrong count from asking for far more memory than the file could fill.
template <class T, class Read>
Ref<Array<T>> ReadPool(const Ref<Bytes>& bytes, int size, const Read& read) {
    const int count = GDecoder::ReadInt(bytes, TableDecoder::pos);
    TableDecoder::nLength = count;
    if (count <= 0) return nullptr;
    CheckRoomFor(count, size, *bytes, TableDecoder::pos);
    auto pool = New<Array<T>>(count);
    for (T& value : pool->Span()) value = read(bytes, TableDecoder::pos);
    return pool;
}

/// Rows × cells of one kind, which must fit an array.
int CellCount(int rows, int perRow) {
    // Multiplied in 64 bits so that the range can be tested: 70000 rows of 40000 cells make 2.8
    // billion, which is above INT32_MAX and raises.
    const std::int64_t count = static_cast<std::int64_t>(rows) * perRow;
    if (count < 0 || count > INT32_MAX) throw OverflowError("The table's header gives a count out of range.");
    return static_cast<int>(count);
}

template <class IntListMessage>
Ref<IntListMessage> IntListOf(std::string_view text, char separator) {
    if (text.empty()) return nullptr;
    auto list = New<IntListMessage>();
    // A part that is not a number keeps its place as 0, so "3/x/5" split at '/' gives 3, 0, 5 and
    // later positions do not shift.
    for (const std::string_view part : Split(text, separator)) list->list()->Add(TryParse<int>(part).value_or(0));
    return list;
}

}  // namespace

int GDecoder::ReadInt(const Ref<Bytes>& contents, InOut<int> pos) {
    CheckRoomFor(1, 4, *contents, *pos);
    const auto bytes = contents->Span().subspan(static_cast<std::size_t>(*pos), 4);
    pos = WrappingAdd(*pos, 4);
    // The lowest byte comes first: 2, 1, 0, 0 reads as 2 + 256 = 258.
    return static_cast<int>(std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
                            std::uint32_t{bytes[3]} << 24);
}

std::int64_t GDecoder::ReadLong(const Ref<Bytes>& contents, InOut<int> pos) {
    // The low half comes first in the file, so the two reads must stay separate statements in this
    // order. Both halves are made unsigned, or a set top bit in the low one would spread over the
    // high one.
    const auto low = static_cast<std::uint32_t>(ReadInt(contents, pos));
    const auto high = static_cast<std::uint32_t>(ReadInt(contents, pos));
    return static_cast<std::int64_t>(std::uint64_t{high} << 32 | low);
}

std::string GDecoder::ReadString(const Ref<Bytes>& contents, InOut<int> pos) {
    const int length = ReadInt(contents, pos);
    if (length < 0) throw ArgumentOutOfRangeError("count", "A string of the table has a negative length.");
    CheckRoomFor(length, 1, *contents, *pos);
    const std::string_view text = AsText(contents->Span().subspan(static_cast<std::size_t>(*pos), length));
    // This cannot overflow, since the room check has shown that the sum is at most the array's
    // length.
    pos = *pos + length;
    return ToUtf8(ToUtf16(text));
}

Ref<TABLE::IntList> TableArrayBase::GetIntList(std::string_view strValue) {
    return IntListOf<TABLE::IntList>(strValue, '/');
}

Ref<TABLE::IntListJingHao> TableArrayBase::GetIntListJingHao(std::string_view strValue) {
    return IntListOf<TABLE::IntListJingHao>(strValue, '#');
}

int TableDecoder::GetTableRowNUms(const Ref<Bytes>& tblBytes, const Ref<Array<std::int8_t>>& /*rs*/) {
    pos = 0;
    // Dropped before anything is read, so a file that fails midway does not leave the pools of the
    // previous table behind.
    int_TblRepeated = nullptr;
    string_TblRepeated = nullptr;
    long_TblRepeated = nullptr;
    int_TblRepeated = ReadPool<int>(tblBytes, 4, GDecoder::ReadInt);
    string_TblRepeated = ReadPool<std::string>(tblBytes, 4, GDecoder::ReadString);
    long_TblRepeated = ReadPool<std::int64_t>(tblBytes, 8, GDecoder::ReadLong);
    // Until here `nLength` held the count of the pool read last; from now on it is the number of
    // rows.
    nLength = GDecoder::ReadInt(tblBytes, pos);
    SingleRowIntTypeNums = GDecoder::ReadInt(tblBytes, pos);
    SingleRowStringTypeNums = GDecoder::ReadInt(tblBytes, pos);
    SingleRowLongTypeNums = GDecoder::ReadInt(tblBytes, pos);
    return nLength;
}

Ref<TableArrayBase> TableDecoder::LoadTable(const Ref<Bytes>& tblBytes, const Ref<Array<std::int8_t>>& rs) {
    const Array<std::int8_t>& rules = *rs;
    const int rows = GetTableRowNUms(tblBytes, rs);
    const int ints = CellCount(rows, SingleRowIntTypeNums);
    const int strings = CellCount(rows, SingleRowStringTypeNums);
    const int longs = CellCount(rows, SingleRowLongTypeNums);
    // Before anything is allocated: a cell takes at least four bytes, a long eight. Rows without cells are bounded by
    // the bytes as well, so that no file makes more records than it has bytes.
    CheckRoomFor(std::int64_t{ints} + strings + 2 * std::int64_t{longs}, 4, *tblBytes, pos);
    CheckRoomFor(rows, 1, *tblBytes, pos);

    auto table = New<TableArrayBase>();
    table->mIntValues = New<Array<int>>(ints);
    table->mStringValues = New<Array<std::string>>(strings);
    table->mLongValues = New<Array<std::int64_t>>(longs);
    table->mTableDatas = New<Array<Ref<TableDataBase>>>(rows);
    Array<int>& intValues = *table->mIntValues;
    int intIndex = 0;
    int stringIndex = 0;
    int longIndex = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < rules.Length(); ++column) {
            switch (static_cast<Cell>(rules[column])) {
                case Cell::Long: (*table->mLongValues)[longIndex++] = GDecoder::ReadLong(tblBytes, pos); break;
                case Cell::String: (*table->mStringValues)[stringIndex++] = GDecoder::ReadString(tblBytes, pos); break;
                case Cell::Int: {
                    const int value = intValues[intIndex] = GDecoder::ReadInt(tblBytes, pos);
                    // The first column is the row's key, and the record is made only when that
                    // column is an int.
                    if (column == 0) {
                        auto record = New<TableDataBase>();
                        // With 3 int cells to a row, row 2 starts at int 6; strings and longs are
                        // counted in the same way in their own arrays.
                        record->intOffset = row * SingleRowIntTypeNums;
                        record->stringOffset = row * SingleRowStringTypeNums;
                        record->longOffset = row * SingleRowLongTypeNums;
                        record->nRowIndex = row;
                        (*table->mTableDatas)[row] = record;
                        // The first row with a key keeps it. A later row with the same key is
                        // still in `mTableDatas`, which is filled before the record is moved away.
                        table->mapTableData->TryAdd(value, std::move(record));
                    }
                    ++intIndex;
                    break;
                }
                // A rule that is none of the three kinds reads no bytes and advances no index.
                default: break;
            }
        }
    }
    return table;
}

void TableDecoder::BindTableData(TableArrayBase& tableArray,
                                 const Callback<Value(const Ref<TableDataBase>&)>& createData) {
    // Held, with each record, for the walk: the scripts' `createData` may replace the table's array or its records.
    const Ref<Array<Ref<TableDataBase>>> records = tableArray.mTableDatas;
    for (int index = 0; index < records->Length(); ++index) {
        // An empty place belongs to a row whose first column was not an int, and is passed over.
        if (const Ref<TableDataBase> record = (*records)[index]) record->tbObj = createData(record);
    }
}

}  // namespace qv
