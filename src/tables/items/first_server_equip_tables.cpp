#include "tables/items/first_server_equip_tables.h"

#include <optional>
#include <vector>

#include "base/numbers.h"
#include "base/text.h"
#include "tables/items/groups.h"

namespace qv {
namespace {

constexpr int kWholeServer = 1;
constexpr int kEachPlayer = 2;

/// Whether "from_to" holds the count, ends included; a text that is not two numbers holds none.
bool MergeCountsHold(std::string_view combineTimes, int count) {
    const auto ends = Split(combineTimes, '_');
    if (ends.size() < 2) return false;
    const std::optional<int> from = TryParse<int>(ends[0]);
    const std::optional<int> to = TryParse<int>(ends[1]);
    return from && to && *from <= count && count <= *to;
}

/// The numbers of a "1001_2#1002_5" piece; none if one of them is not a number.
std::optional<std::vector<int>> NumbersOf(std::string_view piece) {
    std::vector<int> numbers;
    for (const std::string_view part : Split(piece, '_')) {
        const std::optional<int> number = TryParse<int>(part);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

template <class Value, class Make>
Value Cached(Dictionary<int, Value>& cache, int id, const Make& make) {
    Value& cached = cache.GetOrAdd(id);
    if (!cached) cached = make();
    return cached;
}

}  // namespace

Ref<List<Ref<TABLE::FIRSTRECOVERYEQUIP>>> FirstRcoveryEquipTableManager::GetEquips(int mainType, int times) {
    if (firstRecoveryDic->IsEmpty() || times != lastCount) {
        firstRecoveryDic->Clear();
        for (const auto& entry : dic) InitData(entry.Value, times);
        lastCount = times;
    }
    return firstRecoveryDic->GetOrDefault(mainType);
}

Ref<List<Ref<List<int>>>> FirstRcoveryEquipTableManager::GetItemIdDataList(const Ref<TABLE::FIRSTRECOVERYEQUIP>& tab) {
    return Cached(*itemidDataDic, tab->id(), [&] {
        auto pieces = New<List<Ref<List<int>>>>();
        for (const std::string_view piece : Split(tab->itemId(), '#')) {
            if (const auto numbers = NumbersOf(piece)) pieces->Add(New<List<int>>(*numbers));
        }
        return pieces;
    });
}

Ref<List<int>> FirstRcoveryEquipTableManager::GetItemIdList(const Ref<TABLE::FIRSTRECOVERYEQUIP>& tab) {
    return Cached(*itemidDic, tab->id(), [&] {
        auto items = New<List<int>>();
        for (const std::string_view piece : Split(tab->itemId(), '#')) {
            if (const std::optional<int> item = TryParse<int>(Split(piece, '_')[0])) items->Add(*item);
        }
        return items;
    });
}

void FirstRcoveryEquipTableManager::InitData(const Ref<TABLE::FIRSTRECOVERYEQUIP>& table, int timecount) {
    // A null row that a script put in the index is passed over, as by the framework's scans.
    if (table && MergeCountsHold(table->combineTimes(), timecount))
        AppendToGroup(*firstRecoveryDic, table->type(), table);
}

Ref<List<Ref<TABLE::FIRSTSERVEREQUIP>>> FirstServerEquipTableManager::GetEquips(int type, int mainType, int times,
                                                                                [[maybe_unused]] int career) {
    // Built again for another merge count, as the recovery lists are: lists kept from the first count would hand out
    // rows whose range does not hold this one.
    if (AllFirstExposureDic->IsEmpty() || times != mBuiltFor) {
        AllFirstExposureDic->Clear();
        PersonFirstExposureDic->Clear();
        for (const auto& entry : dic) InitData(entry.Value, times);
        mBuiltFor = times;
    }
    const auto lists = type == kWholeServer  ? AllFirstExposureDic
                       : type == kEachPlayer ? PersonFirstExposureDic
                                             : nullptr;
    return lists ? lists->GetOrDefault(mainType) : nullptr;
}

void FirstServerEquipTableManager::InitData(const Ref<TABLE::FIRSTSERVEREQUIP>& table, int timecount) {
    // A null row that a script put in the index is passed over, as by the framework's scans.
    if (!table || !MergeCountsHold(table->combineTimes(), timecount)) return;
    if (table->eventType() == kWholeServer) AppendToGroup(*AllFirstExposureDic, table->type(), table);
    if (table->eventType() == kEachPlayer) AppendToGroup(*PersonFirstExposureDic, table->type(), table);
}

}  // namespace qv
