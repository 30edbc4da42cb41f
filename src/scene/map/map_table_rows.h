#pragma once

#include <optional>
#include <string>

namespace qv {

/// The columns of the world tables that the map reads, by the row's key. A table that is not loaded, or lacks the
/// key, gives nothing.
class MapTableRows {
public:
    MapTableRows() = delete;

    /// The `map_size` of a `MAPINFO` row.
    static std::optional<std::string> MapSizeOf(int mapId);
    /// The `coord` of a `BLOCKAREA` row.
    static std::optional<std::string> BlockAreaCoordOf(int id);
};

}  // namespace qv
