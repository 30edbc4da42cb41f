#include "tables/activities/event_tables.h"

#include <optional>
#include <string>

#include "base/numbers.h"
#include "base/text.h"

namespace qv {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the number stands in the text on its own: "1001#2002" names 1001 and 2002, but neither 100 nor 1. Not any
// substring of the text: that would give map 1 or 10 the event of map 1001, and map 0 nearly every event.
bool NamesNumber(std::string_view text, int number) {
    const std::string decimal = std::to_string(number);
    for (std::size_t at = text.find(decimal); at != std::string_view::npos; at = text.find(decimal, at + 1)) {
        const bool startsAlone = at == 0 || (!IsDigit(text[at - 1]) && (number < 0 || text[at - 1] != '-'));
        const std::size_t end = at + decimal.size();
        if (startsAlone && (end == text.size() || !IsDigit(text[end]))) return true;
    }
    return false;
}

bool IsMapEvent(int id) {
    return id == 4001 || id == 6001 || id == 20020;
}

bool HoldsCombine(const TABLE::FIRSTSERVERKILLBOSS& boss, int combine) {
    const auto range = Split(boss.combineTimes(), '_');
    if (range.size() != 2) return false;
    return TryParse<int>(range[0]).value_or(0) <= combine && combine <= TryParse<int>(range[1]).value_or(0);
}

}  // namespace

Ref<TABLE::EVENTTABLE> EventTableTableManager::GetEVENTTABLE(int mapID) const {
    return FirstRowWhere([&](const Row& row) { return IsMapEvent(row.id()) && NamesNumber(row.mapID(), mapID); });
}

int EventTableTableManager::GetCombineDay(int id) const {
    const Ref<Row> row = Item(id);
    return row ? TryParse<int>(row->combineDay()).value_or(1) : 1;
}

Ref<List<Ref<TABLE::FIRSTSERVERKILLBOSS>>> FirstServerKillBossTableManager::GetTableByCombineTimes(int type,
                                                                                                   int combine) {
    bossInfo->Clear();
    for (const auto& entry : dic) {
        // A null row that a script put in the index is passed over, as by the framework's scans.
        if (!entry.Value) continue;
        if (entry.Value->mapType() == type && HoldsCombine(*entry.Value, combine)) bossInfo->Add(entry.Value);
    }
    return bossInfo;
}

Ref<List<int>> FirstServerKillBossTableManager::GetMapTypes(int combine) {
    maps->Clear();
    for (const auto& entry : dic) {
        if (!entry.Value) continue;
        const int type = entry.Value->mapType();
        if (!maps->Contains(type) && HoldsCombine(*entry.Value, combine)) maps->Add(type);
    }
    return maps;
}

}  // namespace qv
