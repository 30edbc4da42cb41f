/*
 * Parses each map's idle-fight points as its row loads, and finds transfers by their target NPC.
 */
#include "tables/core/map_tables.h"

#include <string>

#include "base/numbers.h"
#include "base/text.h"

namespace qv {

void MapInfoTableManager::AnalysisCell(List<CSMisc::Dot2>& list, std::string_view s) {
    // No text means no points; splitting it would yield an empty piece, which raises.
    if (s.empty()) return;
    for (const std::string_view piece : Split(s, '#')) {
        const auto xy = Split(piece, '_');
        if (xy.size() < 2) throw FormatError("Not a point: \"" + std::string(piece) + "\"");
        list.Add({Parse<int>(xy[0]), Parse<int>(xy[1])});
    }
}

void MapInfoTableManager::PostProcess(const Ref<Row>& table) {
    auto data = New<Data>();
    AnalysisCell(*data->guajiPosList, table->guajiPos());
    // Stored only once parsed, so a malformed text leaves no half-filled entry.
    mapDataDic->Set(table->id(), std::move(data));
}

int DeliverTableManager::GetDeliverIDByNpcID(int npcId) const {
    const Ref<Row> deliver = FirstRowWhere([&](const Row& row) { return row.toNpc() == npcId; });
    return deliver ? deliver->id() : 0;
}

}  // namespace qv
