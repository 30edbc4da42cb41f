#pragma once

#include <string>
#include <string_view>

#include "base/array.h"
#include "base/bytes.h"
#include "engine/maths/vector.h"

namespace qv {

class MapMRTitleInfo;

/// The map that is loaded now: which it is, its size in pixels, terrain blocks and cells, and the bytes of its file.
class QV_SCRIPT CSTerrainData {
public:
    CSTerrainData() = delete;

    // A terrain block, in pixels.
    static constexpr int TERRAIN_WIDTH = 512;
    static constexpr int TERRAIN_HEIGHT = 256;
    static inline const engine::Vector2 Size{TERRAIN_WIDTH, TERRAIN_HEIGHT};

    /// Another id hides the terrain blocks, names the new map's pictures, empties the map buffer, and has the cell grid
    /// count as incomplete until it is parsed again.
    QV_PROPERTY static int mapID() { return mMapId; }
    QV_PROPERTY static void mapID(int id);

    /// The name of the map's resources, or one for each nation, joined by "#".
    static inline std::string mapResName;
    /// Counted from 1.
    static inline int mNationID = 0;
    /// The nation's entry of `mapResName`; the first if it has none.
    QV_PROPERTY static std::string GetMapRes();
    /// The first entry of `mapResName`.
    QV_PROPERTY static std::string GetMapBytesRes();

    // In pixels: as the table gives it, padded to whole blocks, and the padding of the height.
    static inline int mapWidth = 0;
    static inline int mapHeight = 0;
    static inline int repairMapWidth = 0;
    static inline int repairMapHeight = 0;
    static inline int repairHeight = 0;
    // In blocks: the padded map, and the grid of its block pictures, which may differ.
    static inline int TerrainColumns = 0;
    static inline int TerrainRows = 0;
    static inline int TerrainColumns512X256 = 0;
    static inline int TerrainRows512X256 = 0;
    // In cells.
    static inline int CellColumns = 0;
    static inline int CellRows = 0;

    /// Computes the geometry of the current map from its row of the map table. Without a row it logs "mapID==0" and
    /// changes nothing.
    static void InitData();
    /// Computes all of the above from the map table's "W#H", or "W#H#W2#H2" with the size of the picture. A size that
    /// no map can have is logged and changes nothing.
    QV_NATIVE static void SetMapSize(std::string_view mapSize);
    /// Computes the size in cells from the size in pixels.
    static void SplitCell();
    /// Whether cell coordinates can count that far, and the map buffer can hold the cell file of that many cells: its
    /// head, the cells and the three area lists, even empty.
    QV_NATIVE static bool IsSupportedGrid(int columns, int rows);

    static constexpr int mapBufferCount = 11 * 1024 * 1024;
    /// The map buffer, which the first read makes and every map reuses, and how much of it is in use.
    static inline Ref<Bytes> mapData;
    static inline int mapPtrSize = 0;

    /// Data that does not fit leaves the buffer empty, and is refused: it is logged, and the map gets no cells.
    static void ReadMapBytes(const Bytes& bytes);
    /// The same with a file, which is read straight into the buffer. A missing or unreadable one empties it.
    static void ReadMapBytes(const std::string& path);
    /// Whether the last data was refused for its length, until other data is read or the map changes. Read as nothing,
    /// its walls would be open.
    QV_NATIVE static bool IsDataRefused() { return mDataRefused; }
    /// The part of the buffer that is in use.
    QV_NATIVE static ByteView LoadedData();

    /// Not 0 for an old-style map, which has longer tile records, greedier paths and no camera clamp.
    static inline int MapType = 0;
    static constexpr int HeadSize = 8;
    /// The length of a tile record.
    QV_PROPERTY static int TitleSize();

    /// Takes `MapType` from the head of a tile map.
    static void InitMapHead();
    /// A `MapOldMRTitleInfo` on an old-style map. Null where the data does not reach.
    static Ref<MapMRTitleInfo> GetMapTitleInfo(int x, int y);

private:
    static Bytes& MapBuffer();

    /// Logs that the data is refused, and marks it so.
    static void RefuseData(std::string_view what, std::int64_t length);

    static inline int mMapId = 0;
    static inline bool mDataRefused = false;
};

}  // namespace qv
