#pragma once

#include <array>

#include "base/set.h"
#include "core/cs_misc.h"
#include "core/singleton.h"
#include "scene/grid/cell_grid.h"
#include "scene/grid/node.h"

namespace qv {

/// The order in which a cell's neighbours are looked at, diagonals first. It decides between paths of equal cost.
inline constexpr std::array<CSMisc::Dot2, 8> kNeighbourSteps{
    {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}}};

/// The cell grid of the current map.
class QV_SCRIPT CSMesh final : public Singleton<CSMesh> {
public:
    static constexpr int PRELOADCELLSCOUNT = 800000;

    /// Half the number of cells that the camera shows around the player.
    int VisionCount = 9;
    /// Whether the current map's cell file has been parsed.
    bool isComplete = false;

    // The `GetKey` of each cell that the cell file lists as a stall, idle-fight or safe area.
    const Ref<Set<int>> stallageAreaList = New<Set<int>>();
    const Ref<Set<int>> guajiAreaList = New<Set<int>>();
    const Ref<Set<int>> safemcList = New<Set<int>>();

    /// Makes room for a large map ahead of the first one.
    void PreLoadEditorCells() { mGrid.Reserve(PRELOADCELLSCOUNT); }
    /// Parses `CSTerrainData`'s map buffer at its size in cells. Cells that the data does not reach have no flags.
    void Start();
    /// No cell is found until the next `Start`.
    void Destroy() { mGrid.Clear(); }

    /// Null outside the map. The map is the one of the last parse, not `CSTerrainData`'s counts, which scripts may
    /// write meanwhile: slots counted by another row length would give one row's cells for another's.
    Ref<CSCell> getCell(int x, int y) { return mGrid.CellAt(x, y); }
    Ref<Node> getNode(int x, int y) { return getNode(getCell(x, y)); }
    Ref<Node> getNode(const Ref<CSCell>& cell) const { return cell ? cell->node() : nullptr; }
    /// The cell under a point of the map's space.
    Ref<CSCell> dichotomyFind(float lx, float ly);
    /// The cell with that `GetTerrainKey`.
    Ref<CSCell> getEditorCell(int slot);

    int GetTerrainKey(int x, int y) const;
    int GetKey(int x, int y) const { return CSCell::KeyOf(x, y); }

    /// Appends the neighbours that are no obstacles; with `separate`, those without `Resistance`, blocked or not.
    void GetNeighbours(const Node& node, CSBetterList<Ref<Node>>& list, bool separate = false);
    /// The 22 by 26 cells around the main player, column by column, in a list that the next call refills.
    Ref<List<Ref<CSCell>>> GetViewCell();

    // The least and greatest world coordinate of a cell's centre. Without a map, the last value read or set.
    QV_PROPERTY engine::Vector2 XRange();
    QV_PROPERTY void XRange(const engine::Vector2& range) { mXRange = range; }
    QV_PROPERTY engine::Vector2 YRange();
    QV_PROPERTY void YRange(const engine::Vector2& range) { mYRange = range; }

    /// Closes or opens a cell of a blocked area. Opening also lifts the `Resistance` that the cell file gave it.
    QV_NATIVE void SetBlocked(int x, int y, bool blocked);
    QV_NATIVE const CellGrid& Grid() const { return mGrid; }

private:
    /// From the first cell's centre to that of (x, y), along one axis; `fallback` if either is missing.
    engine::Vector2 WorldRangeTo(int x, int y, int axis, const engine::Vector2& fallback);

    CellGrid mGrid;
    Ref<List<Ref<CSCell>>> mViewCells = New<List<Ref<CSCell>>>();
    engine::Vector2 mXRange{0};
    engine::Vector2 mYRange{0};
};

}  // namespace qv
