// A map's cell file, read into a grid of cells and its three areas, a map's buffer as the terrain reads it, and a map
// archive (its length, then the map, deflated) as the map's analysis unpacks it on a worker.
#include <thread>
#include <vector>

#include "base/array.h"
#include "base/error.h"
#include "base/set.h"
#include "fuzz_support.h"
#include "scene/grid/cell_file.h"
#include "scene/map/cs_map_bytes_analysis.h"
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

    // The analysis logs a damaged archive and then says it is done, as it does for a whole one.
    CSMapBytesAnalysis::Instance()->AnalysisMap(New<Bytes>(input.rest));
    while (!CSMapBytesAnalysis::isDown()) std::this_thread::yield();
    return 0;
}
