/*
 * Holds the current map's id, sizes and raw data, and derives the tile and cell grids from them.
 * Setting `mapID` invalidates the old data; `InitData` then takes the size from the table and
 * works out the grids. `ReadMapBytes` fills the shared buffer, and `InitMapHead` checks its head
 * and sets `MapType`. `GetMapTitleInfo` comes last, since it needs the row count from the size,
 * the record kind from the head and the loaded bytes.
 */
#include "scene/map/cs_terrain_data.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <fmt/format.h>

#include "base/file.h"
#include "base/numbers.h"
#include "base/text.h"
#include "engine/world/log.h"
#include "resources/utility_file.h"
#include "scene/grid/cs_mesh.h"
#include "scene/map/map_table_rows.h"
#include "scene/map/tile_records.h"
#include "scene/terrain/scene_chunk_util.h"
#include "scene/terrain/scene_core.h"

namespace qv {
namespace {

// `InitMapHead` copies file bytes straight over the struct, so padding or a changed field size
// would shift what it reads.
static_assert(sizeof(NewMapHeadInfo) == NewMapHeadInfo::MAP_SIZE &&
              CSTerrainData::HeadSize == NewMapHeadInfo::MAP_SIZE);

struct PixelSize {
    int width;
    int height;
};

/// How many pieces of that length it takes to cover the pixels.
int PiecesOver(int pixels, int length) {
    // 130 pixels in pieces of 60 take 2 + 1 = 3. Adding the rest apart avoids the overflow that
    // `pixels + length - 1` could have near the int limit.
    return pixels / length + (pixels % length != 0 ? 1 : 0);
}

/// The size in two parts from `first` on, if there are that many. What is no number counts as 0.
PixelSize SizeIn(const std::vector<std::string_view>& parts, std::size_t first, PixelSize otherwise) {
    if (parts.size() < first + 2) return otherwise;
    return {TryParse<int>(parts[first]).value_or(0), TryParse<int>(parts[first + 1]).value_or(0)};
}

bool IsSupported(PixelSize size) {
    return size.width >= 0 && size.height >= 0 &&
           CSTerrainData::IsSupportedGrid(PiecesOver(size.width, CSCell::CELL_WIDTH),
                                          PiecesOver(size.height, CSCell::CELL_HIGH));
}

}  // namespace

void CSTerrainData::mapID(int id) {
    // Setting the same id again keeps the loaded data and the mesh state.
    if (id == mMapId) return;
    mMapId = id;
    if (SceneCore::Singleton) SceneCore::Singleton->Clear();
    // The buffer keeps its bytes, but a size of 0 makes `LoadedData` empty, so the old map's
    // records cannot be read under the new id.
    mapPtrSize = 0;
    mDataRefused = false;
    SceneChunkUtil::SetMapResTitles(GetMapRes());
    CSMesh::Instance()->isComplete = false;
}

std::string CSTerrainData::GetMapRes() {
    const auto names = Split(mapResName, '#');
    // Nation ids count from 1. With the names "a#b", nation 2 gets "b", while 0 or 5 falls back to
    // "a". The wrapping subtraction keeps even the least int defined.
    const int index = WrappingSubtract(mNationID, 1);
    return std::string(names[InRange(index, names.size()) ? index : 0]);
}

std::string CSTerrainData::GetMapBytesRes() {
    return mapResName.substr(0, mapResName.find('#'));
}

void CSTerrainData::InitData() {
    const std::optional<std::string> mapSize = MapTableRows::MapSizeOf(mMapId);
    if (!mapSize) return engine::Log::Error("mapID==0");
    SetMapSize(*mapSize);
}

void CSTerrainData::SetMapSize(std::string_view mapSize) {
    const auto parts = Split(mapSize, '#');
    // The text holds the map's width and height, then optionally the picture's. With fewer than
    // two parts the present map size stays; with fewer than four the picture takes the map's size.
    const PixelSize map = SizeIn(parts, 0, {mapWidth, mapHeight});
    const PixelSize picture = SizeIn(parts, 2, map);
    // Both sizes are checked before any field is written, so a refused text leaves the previous
    // sizes and grids consistent.
    if (!IsSupported(map) || !IsSupported(picture)) {
        return engine::Log::Error(
            fmt::format("Map {} cannot have the size \"{}\": a map has at most 32768 cells each "
                        "way, and no more than a cell file of {} bytes describes.",
                        mMapId, mapSize, mapBufferCount));
    }

    mapWidth = map.width;
    mapHeight = map.height;
    TerrainColumns = PiecesOver(mapWidth, TERRAIN_WIDTH);
    TerrainRows = PiecesOver(mapHeight, TERRAIN_HEIGHT);
    TerrainColumns512X256 = PiecesOver(picture.width, TERRAIN_WIDTH);
    TerrainRows512X256 = PiecesOver(picture.height, TERRAIN_HEIGHT);
    // The repaired size is rounded up to whole tiles, and `repairHeight` is what that adds. If a
    // tile were 256 high, a map of 1000 would take 4 rows, making 1024 and 24.
    repairMapWidth = TerrainColumns * TERRAIN_WIDTH;
    repairMapHeight = TerrainRows * TERRAIN_HEIGHT;
    repairHeight = repairMapHeight - mapHeight;
    SplitCell();
}

void CSTerrainData::SplitCell() {
    // Uses the map's own size and not the repaired one, so the padding of the last tiles gets no
    // cells.
    CellColumns = PiecesOver(mapWidth, CSCell::CELL_WIDTH);
    CellRows = PiecesOver(mapHeight, CSCell::CELL_HIGH);
}

bool CSTerrainData::IsSupportedGrid(int columns, int rows) {
    // The count is one more than the greatest 16-bit coordinate, since coordinates start at 0:
    // 32768 columns run from 0 to 32767.
    constexpr int kCoordinates = std::numeric_limits<std::int16_t>::max() + 1;
    // The unused head, and the count of each of the three area lists.
    constexpr std::int64_t kFixedBytes = 4 + 3 * 2;
    if (!InRange(columns, kCoordinates + 1) || !InRange(rows, kCoordinates + 1)) return false;
    // Two cells share a byte, and an odd last cell takes one of its own: 3 by 5 cells need (15 +
    // 1) / 2 = 8 bytes.
    const std::int64_t cellBytes = (std::int64_t{columns} * rows + 1) / 2;
    return kFixedBytes + cellBytes <= mapBufferCount;
}

void CSTerrainData::ReadMapBytes(const Bytes& bytes) {
    Bytes& buffer = MapBuffer();
    // Data too long for the buffer is not cut but counts as none. The flag is lowered before the
    // check below because `RefuseData` raises it; empty data gives size 0 without a refusal.
    mapPtrSize = bytes.Length() <= buffer.Length() ? bytes.Length() : 0;
    mDataRefused = false;
    if (mapPtrSize == 0 && bytes.Length() > 0) return RefuseData("The map data", bytes.Length());
    // A caller may pass the buffer itself, and `copy_n` must not copy a range onto its own start.
    if (&bytes != &buffer) std::copy_n(bytes.begin(), mapPtrSize, buffer.begin());
}

void CSTerrainData::ReadMapBytes(const std::string& path) {
    // Called for its effect: it creates `mapData` if there is none, before the read and the length
    // check use it.
    MapBuffer();
    mapPtrSize = UtilityFile::ReadMapBytes(path, mapData);
    mDataRefused = false;
    if (const std::optional<std::int64_t> length = FileSize(path); length && *length > mapData->Length()) {
        RefuseData(fmt::format("The map file '{}'", path), *length);
    }
}

void CSTerrainData::RefuseData(std::string_view what, std::int64_t length) {
    mDataRefused = true;
    engine::Log::Error(
        fmt::format("{} of map {} has {} bytes, more than the {} bytes that a map may have: the map "
                    "gets no cells.",
                    what, mMapId, length, mapBufferCount));
}

ByteView CSTerrainData::LoadedData() {
    // Scripts can replace the buffer and write its size.
    return mapData ? mapData->Slice(0, std::clamp(mapPtrSize, 0, mapData->Length())) : ByteView();
}

int CSTerrainData::TitleSize() {
    return MapType != 0 ? MapOldMRTitleInfo::MAP_SIZE : MapMRTitleInfo::MAP_SIZE;
}

void CSTerrainData::InitMapHead() {
    const ByteView data = LoadedData();
    if (data.empty()) return;
    if (data.size() < HeadSize)
        return engine::Log::Error(fmt::format("The data of map {} ends within its head.", mMapId));

    NewMapHeadInfo head;
    // Copied rather than cast, so the bytes need no particular alignment.
    std::memcpy(&head, data.data(), sizeof head);
    // A mismatch is only logged: the table's sizes stay in force, and `MapType` is still taken
    // from the head.
    if (head.Width != TerrainColumns || head.Height != TerrainRows) {
        engine::Log::Error(fmt::format("地图表配置宽高与实际不符！！！  真实宽高：width：{0}   height：{1}",
                                       head.Width * CSCell::CELL_WIDTH, head.Height * CSCell::CELL_HIGH));
    }
    MapType = head.isOldMarrowen;
}

Ref<MapMRTitleInfo> CSTerrainData::GetMapTitleInfo(int x, int y) {
    // Records run column by column: with 4 rows, x = 2 and y = 1 give 1 + 2 * 4 = 9. The 64-bit
    // product cannot overflow for any int coordinates.
    const std::int64_t index = y + std::int64_t{x} * TerrainRows;
    // Only whole records count. Without data, or with less than a head, the count is zero or
    // negative, so every index is turned down.
    const std::int64_t recordCount = (std::ssize(LoadedData()) - HeadSize) / TitleSize();
    if (index < 0 || index >= recordCount) return nullptr;

    // The index is below the record count, so this offset lies within the buffer and fits an int.
    const int offset = HeadSize + TitleSize() * static_cast<int>(index);
    if (MapType != 0) return New<MapOldMRTitleInfo>(mapData, offset);
    return New<MapMRTitleInfo>(mapData, offset);
}

Bytes& CSTerrainData::MapBuffer() {
    // Allocated once at the greatest size a map may have, then reused for later maps.
    if (!mapData) mapData = New<Bytes>(mapBufferCount);
    return *mapData;
}

}  // namespace qv
