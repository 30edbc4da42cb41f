#pragma once

#include "base/script.h"

namespace qv::engine {

/// The clocks, in seconds since the world began. Only `RealNow` moves during a frame, and only it is for any thread.
class QV_SCRIPT Time {
public:
    Time() = delete;

    /// The scaled time between two `OnFixedStep` notifications.
    static constexpr float kFixedDelta = 0.02f;

    /// Scaled time, which is the game's, at the start of this frame.
    QV_PROPERTY static float Now();
    /// The scaled time from the last frame to this one.
    QV_PROPERTY static float Delta();

    QV_PROPERTY static float UnscaledNow();
    QV_PROPERTY static float UnscaledDelta();

    /// Real time at this very moment. On the driven clock it stands still during a frame, like the others.
    QV_PROPERTY static float RealNow();
    /// `RealNow` for measuring short spans: after a few hours a float no longer resolves milliseconds.
    QV_PROPERTY static double PreciseRealNow();

    /// How fast scaled time runs, from the next frame on: 0 (it stands still) to 100.
    QV_PROPERTY static float Scale();
    QV_PROPERTY static void Scale(float scale);

    /// 1 during the first frame.
    QV_PROPERTY static int FrameCount();
};

}  // namespace qv::engine
