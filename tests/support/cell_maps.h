#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "scene/grid/node.h"

namespace qv::test {

/// A map, a text for each row: '#' is blocked, 'L' translucent, 'P' protected, and anything else plain.
using MapPicture = std::vector<std::string>;

/// A column and a row.
using Place = std::pair<int, int>;
using Places = std::vector<Place>;

MapPicture OpenMap(int columns, int rows);

/// The picture's cell file, with three empty area lists.
std::vector<std::uint8_t> CellFileOf(const MapPicture& picture);

/// Makes it the current map.
void LoadMap(const MapPicture& picture);
void LoadMap(int columns, int rows, const std::vector<std::uint8_t>& file);

/// On the current map; null outside it.
Ref<CSCell> CellAt(int x, int y);
Ref<Node> NodeAt(int x, int y);

/// (-1, -1) for no cell.
Place PlaceOf(const Ref<CSCell>& cell);
Places PlacesOf(const Ref<NodeList>& path);
Places PlacesOf(const Ref<List<Ref<CSCell>>>& cells);

}  // namespace qv::test
