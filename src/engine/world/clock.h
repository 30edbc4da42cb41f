#pragma once

#include <atomic>
#include <optional>

namespace qv::engine {

/// What stands behind `Time`. It follows the wall clock, or is driven: each frame then lasts exactly one step.
class Clock {
public:
    /// The one clock. It outlives every world, so the time can be read without one.
    static Clock& Main();

    void Restart(std::optional<double> step);

    /// None on the wall clock. Changing over in either direction makes no jump in time.
    std::optional<double> Step() const { return mStep; }
    void Step(std::optional<double> step);

    void BeginFrame();
    /// Uses up one of the fixed steps that this frame owes; false when none is left.
    bool TakeFixedStep();
    /// Sleeps so that frames begin at this rate. Changes nothing when driven, or for a rate that is not positive.
    void Pace(int framesPerSecond);

    double ScaledNow() const { return mFrame.scaledNow; }
    double ScaledDelta() const { return mFrame.scaledDelta; }
    double UnscaledNow() const { return mFrame.unscaledNow; }
    double UnscaledDelta() const { return mFrame.unscaledDelta; }
    double RealNow() const;
    int FrameCount() const { return mFrame.count; }

    float Scale() const { return mScale; }
    void Scale(float scale);

    /// Forgives the rounding of a `float` delay, so that 0.3 seconds are over after three steps of 0.1.
    static bool HasReached(double now, double moment) { return now + kTolerance >= moment; }

private:
    static constexpr double kTolerance = 1e-5;

    struct Frame {
        int count = 0;
        double scaledNow = 0;
        double scaledDelta = 0;
        double unscaledNow = 0;
        double unscaledDelta = 0;
        double owedToFixedSteps = 0;
        double nextBegins = 0;
    };

    Frame mFrame;
    float mScale = 1;
    std::optional<double> mStep;
    // Real time is `mDrivenNow` while that is not negative, and otherwise counts from `mWallOrigin`.
    std::atomic<double> mDrivenNow = 0;
    std::atomic<double> mWallOrigin = 0;
};

}  // namespace qv::engine
