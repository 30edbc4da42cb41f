// A map's cell file, read into a grid of cells and its three areas, and a map's buffer as the terrain reads it.
#include <vector>

#include "base/array.h"
#include "base/error.h"
#include "base/set.h"
#include "fuzz_support.h"
#include "scene/grid/cell_file.h"
#include "scene/map/cs_terrain_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv;
    const fuzz::Input input = fuzz::Input::Of(data, size);
    CellFileReader reader(input.rest);
    std::vector<CellRecord> cells(static_cast<std::size_t>(input.choice % 32 + 1) * 32);
    reader.ReadCells(cells);
    Set<int> keys;
    for (int area = 0; area < 3; ++area) reader.ReadArea(keys);

    fuzz::EnsureWorld();
    try {
        CSTerrainData::ReadMapBytes(Bytes(input.rest));
    } catch (const Error&) {
    }
    return 0;
}
