/*
 * Decodes a map's cell file by cutting views off the front of the unread bytes. Each read goes
 * through `Take`, which shortens the view at the end of the file and remembers that it did, so the
 * readers work with what they got. The calls must follow the order of the file: cells first, then
 * the lists.
 */
#include "scene/grid/cell_file.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "scene/grid/cs_cell.h"

namespace qv {
namespace {

constexpr std::size_t kHeadSize = 4;
constexpr std::size_t kCountSize = 2;
constexpr std::size_t kListedCellSize = 4;

// The lowest bit is not looked at. A nibble of 10 is 8 + 2: blocked, with `Resistance` and
// `Protect`.
constexpr CellRecord RecordOf(int nibble) {
    CellRecord record{.blocked = (nibble & 8) != 0};
    if (nibble & 8) record.flags |= FlagOf(MapCellType::Resistance);
    if (nibble & 4) record.flags |= FlagOf(MapCellType::Lucency);
    if (nibble & 2) record.flags |= FlagOf(MapCellType::Protect);
    return record;
}

/// The two cells of every byte, so that decoding is one load and one store for each.
constexpr auto kCellPairs = [] {
    std::array<std::array<CellRecord, 2>, 256> pairs{};
    for (int byte = 0; byte < 256; ++byte) pairs[byte] = {RecordOf(byte >> 4), RecordOf(byte & 15)};
    return pairs;
}();

int Int16At(ByteView bytes, std::size_t offset) {
    // The cast restores the sign: bytes FF FF give -1, not 65535.
    return static_cast<std::int16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

}  // namespace

CellFileReader::CellFileReader(ByteView file) : mUnread(file) {
    Take(kHeadSize);
}

void CellFileReader::ReadCells(std::span<CellRecord> cells) {
    const ByteView packed = Take((cells.size() + 1) / 2);
    // Five cells ask for three bytes. If only two are left, four cells are described and the fifth
    // is reset below.
    const std::size_t described = std::min(cells.size(), packed.size() * 2);
    for (std::size_t pair = 0; pair < described / 2; ++pair) {
        std::memcpy(&cells[pair * 2], kCellPairs[packed[pair]].data(), 2 * sizeof(CellRecord));
    }
    // An odd number can only be the full cell count, so the last byte is there and its low half is
    // padding.
    if (described % 2 != 0) cells[described - 1] = kCellPairs[packed.back()][0];
    std::fill(cells.begin() + described, cells.end(), CellRecord{});
}

void CellFileReader::ReadArea(Set<int>& keys) {
    keys.Clear();
    const ByteView count = Take(kCountSize);
    if (count.size() < kCountSize) return;
    // A negative count would turn into a huge unsigned size, so it is read as an empty list.
    const ByteView list = Take(std::max(Int16At(count, 0), 0) * kListedCellSize);
    for (std::size_t offset = 0; offset + kListedCellSize <= list.size(); offset += kListedCellSize) {
        // The file has the row first, `KeyOf` takes the column first.
        keys.Add(CSCell::KeyOf(Int16At(list, offset + 2), Int16At(list, offset)));
    }
}

ByteView CellFileReader::Take(std::size_t count) {
    mCutShort |= count > mUnread.size();
    const ByteView taken = mUnread.first(std::min(count, mUnread.size()));
    mUnread = mUnread.subspan(taken.size());
    return taken;
}

}  // namespace qv
