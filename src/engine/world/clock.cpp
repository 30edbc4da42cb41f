#include "engine/world/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "base/error.h"
#include "base/numbers.h"
#include "engine/world/time.h"

namespace qv::engine {
namespace {

using Duration = std::chrono::duration<double>;

constexpr double kNotDriven = -1;
constexpr float kHighestScale = 100;
// After a longer stall the rest is dropped, or slow fixed steps would make every frame longer than the last.
constexpr double kMostFixedCatchUp = 1;

double WallSeconds() {
    return Duration(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Clock& Clock::Main() {
    static constinit Clock clock;
    return clock;
}

void Clock::Restart(std::optional<double> step) {
    mFrame = {};
    mScale = 1;
    mDrivenNow = 0;
    Step(step);
}

void Clock::Step(std::optional<double> step) {
    if (step && !(std::isfinite(*step) && *step >= 0)) ThrowArgumentOutOfRange("step");
    const double now = RealNow();
    mStep = step;
    mWallOrigin = WallSeconds() - now;
    mDrivenNow = step ? now : kNotDriven;
}

void Clock::BeginFrame() {
    if (mStep) mDrivenNow = mDrivenNow + *mStep;
    const double now = RealNow();
    mFrame.count = WrappingAdd(mFrame.count, 1);
    mFrame.unscaledDelta = mStep.value_or(now - mFrame.unscaledNow);
    mFrame.unscaledNow = now;
    mFrame.scaledDelta = mFrame.unscaledDelta * mScale;
    mFrame.scaledNow += mFrame.scaledDelta;
    mFrame.owedToFixedSteps = std::min(mFrame.owedToFixedSteps + mFrame.scaledDelta, kMostFixedCatchUp);
}

bool Clock::TakeFixedStep() {
    if (!HasReached(mFrame.owedToFixedSteps, Time::kFixedDelta)) return false;
    mFrame.owedToFixedSteps -= Time::kFixedDelta;
    return true;
}

void Clock::Pace(int framesPerSecond) {
    if (mStep || framesPerSecond <= 0) return;
    // Counted from when the frame should have begun, so oversleeping does not add up. A late frame is not made up for.
    const double now = RealNow();
    mFrame.nextBegins = std::max(mFrame.nextBegins + 1.0 / framesPerSecond, now);
    std::this_thread::sleep_for(Duration(mFrame.nextBegins - now));
}

double Clock::RealNow() const {
    const double driven = mDrivenNow;
    return driven == kNotDriven ? WallSeconds() - mWallOrigin : driven;
}

void Clock::Scale(float scale) {
    mScale = scale > 0 ? std::min(scale, kHighestScale) : 0;
}

}  // namespace qv::engine
