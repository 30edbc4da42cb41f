/*
 * Turns drawn maps into the bytes of a cell file and makes them the current map, then turns cells
 * and paths back into plain coordinates that a test can compare.
 */
#include "support/cell_maps.h"

#include <fmt/format.h>

#include "scene/grid/cs_mesh.h"
#include "scene/map/cs_terrain_data.h"

namespace qv::test {

MapPicture OpenMap(int columns, int rows) {
    return MapPicture(rows, std::string(columns, '.'));
}

std::vector<std::uint8_t> CellFileOf(const MapPicture& picture) {
    // Four zero bytes come before the cells.
    std::vector<std::uint8_t> file(4);
    bool isHighHalf = true;
    for (const std::string& row : picture) {
        for (const char cell : row) {
            // Two cells share a byte, the first in the high half: "#L" gives 0x84. Rows are not
            // padded, so after a row of odd length the next one starts in the low half.
            const int value = cell == '#' ? 8 : cell == 'L' ? 4 : cell == 'P' ? 2 : 0;
            if (isHighHalf) file.push_back(0);
            file.back() |= isHighHalf ? value << 4 : value;
            isHighHalf = !isHighHalf;
        }
    }
    // These six zero bytes are the three empty area lists.
    file.resize(file.size() + 6);
    return file;
}

void LoadMap(const MapPicture& picture) {
    // The first row sets the width, so a picture needs at least one row, and all its rows the same
    // length.
    LoadMap(static_cast<int>(picture[0].size()), static_cast<int>(picture.size()), CellFileOf(picture));
}

void LoadMap(int columns, int rows, const std::vector<std::uint8_t>& file) {
    CSTerrainData::SetMapSize(fmt::format("{}#{}", columns * CSCell::CELL_WIDTH, rows * CSCell::CELL_HIGH));
    CSTerrainData::ReadMapBytes(*New<Bytes>(ByteView(file)));
    CSMesh::Instance()->Start();
}

Ref<CSCell> CellAt(int x, int y) {
    return CSMesh::Instance()->getCell(x, y);
}

Ref<Node> NodeAt(int x, int y) {
    return CSMesh::Instance()->getNode(x, y);
}

Place PlaceOf(const Ref<CSCell>& cell) {
    return cell ? Place(cell->x, cell->y) : Place(-1, -1);
}

Places PlacesOf(const Ref<NodeList>& path) {
    Places places;
    for (const Ref<Node>& node : path) places.push_back(PlaceOf(node->cell()));
    return places;
}

Places PlacesOf(const Ref<List<Ref<CSCell>>>& cells) {
    Places places;
    for (const Ref<CSCell>& cell : cells) places.push_back(PlaceOf(cell));
    return places;
}

}  // namespace qv::test
