#pragma once

#include <span>

#include "base/bytes.h"
#include "base/set.h"
#include "scene/grid/cell_record.h"

namespace qv {

/// Reads a map's cell file from front to back, and never past its end. All numbers are little-endian:
///
///     4 bytes      not used
///     4 bits each  the cells, row by row with no padding, the high half of a byte first
///     3 lists      stall, idle-fight and safe areas: a 16-bit count, then a 16-bit row and column for each cell
class CellFileReader {
public:
    explicit CellFileReader(ByteView file);

    /// Cells that the file does not reach get no flags.
    void ReadCells(std::span<CellRecord> cells);
    /// Replaces `keys` with the `CSCell::KeyOf` of each cell in the next list.
    void ReadArea(Set<int>& keys);

    /// Whether a read wanted more than there was.
    bool IsCutShort() const { return mCutShort; }

private:
    /// The next bytes, or as many as are left.
    ByteView Take(std::size_t count);

    ByteView mUnread;
    bool mCutShort = false;
};

}  // namespace qv
