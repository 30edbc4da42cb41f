#pragma once

#include <optional>
#include <string>

#include "base/callback.h"

namespace qv {

/// The columns of the world tables that the map reads, by the row's key. Whoever loads those tables sets the
/// look-ups; until then, and for a key that the table lacks, they give nothing.
class MapTableRows {
public:
    MapTableRows() = delete;

    /// The `map_size` of a `MAPINFO` row.
    static inline Callback<std::optional<std::string>(int mapId)> mapSize;
    /// The `coord` of a `BLOCKAREA` row.
    static inline Callback<std::optional<std::string>(int id)> blockAreaCoord;

    static std::optional<std::string> MapSizeOf(int mapId) { return mapSize ? mapSize(mapId) : std::nullopt; }
    static std::optional<std::string> BlockAreaCoordOf(int id) {
        return blockAreaCoord ? blockAreaCoord(id) : std::nullopt;
    }
};

}  // namespace qv
