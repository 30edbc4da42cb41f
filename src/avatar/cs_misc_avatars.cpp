// The part of `CSMisc` that concerns avatars.
#include <algorithm>
#include <utility>

#include "base/numbers.h"
#include "core/cs_misc.h"
#include "engine/maths/random.h"
#include "resources/resource_type.h"
#include "scene/grid/cs_mesh.h"
#include "scene/map/cs_terrain_data.h"

namespace qv {
namespace {

using Dot2 = CSMisc::Dot2;

template <class V>
Ref<Dictionary<int, V>> TableOf(std::initializer_list<std::pair<int, V>> entries) {
    auto table = New<Dictionary<int, V>>();
    for (const auto& entry : entries) table->Add(entry.first, entry.second);
    return table;
}

/// An empty table by motion for each of the avatar kinds.
template <class V>
auto EmptyByMotion(std::initializer_list<int> avatarTypes) {
    auto table = New<Dictionary<int, Ref<Dictionary<int, V>>>>();
    // A separate inner table is made for each kind, so filling one leaves the others empty.
    for (const int avatarType : avatarTypes) table->Add(avatarType, New<Dictionary<int, V>>());
    return table;
}

auto StepsByDirection() {
    auto table = New<Dictionary<int, Dot2>>();
    for (int direction = 0; IsDirection(direction); ++direction) table->Add(direction, StepOf(direction));
    return table;
}

auto StepsOf(std::initializer_list<int> directions) {
    auto steps = New<List<Dot2>>();
    for (const int direction : directions) steps->Add(StepOf(direction));
    return steps;
}

/// A neighbourhood may have no free cell at all.
constexpr int kMostDraws = 1000;

// Which part of the span around the centre a draw may use, chosen separately for x and y.
enum class Side { Both, Before, After };

// For centre 50 and radius 5 the bounds are 45 and 55 with Both, 50 and 55 with After, and 45 and
// 50 with Before.
int DrawNear(int centre, int radius, Side side) {
    return engine::Random::Range(side == Side::After ? centre : WrappingSubtract(centre, radius),
                                 side == Side::Before ? centre : WrappingAdd(centre, radius));
}

// What a draw without a cell does: end the search with null, or use up one of the draws and go on.
enum class OffTheMap { GiveUp, DrawAgain };

// Draws cells by chance until one is free, rather than listing the free ones, so null does not
// prove that the neighbourhood is full.
Ref<CSCell> DrawFreeCell(Dot2 centre, int radius, Side across, Side down, OffTheMap offTheMap) {
    const Ref<CSMesh> mesh = CSMesh::Instance();
    for (int draw = 0; draw < kMostDraws; ++draw) {
        const Dot2 drawn{DrawNear(centre.x, radius, across), DrawNear(centre.y, radius, down)};
        // The centre itself is no answer, but drawing it still counts towards kMostDraws. With
        // radius 0 nothing else can be drawn and the result is null.
        if (drawn == centre) continue;
        Ref<CSCell> cell = mesh->getCell(drawn.x, drawn.y);
        // An existing cell is returned unless it has the Resistance type, in which case the loop
        // draws again. A missing cell is returned as null under GiveUp.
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
    // The smaller value is in front: on one cell the main player at -10 covers another player at
    // -6, who covers a pet at -4 and then the kinds at 0.
    switch (avatarType) {
        case EAvatarType::MainPlayer:
        case EAvatarType::NPC: return -10;
        case EAvatarType::Player: return -6;
        case EAvatarType::Pet: return -4;
        default: return 0;
    }
}

float DepthOnCell(const CSCell& cell, float offset) {
    // The column adds 0.1 per cell, which orders neighbours in a row whose y is the same. Column
    // 30 at y -640 with offset -10 gives 3 - 640 - 10 - 30000 = -30647.
    return cell.x * 0.1f + cell.LocalPosition2().y + offset + kDepthOrigin;
}

float DepthAroundMap(int depthType) {
    // Widened to 64 bits so that the sums below cannot overflow an int.
    const auto heightOfRow = [](int row) -> std::int64_t { return Truncate(CSCell::CentreOf(0, row).y); };
    // Takes the smaller y as nearest whichever way the rows run. The braced list makes minmax
    // return values; its two-argument form would return references to temporaries.
    const auto [nearest, farthest] =
        std::minmax({heightOfRow(0), heightOfRow(WrappingSubtract(CSTerrainData::CellRows, 1))});
    std::int64_t depth = 0;
    if (depthType == 3) {
        depth = farthest + kEffectDistance;
    } else if (depthType == 4) {
        depth = nearest - kEffectDistance;
    } else if (depthType >= 100 && depthType <= 110) {
        // Layer 100 lies level with the farthest row and 103 lies 300 behind it. The 200s mirror
        // this in front of the nearest row, so 202 lies 200 before it.
        depth = farthest + (depthType - 100) * kLayerDistance;
    } else if (depthType >= 200 && depthType <= 210) {
        depth = nearest - (depthType - 200) * kLayerDistance;
    }
    // A depth type that matched none of the ranges still has depth 0 and ends up at kDepthOrigin
    // itself.
    return static_cast<float>(depth + kDepthOrigin);
}

/// Appends a decimal field that has room for `limit` values.
std::int64_t WithField(std::int64_t number, int limit, int field) {
    // Nothing checks the field against the limit: with limit 100, a field of 100 or more would
    // carry into the number above it.
    return WrappingAdd(WrappingMultiply(number, limit), field);
}

// A dead avatar has one set of names for all directions, so its keys are stored under Up whichever
// way it faced.
int StoredDirection(int motion, int direction) {
    return motion == CSMotion::Dead ? CSDirection::Up : direction;
}

}  // namespace

// Guards and triggers share the type of monsters, and a RoleMonster shares that of players.
const Ref<Dictionary<int, int>> CSMisc::avatarLoadProriDic = TableOf<int>({
    {EAvatarType::MainPlayer, ResourceAssistType::Charactar},
    {EAvatarType::Monster, ResourceAssistType::Monster},
    {EAvatarType::Guard, ResourceAssistType::Monster},
    {EAvatarType::Trigger, ResourceAssistType::Monster},
    {EAvatarType::NPC, ResourceAssistType::NPC},
    {EAvatarType::Pet, ResourceAssistType::CharactarPet},
    {EAvatarType::Player, ResourceAssistType::Player},
    {EAvatarType::RoleMonster, ResourceAssistType::Player},
});

const Ref<Dictionary<int, int>> CSMisc::motionNamsCount = TableOf<int>({
    {CSMotion::Stand, 4},
    {CSMotion::Run, 6},
    {CSMotion::RunToStand, 10},
    {CSMotion::Born, 10},
    {CSMotion::Walk, 6},
    {CSMotion::Dead, 4},
    {CSMotion::Mining, 6},
    {CSMotion::Ready, 1},
    {CSMotion::Attack8, 6},
    {CSMotion::Attack9, 6},
});

const Ref<Dictionary<int, Ref<Dictionary<int, float>>>> CSMisc::partsFrameRate =
    EmptyByMotion<float>({EAvatarType::MainPlayer, EAvatarType::Player, EAvatarType::Monster, EAvatarType::Guard,
                          EAvatarType::Pet, EAvatarType::NPC, EAvatarType::RoleMonster, EAvatarType::FakeNPC});

// Unlike partsFrameRate, this has no table for FakeNPC. The const covers the reference alone; the
// inner tables start empty and can still be filled.
const Ref<Dictionary<int, Ref<Dictionary<int, int>>>> CSMisc::partsFPS =
    EmptyByMotion<int>({EAvatarType::MainPlayer, EAvatarType::Player, EAvatarType::Monster, EAvatarType::NPC,
                        EAvatarType::Pet, EAvatarType::Guard, EAvatarType::RoleMonster});

const Ref<Dictionary<int, Dot2>> CSMisc::dirMove = StepsByDirection();
// Starts at direction 2 and counts down, wrapping from 0 to 7, so an index into this list is not a
// direction number; dirMove is the one keyed by direction.
const Ref<List<Dot2>> CSMisc::dirList = StepsOf({2, 1, 0, 7, 6, 5, 4, 3});

int CSMisc::GetOppositeDirection(int direction) {
    // Half a turn is four of eight steps: 6 becomes (6 + 4) % 8 = 2.
    return IsDirection(direction) ? (direction + 4) % 8 : CSDirection::None;
}

float CSMisc::getActionAngle(int direction) {
    constexpr float kAngles[] = {90, 45, 0, -45, -90, -145, 180, 145};
    // What is no direction takes the angle of Down, which also keeps the index inside the array.
    return kAngles[IsDirection(direction) ? direction : CSDirection::Down];
}

float CSMisc::SkillStandDelay(int /*skillID*/) {
    return 4;
}

// Ends with null on the first draw that has no cell, so near the edge of the map it can fail
// although free cells are close by. The overload with a type draws again instead.
Ref<CSCell> CSMisc::GetRandomPoint(int x, int y, int radius) {
    return DrawFreeCell({x, y}, radius, Side::Both, Side::Both, OffTheMap::GiveUp);
}

// Types 1 to 4 limit the draw to a quarter of the square: 1 is x and y from the centre up, 2 is x
// down and y up, 3 is x up and y down, 4 is both down. Other types use the whole square.
Ref<CSCell> CSMisc::GetRandomPoint(int x, int y, int radius, int type) {
    if (type < 1 || type > 4) return DrawFreeCell({x, y}, radius, Side::Both, Side::Both, OffTheMap::DrawAgain);
    const Side across = type == 1 || type == 3 ? Side::After : Side::Before;
    const Side down = type == 1 || type == 2 ? Side::After : Side::Before;
    return DrawFreeCell({x, y}, radius, across, down, OffTheMap::DrawAgain);
}

bool CSMisc::IsInList(const Ref<CSCell>& cell, const Ref<List<Ref<CSCell>>>& list) {
    // Compares with Equal, so a different object for the same cell can match. A null list holds
    // nothing, and null members are passed over.
    return list && list->FindIndex([&](const Ref<CSCell>& member) { return member && member->Equal(cell); }) >= 0;
}

float CSMisc::GetDepth(const Ref<CSCell>& cell, int depthType, int avatarType) {
    // This 0 is without kDepthOrigin, and it comes first, so even the types placed around the
    // whole map need a cell.
    if (!cell) return 0;
    switch (depthType) {
        case 0: return DepthOnCell(*cell, DepthOffsetOf(avatarType));
        case 1: return DepthOnCell(*cell, kEffectDistance);
        case 2: return DepthOnCell(*cell, -kEffectDistance);
        default: return DepthAroundMap(depthType);
    }
}

std::int64_t CSMisc::GetKey(std::int64_t modelID, int motion, int direction) {
    // Model 1002, motion 3 and direction 5 give 10020305: two decimal digits each for motion and
    // direction.
    return WithField(GetKey(modelID, motion), 100, StoredDirection(motion, direction));
}

std::int64_t CSMisc::GetKey(std::int64_t modelID, int motion) {
    return WithField(modelID, 100, motion);
}

// Undoes the key of three fields: 10020305 gives 1002, 3 and 5. A key made without a direction has
// its digits elsewhere and must not be passed. The key of a dead avatar gives back Up, not the way
// it faced.
void CSMisc::SplitKey(std::int64_t key, Out<int> modelID, Out<int> motion, Out<int> direction) {
    modelID = static_cast<int>(key / 10000);
    motion = static_cast<int>(key % 10000 / 100);
    direction = static_cast<int>(key % 100);
}

std::string CSMisc::GetCombineModel(std::int64_t model, int motion) {
    return motion == CSMotion::None ? std::to_string(model) : ModelName(model, motion);
}

std::string CSMisc::GetCombineModel(std::int64_t model, int motion, int direction) {
    // Both must be at their plain values for the bare model number; a None motion with another
    // direction still gets the full name.
    if (motion == CSMotion::None && direction == CSDirection::Up) return std::to_string(model);
    return ModelName(model, motion, StoredDirection(motion, direction));
}

std::string CSMisc::ModelName(std::int64_t modelID, int motion) {
    return std::to_string(GetKey(modelID, motion));
}

// The direction takes one digit here but two in GetKey, so 1002, 3 and 5 give 1002305, which
// SplitKey cannot read. Dead is not mapped to Up here; GetCombineModel does that before calling.
std::string CSMisc::ModelName(std::int64_t modelID, int motion, int direction) {
    return std::to_string(WithField(GetKey(modelID, motion), 10, direction));
}

}  // namespace qv
