/*
 * Works out how far in front of or behind the body a part of an avatar is drawn, as a small z
 * offset. GetDepth takes the bearing from its caller or, when that is 0, from GetBearing, and
 * DepthAtBearing turns it into a fixed value or an entry of an eight-direction table. The motion
 * changes the result just for the right hand or foot and for the back. GetGhostDepth stands apart
 * and works from the step of the direction. Nothing here keeps state between calls.
 */
#include "avatar/cs_depth_util.h"

#include <array>

#include "base/numbers.h"
#include "core/cs_misc.h"

namespace qv {
namespace {

using ByDirection = std::array<int, 8>;

// clang-format off
constexpr ByDirection kLeft       { 1,  1,  1, -1, -1, -1,  1,  1};
// The three right-hand tables differ just at directions 0 and 4: kRight2 flips both signs,
// kRightReady flips direction 4 alone.
constexpr ByDirection kRight      { 1, -1, -1, -1, -1,  1,  1,  1};
constexpr ByDirection kRight2     {-1, -1, -1, -1,  1,  1,  1,  1};
constexpr ByDirection kRightReady { 1, -1, -1, -1,  1,  1,  1,  1};
constexpr ByDirection kBack       {-2, -2, -2,  2,  2,  2, -2, -2};
constexpr ByDirection kHeadBack   { 1,  1, -1, -1, -1, -1, -1,  1};
// clang-format on

constexpr ByDirection kHair{-1, -1, -1, -1, -1, -1, -1, -1};
// Equal entries still need a table, so that ByTable can answer 0 for what is no direction.
constexpr ByDirection kMount{-2, -2, -2, -2, -2, -2, -2, -2};
constexpr int kFarthestGhost = 10;

/// A direction past the eight has no entry, and the part stays level with the body, where a lookup would raise in the
/// middle of the frame's step of the parts. The rules that give one value for every direction still give it.
int ByTable(const ByDirection& table, int direction) {
    return IsDirection(direction) ? table[direction] : 0;
}

// The conditional binds loosest, so the whole test before it chooses between 2 and the table. A
// dead avatar gets 2 even for a direction that the table lacks.
int DepthOnBack(int motion, int direction) {
    const bool sideways = direction == CSDirection::Right || direction == CSDirection::Left;
    const bool striking = motion == CSMotion::Attack8 || motion == CSMotion::Attack9;
    return motion == CSMotion::Dead || (sideways && striking) ? 2 : ByTable(kBack, direction);
}

int DepthAtBearing(int bearing, int motion, int direction) {
    switch (bearing) {
        case ModelBearing::Head: return ByTable(kHair, direction);
        case ModelBearing::UnderFoot:
        case ModelBearing::Bottom: return 1;
        case ModelBearing::HandLeft:
        case ModelBearing::FootLeft: return ByTable(kLeft, direction);
        case ModelBearing::HandRight:
        case ModelBearing::FootRight: return ByTable(motion == CSMotion::Ready ? kRightReady : kRight, direction);
        case ModelBearing::Front: return -1;
        case ModelBearing::Back: return DepthOnBack(motion, direction);
        // Unlike HandRight, this bearing keeps kRight in the Ready motion too.
        case ModelBearing::HandRight1: return ByTable(kRight, direction);
        case ModelBearing::HandRight2: return ByTable(kRight2, direction);
        case ModelBearing::HeadBack: return ByTable(kHeadBack, direction);
        case ModelBearing::Mount: return ByTable(kMount, direction);
        default: return 0;
    }
}

}  // namespace

int CSDepthUtil::GetDepth(int structure, int motion, int direction, int bearingModifyType) {
    // Comes before the bearing, so even Front, which is -1 for other directions, gives 0 here.
    if (direction == CSDirection::None) return 0;
    return DepthAtBearing(bearingModifyType == 0 ? GetBearing(structure) : bearingModifyType, motion, direction);
}

int CSDepthUtil::GetBearing(int structure) {
    switch (structure) {
        case ModelStructure::Shadow: return ModelBearing::Foot;
        case ModelStructure::Weapon: return ModelBearing::HandRight;
        case ModelStructure::Bottom: return ModelBearing::Bottom;
        case ModelStructure::Effect: return ModelBearing::Front;
        case ModelStructure::Wing:
        case ModelStructure::Reserved: return ModelBearing::Back;
        case ModelStructure::Mount: return ModelBearing::Mount;
        case ModelStructure::Hair: return ModelBearing::Head;
        default: return ModelBearing::Body;
    }
}

int CSDepthUtil::GetGhostDepth(int direction, int index) {
    // With a step y of 1, index 3 gives 1 * (10 - 3) = 7, and with -1 it gives -7. A sideways step
    // has y 0 and leaves the ghost level with the body. The sign turns for an index above 10.
    return WrappingMultiply(StepOf(direction).y, WrappingSubtract(kFarthestGhost, index));
}

}  // namespace qv
