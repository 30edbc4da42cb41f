#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/array.h"
#include "base/callback.h"
#include "base/dictionary.h"
#include "base/value.h"
#include "tables/schema/values.proto.h"

namespace qv {

// The columnar table format, which the scripts read besides the message files. All of it is little-endian:
//
//     int count, ints; int count, strings; int count, longs   (three pools, which the rows do not use)
//     int rows; int ints, strings and longs per row
//     the cells, row by row, as the caller's rules say
//
// A string is an int byte length and UTF-8. A long is its low half, then its high half.

/// The reads of the format. Each raises the index-out-of-range error for bytes that are not there.
class QV_SCRIPT GDecoder {
public:
    GDecoder() = delete;

    static int ReadInt(const Ref<Bytes>& contents, InOut<int> pos);
    static std::int64_t ReadLong(const Ref<Bytes>& contents, InOut<int> pos);
    /// Invalid UTF-8 becomes U+FFFD. A negative length raises the argument error.
    static std::string ReadString(const Ref<Bytes>& contents, InOut<int> pos);
};

/// One row of a decoded table: where its cells begin in each of the flat arrays.
class QV_SCRIPT TableDataBase final : public Object {
public:
    int intOffset = 0;
    int stringOffset = 0;
    int longOffset = 0;
    int nRowIndex = 0;
    /// What the scripts made of the row (`TableDecoder::BindTableData`).
    Value tbObj;
};

/// A decoded table: the cells of every row, by kind, in flat arrays.
class QV_SCRIPT TableArrayBase final : public Object {
public:
    Ref<Array<int>> mIntValues;
    Ref<Array<std::int64_t>> mLongValues;
    Ref<Array<std::string>> mStringValues;
    /// The decoder leaves this and the three counts below to the scripts.
    Ref<Array<std::int8_t>> mRules;
    /// One record a row, if the first rule is an int (the key); else null.
    Ref<Array<Ref<TableDataBase>>> mTableDatas;
    /// The first row of each key.
    Ref<Dictionary<int, Ref<TableDataBase>>> mapTableData = New<Dictionary<int, Ref<TableDataBase>>>();
    int SingleRowIntTypeNum = 0;
    int SingleRowStringTypeNum = 0;
    int SingleRowLongTypeNum = 0;

    /// "3/x/-2" gives 3, 0, -2: what does not read as a number is 0. Null for an empty text.
    static Ref<TABLE::IntList> GetIntList(std::string_view strValue);
    /// The same with '#'.
    static Ref<TABLE::IntListJingHao> GetIntListJingHao(std::string_view strValue);
};

/// Decodes the columnar format, one table at a time: the position and the header are shared.
class QV_SCRIPT TableDecoder {
public:
    TableDecoder() = delete;

    /// What a rule says a column's cells are; any other value is a column without cells.
    enum class QV_SCRIPT Cell : std::int8_t { Int = 1, String = 2, Long = 3 };

    static inline int pos = 0;
    /// The row count, once the header has been read.
    static inline int nLength = 0;
    // The pools of the last header; null if empty.
    static inline Ref<Array<int>> int_TblRepeated;
    static inline Ref<Array<std::string>> string_TblRepeated;
    static inline Ref<Array<std::int64_t>> long_TblRepeated;
    static inline int SingleRowIntTypeNums = 0;
    static inline int SingleRowStringTypeNums = 0;
    static inline int SingleRowLongTypeNums = 0;
    /// The decoder neither reads nor writes it.
    static inline Ref<Bytes> contents;

    /// Reads the header from the start and returns the row count.
    static int GetTableRowNUms(const Ref<Bytes>& tblBytes, const Ref<Array<std::int8_t>>& rs);
    /// `rs` has a `Cell` for each column. Raises the index-out-of-range error for a file that ends early or has fewer
    /// cells than its header promises, or rules that ask for more cells than it has.
    static Ref<TableArrayBase> LoadTable(const Ref<Bytes>& tblBytes, const Ref<Array<std::int8_t>>& rs);
    /// Sets the `tbObj` of every row record to what `createData` makes of it.
    static void BindTableData(TableArrayBase& tableArray, const Callback<Value(const Ref<TableDataBase>&)>& createData);
};

class TableHandle;

// Holders for the scripts' own use of a decoded table; the decoder neither fills nor reads them.

class QV_SCRIPT TableData final : public Object {
public:
    Ref<Array<int>> intValues;
    Ref<Array<std::int64_t>> longValues;
    Ref<Array<std::string>> stringValues;
    Ref<Dictionary<int, Ref<TableHandle>>> id2offset;
    Ref<Array<Ref<TableHandle>>> handles;
};

class QV_SCRIPT TableHandle final : public Object {
public:
    int key = 0;
    int intOffset = 0;
    int stringOffset = 0;
    int longOffset = 0;
    Ref<TableData> data;
    qv::Value Value;
};

}  // namespace qv
