#pragma once

#include <cstdint>

#include "scene/grid/map_cell_type.h"

namespace qv {

/// The bit of a `MapCellType` that a cell can hold.
constexpr std::uint8_t FlagOf(int type) {
    return static_cast<std::uint8_t>(1 << type);
}

/// All that the grid stores for a cell, and all that a search reads of it.
struct CellRecord {
    std::uint8_t flags = 0;
    /// Starts as the `Resistance` flag; blocked areas and scripts then change it apart from the flags.
    bool blocked = false;

    constexpr bool Has(int type) const { return (flags & FlagOf(type)) != 0; }
};

}  // namespace qv
