/*
 * Answers look-ups over the mount rows by walking the index, and turns offset texts into position
 * lists. Parsing a text only returns its list; the position look-up reads the shared `mTanWenDic`
 * instead.
 */
#include "tables/items/mount_tables.h"

#include "base/numbers.h"
#include "base/text.h"

namespace qv {

Ref<List<int>> Mount2TableManager::GetAllMountId() const {
    auto ids = New<List<int>>(dic->Count());
    for (const auto& entry : dic) {
        // A null row that a script put in the index is passed over, as by the framework's scans.
        if (entry.Value) ids->Add(entry.Value->id());
    }
    return ids;
}

bool Mount2TableManager::GetMount(int modelId, Out<Ref<TABLE::MOUNT2>> mount2) const {
    mount2 = FirstRowWhere([&](const Row& mount) { return mount.model() == modelId; });
    return *mount2 != nullptr;
}

MountEffectTableManager::TaWenPosition MountEffectTableManager::GetTaWenPosition(int id, int mountId) const {
    const Ref<List<TaWenPosition>> offsets = mTanWenDic->GetOrDefault(id);
    if (!offsets) return {};
    const int found = offsets->FindIndex([&](const TaWenPosition& offset) { return offset.id == mountId; });
    return found >= 0 ? (*offsets)[found] : TaWenPosition{};
}

Ref<List<MountEffectTableManager::TaWenPosition>> MountEffectTableManager::SetTaWenPosition(std::string_view str) {
    constexpr int kOrigin = 1000;
    auto offsets = New<List<TaWenPosition>>();
    for (const std::string_view piece : Split(str, '&')) {
        const auto items = Split(piece, '#');
        // Checked before `number` indexes the items: "7#1010" has two and is skipped, while a
        // fourth item would be ignored.
        if (piece.empty() || items.size() < 3) continue;
        const auto number = [&](int index) { return TryParse<int>(items[index]).value_or(0); };
        // Coordinates are written 1000 too high so that negative ones need no sign: 1010 and 990
        // become 10 and -10.
        offsets->Add({number(0), WrappingSubtract(number(1), kOrigin), WrappingSubtract(number(2), kOrigin)});
    }
    return offsets;
}

}  // namespace qv
