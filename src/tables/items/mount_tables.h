#pragma once

#include <string_view>

#include "tables/schema/collections.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

class QV_SCRIPT Mount2TableManager final
    : public TableManager_Main<TABLE::MOUNT2ARRAY, TABLE::MOUNT2, Mount2TableManager> {
public:
    /// A new list of every mount's id; empty before the table loads.
    Ref<List<int>> GetAllMountId() const;
    /// The first mount of that model; false with null if there is none.
    bool GetMount(int modelId, Out<Ref<TABLE::MOUNT2>> mount2) const;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

class QV_SCRIPT MountEffectTableManager final
    : public TableManager_Main<TABLE::MOUNTEFFECTARRAY, TABLE::MOUNTEFFECT, MountEffectTableManager> {
public:
    /// Where a mount's effect is shown, by the mount's id; all zero stands for a missing one.
    struct QV_SCRIPT TaWenPosition {
        int id = 0;
        int x = 0;
        int y = 0;
    };

    /// Offset lists by the id that `GetTaWenPosition` is given. Nothing here fills it; it outlives every manager.
    static inline Ref<Dictionary<int, Ref<List<TaWenPosition>>>> mTanWenDic =
        New<Dictionary<int, Ref<List<TaWenPosition>>>>();

    /// The first offset of the mount in the list under `id`; all zero if there is none.
    TaWenPosition GetTaWenPosition(int id, int mountId) const;
    /// The offsets of a text such as "7#1010#990&8#1000#1000": mount id, x + 1000 and y + 1000 for each mount. Pieces
    /// of fewer than three numbers are left out, and what is not a number counts as 0.
    QV_NATIVE static Ref<List<TaWenPosition>> SetTaWenPosition(std::string_view str);

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

}  // namespace qv
