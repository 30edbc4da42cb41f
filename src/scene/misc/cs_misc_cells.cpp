// `CSMisc`: cells and depths on the map.
#include <algorithm>
#include <utility>

#include "base/numbers.h"
#include "core/cs_misc.h"
#include "engine/maths/random.h"
#include "scene/grid/cs_mesh.h"
#include "scene/map/cs_terrain_data.h"

namespace qv {
namespace {

using Dot2 = CSMisc::Dot2;

/// A neighbourhood may have no free cell at all.
constexpr int kMostDraws = 1000;

// The part of an axis, seen from the centre, that a draw may fall in.
enum class Side { Both, Before, After };

int DrawNear(int centre, int radius, Side side) {
    return engine::Random::Range(side == Side::After ? centre : WrappingSubtract(centre, radius),
                                 side == Side::Before ? centre : WrappingAdd(centre, radius));
}

enum class OffTheMap { GiveUp, DrawAgain };

// Draws cells at random around the centre until one is free. The centre itself is passed over but
// uses up a draw, and after `kMostDraws` the result is null, so callers must expect null even on
// an open map.
Ref<CSCell> DrawFreeCell(Dot2 centre, int radius, Side across, Side down, OffTheMap offTheMap) {
    const Ref<CSMesh> mesh = CSMesh::Instance();
    for (int draw = 0; draw < kMostDraws; ++draw) {
        const Dot2 drawn{DrawNear(centre.x, radius, across), DrawNear(centre.y, radius, down)};
        if (drawn == centre) continue;
        Ref<CSCell> cell = mesh->getCell(drawn.x, drawn.y);
        // A cell that exists ends the search unless it is blocked. A draw off the map ends it with
        // null under `GiveUp`, and is simply repeated under `DrawAgain`.
        if (cell ? !cell->IsHaveType(MapCellType::Resistance) : offTheMap == OffTheMap::GiveUp) return cell;
    }
    return nullptr;
}

/// Puts everything that stands on the map in front of the terrain.
constexpr int kDepthOrigin = -30000;
constexpr int kEffectDistance = 25;
constexpr int kLayerDistance = 100;

/// Who is in front when several share a cell.
float DepthOffsetOf(int avatarType) {
    // The smaller depth is in front, so the main player and NPCs cover other players, these cover
    // pets, and pets cover the rest.
    switch (avatarType) {
        case EAvatarType::MainPlayer:
        case EAvatarType::NPC: return -10;
        case EAvatarType::Player: return -6;
        case EAvatarType::Pet: return -4;
        default: return 0;
    }
}

// The height decides first, and the column adds 0.1 each, which separates neighbours in a row. The
// main player in column 50 at height -320 gets 5 - 320 - 10 - 30000 = -30325.
float DepthOnCell(const CSCell& cell, float offset) {
    return cell.x * 0.1f + cell.LocalPosition2().y + offset + kDepthOrigin;
}

// Depths that depend on the whole map and not on a cell. With row heights from -3200 to 0, type
// 102 gives 0 + 200 - 30000 = -29800 and type 203 gives -3200 - 300 - 30000 = -33500. A type
// outside the listed ranges gets the origin alone.
float DepthAroundMap(int depthType) {
    const auto heightOfRow = [](int row) -> std::int64_t { return Truncate(CSCell::CentreOf(0, row).y); };
    // Sorting the two heights makes this work whichever way rows run. The list form of `minmax`
    // returns copies, so the temporaries may end here.
    const auto [nearest, farthest] =
        std::minmax({heightOfRow(0), heightOfRow(WrappingSubtract(CSTerrainData::CellRows, 1))});
    std::int64_t depth = 0;
    if (depthType == 3) {
        depth = farthest + kEffectDistance;
    } else if (depthType == 4) {
        depth = nearest - kEffectDistance;
    } else if (depthType >= 100 && depthType <= 110) {
        depth = farthest + (depthType - 100) * kLayerDistance;
    } else if (depthType >= 200 && depthType <= 210) {
        depth = nearest - (depthType - 200) * kLayerDistance;
    }
    return static_cast<float>(depth + kDepthOrigin);
}

}  // namespace

Ref<CSCell> CSMisc::GetRandomPoint(int x, int y, int radius) {
    return DrawFreeCell({x, y}, radius, Side::Both, Side::Both, OffTheMap::GiveUp);
}

Ref<CSCell> CSMisc::GetRandomPoint(int x, int y, int radius, int type) {
    // Types 1 to 4 pick a quarter: 1 is after the centre on both axes, 2 before it across, 3
    // before it down, 4 before it on both.
    if (type < 1 || type > 4) return DrawFreeCell({x, y}, radius, Side::Both, Side::Both, OffTheMap::DrawAgain);
    const Side across = type == 1 || type == 3 ? Side::After : Side::Before;
    const Side down = type == 1 || type == 2 ? Side::After : Side::Before;
    return DrawFreeCell({x, y}, radius, across, down, OffTheMap::DrawAgain);
}

bool CSMisc::IsInList(const Ref<CSCell>& cell, const Ref<List<Ref<CSCell>>>& list) {
    // Compares with `Equal`, not by reference, and passes over null members. A null list holds
    // nothing.
    return list && list->FindIndex([&](const Ref<CSCell>& member) { return member && member->Equal(cell); }) >= 0;
}

float CSMisc::GetDepth(const Ref<CSCell>& cell, int depthType, int avatarType) {
    // Applies to every depth type, even those that do not look at the cell.
    if (!cell) return 0;
    switch (depthType) {
        case 0: return DepthOnCell(*cell, DepthOffsetOf(avatarType));
        case 1: return DepthOnCell(*cell, kEffectDistance);
        case 2: return DepthOnCell(*cell, -kEffectDistance);
        default: return DepthAroundMap(depthType);
    }
}

}  // namespace qv
