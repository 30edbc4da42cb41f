#include "core/cs_dynamic_change_setting.h"

#include "base/numbers.h"
#include "engine/world/time.h"
#include "resources/cs_resource_manager.h"

namespace qv {
namespace {

constexpr int kSamplesPerAverage = 10;
constexpr float kSecondsBetweenChecks = 3;
constexpr float kSmoothFrameRate = 30;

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

void CSDynamicChangeSetting::OnAllTableLoad() {
    if (const auto resources = CSResourceManager::Instance()) resources->InitMaxAtlas();
    StartDetectMemory();
}

void CSDynamicChangeSetting::StartDetectMemory() {
    mIsLowMemory = mIsHasNoMomory = false;
    mModelNumApseat = mPoolRealseApseat = 1;
    UpdatePlayerNum(false);
}

void CSDynamicChangeSetting::UpdatePlayerNum(bool isUpdate) {
    if (mFPSAverage == 0 && isUpdate) return;
    const auto resources = CSResourceManager::Instance();
    if (resources && mFPSAverage >= kSmoothFrameRate) mPlayerLimit = resources->InitMaxPlayerNum;
    UpdateMaxAtlas();
}

void CSDynamicChangeSetting::UpdateMaxAtlas() const {
    const auto resources = CSResourceManager::Instance();
    if (!resources) return;
    const auto scaled = [&](int limit) { return Truncate(static_cast<float>(limit) * mModelNumApseat); };
    resources->UpdateMaxAtlas(scaled(resources->InitMaxPlayerAtlasNum), scaled(resources->InitMaxWeaponAtlasNum),
                              scaled(resources->InitMaxMountAtlasNum),
                              mPlayerLimit != 0 ? mPlayerLimit : resources->InitMaxPlayerNum);
}

void CSDynamicChangeSetting::OnCreated() {
    instance = this;
}

void CSDynamicChangeSetting::OnFrame() {
    const float now = engine::Time::Now();
    if (mNextCheckTime != 0 && now <= mNextCheckTime) return;
    mNextCheckTime = now + kSecondsBetweenChecks;
    mIsLowMemory = mIsHasNoMomory = false;
    UpdatePlayerNum(true);
}

}  // namespace qv
