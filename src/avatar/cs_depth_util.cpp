#include "avatar/cs_depth_util.h"

#include <array>

#include "base/numbers.h"
#include "core/cs_misc.h"

namespace qv {
namespace {

using ByDirection = std::array<int, 8>;

// clang-format off
constexpr ByDirection kLeft       { 1,  1,  1, -1, -1, -1,  1,  1};
constexpr ByDirection kRight      { 1, -1, -1, -1, -1,  1,  1,  1};
constexpr ByDirection kRight2     {-1, -1, -1, -1,  1,  1,  1,  1};
constexpr ByDirection kRightReady { 1, -1, -1, -1,  1,  1,  1,  1};
constexpr ByDirection kBack       {-2, -2, -2,  2,  2,  2, -2, -2};
constexpr ByDirection kHeadBack   { 1,  1, -1, -1, -1, -1, -1,  1};
// clang-format on

constexpr int kHairDepth = -1;
constexpr int kMountDepth = -2;
constexpr int kFarthestGhost = 10;

int DepthOnBack(int motion, int direction) {
    const bool sideways = direction == CSDirection::Right || direction == CSDirection::Left;
    const bool striking = motion == CSMotion::Attack8 || motion == CSMotion::Attack9;
    return motion == CSMotion::Dead || (sideways && striking) ? 2 : kBack[direction];
}

int DepthAtBearing(int bearing, int motion, int direction) {
    switch (bearing) {
        case ModelBearing::Head: return kHairDepth;
        case ModelBearing::UnderFoot:
        case ModelBearing::Bottom: return 1;
        case ModelBearing::HandLeft:
        case ModelBearing::FootLeft: return kLeft[direction];
        case ModelBearing::HandRight:
        case ModelBearing::FootRight: return (motion == CSMotion::Ready ? kRightReady : kRight)[direction];
        case ModelBearing::Front: return -1;
        case ModelBearing::Back: return DepthOnBack(motion, direction);
        case ModelBearing::HandRight1: return kRight[direction];
        case ModelBearing::HandRight2: return kRight2[direction];
        case ModelBearing::HeadBack: return kHeadBack[direction];
        case ModelBearing::Mount: return kMountDepth;
        default: return 0;
    }
}

}  // namespace

int CSDepthUtil::GetDepth(int structure, int motion, int direction, int bearingModifyType) {
    if (!IsDirection(direction)) return 0;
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
    return WrappingMultiply(StepOf(direction).y, WrappingSubtract(kFarthestGhost, index));
}

}  // namespace qv
