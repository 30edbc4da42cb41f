/*
 * Looks up a row by its key and gives out one column as a string of its own. An empty optional
 * means no row, an empty string an empty column.
 */
#include "scene/map/map_table_rows.h"

#include "tables/core/map_tables.h"

namespace qv {

std::optional<std::string> MapTableRows::MapSizeOf(int mapId) {
    const Ref<TABLE::MAPINFO> row = MapInfoTableManager::Instance()->Item(mapId);
    return row ? std::optional(row->map_size()) : std::nullopt;
}

std::optional<std::string> MapTableRows::BlockAreaCoordOf(int id) {
    const Ref<TABLE::BLOCKAREA> row = BlockAreaTableManager::Instance()->Item(id);
    return row ? std::optional(row->coord()) : std::nullopt;
}

}  // namespace qv
