#include "core/cs_dynamic_change_setting.h"

#include "engine/world/time.h"

namespace qv {
namespace {

constexpr int kSamplesPerAverage = 10;
constexpr float kSecondsBetweenChecks = 3;

Weak<CSDynamicChangeSetting> instance;

}  // namespace

Ref<CSDynamicChangeSetting> CSDynamicChangeSetting::Instance() {
    return instance ? instance.Lock() : nullptr;
}

void CSDynamicChangeSetting::FPS(float sample) {
    mFPS = sample;
    mFPSTotal += sample;
    if (++mSampleCount < kSamplesPerAverage) return;
    mFPSAverage = std::exchange(mFPSTotal, 0) / kSamplesPerAverage;
    mSampleCount = 0;
}

void CSDynamicChangeSetting::StartDetectMemory() {
    mIsLowMemory = mIsHasNoMomory = false;
    mModelNumApseat = mPoolRealseApseat = 1;
}

void CSDynamicChangeSetting::OnCreated() {
    instance = this;
}

void CSDynamicChangeSetting::OnFrame() {
    const float now = engine::Time::Now();
    if (mNextCheckTime != 0 && now <= mNextCheckTime) return;
    mNextCheckTime = now + kSecondsBetweenChecks;
    mIsLowMemory = mIsHasNoMomory = false;
}

}  // namespace qv
