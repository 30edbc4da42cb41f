#pragma once

#include "base/object.h"
#include "core/avatar_kinds.h"
#include "engine/maths/vector.h"

namespace qv {

class CSCell;

/// An avatar's motion and direction, shared by its model, its parts and its loader. A new one stands facing nowhere.
class QV_SCRIPT CSAction final : public Object {
public:
    CSAction() = default;

    QV_PROPERTY int Motion() const { return mMotion; }
    QV_PROPERTY void Motion(int motion) { mMotion = motion; }
    QV_PROPERTY int Direction() const { return mDirection; }
    QV_PROPERTY void Direction(int direction) { mDirection = direction; }

    /// False when it is the motion already.
    bool setAction(int motion);
    void setDirection(int direction) { mDirection = direction; }
    /// The step from the cell towards the position; the current direction when it lies in the cell.
    int getDirection(const Ref<CSCell>& OldCell, const engine::Vector3& target) const;
    /// The facing from the cell towards the position, by angle; the current direction when it is the centre.
    int GetAttackDirection(const Ref<CSCell>& OldCell, const engine::Vector3& target) const;

private:
    int mMotion = CSMotion::Stand;
    int mDirection = CSDirection::None;
};

}  // namespace qv
