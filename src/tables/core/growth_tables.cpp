#include "tables/core/growth_tables.h"

namespace qv {

Ref<List<Ref<TABLE::HUNPOTA>>> HunPoTaTableManager::GetHuPoInfoByType(int type) {
    if (!hunPoTaDicType) hunPoTaDicType = New<Dictionary<int, Ref<List<Ref<TABLE::HUNPOTA>>>>>();
    if (hunPoTaDicType->IsEmpty()) {
        for (const auto& entry : dic) {
            // A null row that a script put in the index is passed over, as by the framework's scans.
            if (!entry.Value) continue;
            Ref<List<Ref<TABLE::HUNPOTA>>>& rows = hunPoTaDicType->GetOrAdd(entry.Value->type());
            if (!rows) {
                rows = New<List<Ref<TABLE::HUNPOTA>>>();
                Types->Add(entry.Value->type());
            }
            rows->Add(entry.Value);
        }
    }
    return hunPoTaDicType->GetOrDefault(type);
}

}  // namespace qv
