/*
 * Holds the current motion and turns a target point into a direction as seen from a cell.
 * getDirection compares the target with the cell's bounds, GetAttackDirection uses the angle at
 * its centre, and both keep the current direction when there is no cell.
 */
#include "avatar/model/cs_action.h"

#include <cmath>

#include "scene/grid/cs_cell.h"

namespace qv {

// False means that the motion was already set.
bool CSAction::setAction(int motion) {
    if (motion == mMotion) return false;
    mMotion = motion;
    return true;
}

int CSAction::getDirection(const Ref<CSCell>& OldCell, const engine::Vector3& target) const {
    if (!OldCell) return mDirection;
    const engine::Vector2 centre = OldCell->LocalPosition2();
    int sx = 0;
    if (!OldCell->InX(target.x)) sx = target.x > centre.x ? 1 : target.x < centre.x ? -1 : 0;
    int sy = 1;
    // Neither above nor below covers a height that is not a number.
    if (OldCell->InY(target.y) || !(target.y > centre.y || target.y < centre.y)) {
        if (sx == 0) return mDirection;
    } else {
        sy = target.y > centre.y ? 2 : 0;
    }
    // By (sx + 1, sy): y grows upwards.
    constexpr int kDirections[3][3] = {
        {CSDirection::Left_Down, CSDirection::Left, CSDirection::Left_Up},
        {CSDirection::Down, CSDirection::None, CSDirection::Up},
        {CSDirection::Right_Down, CSDirection::Right, CSDirection::Right_Up},
    };
    // A target to the right and above gives sx 1 and sy 2, hence Right_Up. None is never picked,
    // as sx 0 with sy 1 has returned above.
    return kDirections[sx + 1][sy];
}

int CSAction::GetAttackDirection(const Ref<CSCell>& OldCell, const engine::Vector3& target) const {
    if (!OldCell) return mDirection;
    const engine::Vector2 centre = OldCell->LocalPosition2();
    // Points from target to centre, so a target straight above gives a negative dy, -90 degrees
    // and Up.
    const float dx = centre.x - target.x;
    const float dy = centre.y - target.y;
    if (dx == 0 && dy == 0) return mDirection;
    const float angle = std::atan2(dy, dx) * 57.29578f;
    if (angle > 22 && angle <= 68) return CSDirection::Left_Down;
    if (angle > -22 && angle <= 22) return CSDirection::Left;
    if (angle > -68 && angle <= -22) return CSDirection::Left_Up;
    if (angle > -112 && angle <= -68) return CSDirection::Up;
    if (angle > -158 && angle <= -112) return CSDirection::Right_Up;
    if ((angle >= -180 && angle <= -158) || (angle > 158 && angle <= 180)) return CSDirection::Right;
    if (angle > 112 && angle <= 158) return CSDirection::Right_Down;
    if (angle > 68 && angle <= 112) return CSDirection::Down;
    // Reached when the angle is not a number, which fails every comparison.
    return CSDirection::None;
}

}  // namespace qv
