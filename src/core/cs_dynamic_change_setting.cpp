/*
 * Averages frame rate samples and passes resource limits to the manager through two hooks, once
 * when the tables are loaded and then at intervals from `OnFrame`. Both routes run through
 * `UpdatePlayerNum`, which settles the player limit before `UpdateMaxAtlas` sends it on with the
 * scaled atlas limits.
 */
#include "core/cs_dynamic_change_setting.h"

#include "base/numbers.h"
#include "engine/world/time.h"

namespace qv {
namespace {

constexpr int kSamplesPerAverage = 10;
constexpr float kSecondsBetweenChecks = 3;
constexpr float kSmoothFrameRate = 30;

// Weak, so that this variable does not keep the component alive.
Weak<CSDynamicChangeSetting> instance;

}  // namespace

Ref<CSDynamicChangeSetting> CSDynamicChangeSetting::Instance() {
    return instance ? instance.Lock() : nullptr;
}

void CSDynamicChangeSetting::FPS(float sample) {
    mFPS = sample;
    mFPSTotal += sample;
    if (++mSampleCount < kSamplesPerAverage) return;
    // The tenth sample closes the window: samples that add up to 300 give an average of 30, and
    // the sum restarts at 0.
    mFPSAverage = std::exchange(mFPSTotal, 0) / kSamplesPerAverage;
    mSampleCount = 0;
}

void CSDynamicChangeSetting::OnAllTableLoad() {
    StartDetectMemory();
}

void CSDynamicChangeSetting::StartDetectMemory() {
    mIsLowMemory = mIsHasNoMomory = false;
    mModelNumApseat = mPoolRealseApseat = 1;
    UpdatePlayerNum(false);
}

void CSDynamicChangeSetting::UpdatePlayerNum(bool isUpdate) {
    if (mFPSAverage == 0 && isUpdate) return;
    const std::optional<ResourceLimits> initial = initialLimits ? initialLimits() : std::nullopt;
    // Below 30 the limit keeps its former value and is not lowered.
    if (initial && mFPSAverage >= kSmoothFrameRate) mPlayerLimit = initial->players;
    UpdateMaxAtlas();
}

void CSDynamicChangeSetting::UpdateMaxAtlas() const {
    const std::optional<ResourceLimits> initial = initialLimits ? initialLimits() : std::nullopt;
    if (!initial || !applyLimits) return;
    // Rounds towards zero: a limit of 15 with a factor of 0.5 becomes 7. The player limit is not
    // scaled.
    const auto scaled = [&](int limit) { return Truncate(static_cast<float>(limit) * mModelNumApseat); };
    applyLimits({scaled(initial->playerAtlases), scaled(initial->weaponAtlases), scaled(initial->mountAtlases),
                 mPlayerLimit != 0 ? mPlayerLimit : initial->players});
}

void CSDynamicChangeSetting::OnCreated() {
    instance = this;
}

void CSDynamicChangeSetting::OnFrame() {
    const float now = engine::Time::Now();
    // Zero means that no check has run yet, so the first frame checks at once.
    if (mNextCheckTime != 0 && now <= mNextCheckTime) return;
    mNextCheckTime = now + kSecondsBetweenChecks;
    mIsLowMemory = mIsHasNoMomory = false;
    UpdatePlayerNum(true);
}

}  // namespace qv
