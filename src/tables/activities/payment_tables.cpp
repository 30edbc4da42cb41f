#include "tables/activities/payment_tables.h"

#include <algorithm>

#include "network/cs_server_time.h"

namespace qv {

Ref<List<Ref<TABLE::SIGNIN>>> SignInTableManager::GetSignInList(int month) const {
    const int year = CSServerTime::Instance()->ServerNows().Year();
    const bool shortFebruary = month == 2 && (year & 3) != 0;
    auto days = New<List<Ref<Row>>>();
    for (const auto& entry : dic) {
        // A null row that a script put in the index is passed over, as by the framework's scans.
        if (!entry.Value || static_cast<int>(entry.Value->sMonth()) != month) continue;
        days->Add(entry.Value);
        if (shortFebruary && days->Count() == 28) break;
    }
    return days;
}

Ref<List<Ref<TABLE::DAYCHARGE>>> DayChargeTableManager::GetTableByOpenDay(int openDay) {
    if (!mOpendayChargeMap->ContainsKey(openDay)) openDay = GetOpenDay(openDay);
    if (mOpendayChargeMap->ContainsKey(openDay)) tableList = mOpendayChargeMap->Item(openDay);
    return tableList && tableList->Count() > 0 ? tableList : nullptr;
}

int DayChargeTableManager::GetOpenDay(int openDay) {
    int found = 0;
    for (mOpendayChargeMap->Begin(); mOpendayChargeMap->Next();) {
        const int day = mOpendayChargeMap->Key();
        if (day > openDay) break;
        found = day;
    }
    return found;
}

void DayChargeTableManager::OnDealOver() {
    // Each load groups every row afresh, so that a second load repeats none.
    mOpendayChargeMap->Clear();
    // Nor an index that a script set to null: it holds no day.
    if (!dic) return;
    for (const auto& entry : dic) {
        const Ref<Row>& row = entry.Value;
        // A script may enter a null row with `AddTables`. It has no day, and this step runs where nothing catches: one
        // that raised would leave the load uncounted for good.
        if (!row) continue;
        if (!mOpendayChargeMap->ContainsKey(row->openDay())) {
            mOpendayChargeMap->Add(row->openDay(), New<List<Ref<Row>>>());
        }
        mOpendayChargeMap->Item(row->openDay())->Add(row);
    }
}

int VIPTableManager::GetMaxVipLevel() const {
    int highest = 0;
    for (const auto& entry : dic) highest = std::max(highest, entry.Key);
    return highest;
}

bool VIPTableManager::CheckVipLevel(int viplevel) const {
    return dic->ContainsKey(viplevel);
}

Ref<List<Ref<TABLE::VIP>>> VIPTableManager::GetVipData() const {
    return RowsWhere([](const Row& row) { return row.vipLevel() != 0; });
}

}  // namespace qv
