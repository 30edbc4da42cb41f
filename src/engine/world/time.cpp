/*
 * Reads and sets the main `Clock`, which holds all the state. Times are narrowed to float on the
 * way out, except by `PreciseRealNow`, which keeps the double that `RealNow` is made from.
 */
#include "engine/world/time.h"

#include "engine/world/clock.h"

namespace qv::engine {

float Time::Now() {
    return static_cast<float>(Clock::Main().ScaledNow());
}

float Time::Delta() {
    return static_cast<float>(Clock::Main().ScaledDelta());
}

float Time::UnscaledNow() {
    return static_cast<float>(Clock::Main().UnscaledNow());
}

float Time::UnscaledDelta() {
    return static_cast<float>(Clock::Main().UnscaledDelta());
}

float Time::RealNow() {
    return static_cast<float>(PreciseRealNow());
}

double Time::PreciseRealNow() {
    return Clock::Main().RealNow();
}

float Time::Scale() {
    return Clock::Main().Scale();
}

void Time::Scale(float scale) {
    Clock::Main().Scale(scale);
}

int Time::FrameCount() {
    return Clock::Main().FrameCount();
}

}  // namespace qv::engine
