#pragma once

#include "base/object.h"
#include "base/script.h"

namespace qv::engine {
class Transform;
}  // namespace qv::engine

namespace qv::widgets {

/// Ties one edge of a widget to an object: a widget's rectangle, a camera's view, or else a point.
struct QV_SCRIPT AnchorPoint {
    /// Null: the edge is free.
    Ref<engine::Transform> target;
    /// 0 is the target's left or bottom side, 1 its right or top; values between or beyond interpolate.
    float relative = 0;
    /// Design pixels added.
    int absolute = 0;
};

/// How far the left and right screen edges lie from the centre, as shares of the half-width, for anchors to a
/// camera's view. The screen adaptation narrows the side of a notch.
class QV_SCRIPT ScreenEdges {
public:
    ScreenEdges() = delete;

    static inline float leftFactor = 1;
    static inline float rightFactor = 1;
};

}  // namespace qv::widgets
