#pragma once

#include <string_view>

#include "core/cs_misc.h"
#include "tables/schema/maps.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

/// The maps, and the places of each where the idle fight goes.
class QV_SCRIPT MapInfoTableManager final
    : public TableManager_Main<TABLE::MAPINFOARRAY, TABLE::MAPINFO, MapInfoTableManager> {
public:
    class QV_SCRIPT Data final : public Object {
    public:
        /// The points of `guajiPos`, in its order.
        Ref<List<CSMisc::Dot2>> guajiPosList = New<List<CSMisc::Dot2>>();
    };

    /// By map id, from the last row of that id: unlike `Dic`, which has the first. Each load starts it afresh.
    Ref<Dictionary<int, Ref<Data>>> mapDataDic = New<Dictionary<int, Ref<Data>>>();

    /// Appends the points of "x_y#x_y#...", and raises the format error for a piece that is not "x_y".
    static void AnalysisCell(List<CSMisc::Dot2>& list, std::string_view s);

private:
    int KeyOf(const Row& row) const override { return row.id(); }
    void ForgetLastLoad() override { mapDataDic->Clear(); }
    void PostProcess(const Ref<Row>& table) override;
};

class QV_SCRIPT MiniMapTableManager final
    : public TableManager_Main<TABLE::MINIMAPARRAY, TABLE::MINIMAP, MiniMapTableManager> {
public:
    /// A new list of the marks of that map.
    Ref<List<Ref<TABLE::MINIMAP>>> CurMapList(int mapId) const {
        return RowsWhere([&](const Row& row) { return row.mid() == mapId; });
    }

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// Areas of cells that can be closed, by `type`.
class QV_SCRIPT BlockAreaTableManager final
    : public TableManager_Main<TABLE::BLOCKAREAARRAY, TABLE::BLOCKAREA, BlockAreaTableManager> {
    int KeyOf(const Row& row) const override { return row.type(); }
};

/// The transfers, by the `id` packed into their 12 highest bits.
class QV_SCRIPT DeliverTableManager final
    : public TableManager_Main<TABLE::DELIVERARRAY, TABLE::DELIVER, DeliverTableManager> {
public:
    /// The `id` of the first transfer that leads to the NPC (`toNpc`); 0 if there is none.
    int GetDeliverIDByNpcID(int npcId) const;
    /// The first transfer that the NPC offers (`npcId`), or null.
    Ref<TABLE::DELIVER> GetDeliverIDByNpc(int npcId) const {
        return FirstRowWhere([&](const Row& row) { return row.npcId() == npcId; });
    }

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

class QV_SCRIPT SafeAreaCoordTableManager final
    : public TableManager_Main<TABLE::SAFEAREACOORDARRAY, TABLE::SAFEAREACOORD, SafeAreaCoordTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

class QV_SCRIPT SafeAreaNewTableManager final
    : public TableManager_Main<TABLE::SAFEAREANEWARRAY, TABLE::SAFEAREANEW, SafeAreaNewTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

}  // namespace qv
