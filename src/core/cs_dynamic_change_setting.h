#pragma once

#include <optional>

#include "base/callback.h"
#include "engine/world/component.h"

namespace qv {

/// The limits of the resource manager: atlases of players, of weapons and of mounts, and players.
struct ResourceLimits {
    int playerAtlases = 0;
    int weaponAtlases = 0;
    int mountAtlases = 0;
    int players = 0;
};

/// Averages the frame rate, and holds the factors by which resources are limited and released.
///
/// The host never makes one: a scene or the scripts do.
class QV_SCRIPT CSDynamicChangeSetting : public engine::Component {
public:
    /// Null while there is none.
    QV_PROPERTY static Ref<CSDynamicChangeSetting> Instance();

    QV_PROPERTY static bool IsApplyLimit() { return true; }
    bool IsLimitSkillNum() const { return false; }

    /// The factor on the limits for avatars' atlases.
    QV_PROPERTY float ModelNumApseat() const { return mModelNumApseat; }
    QV_PROPERTY void ModelNumApseat(float factor) { mModelNumApseat = factor; }
    /// The factor on the time for which a pool may be idle.
    QV_PROPERTY float PoolRealseApseat() const { return mPoolRealseApseat; }
    QV_PROPERTY void PoolRealseApseat(float factor) { mPoolRealseApseat = factor; }

    // Only scripts set these two. They are cleared every 3 seconds.
    QV_PROPERTY bool IsLowMemory() const { return mIsLowMemory; }
    QV_PROPERTY void IsLowMemory(bool low) { mIsLowMemory = low; }
    QV_PROPERTY bool IsHasNoMomory() const { return mIsHasNoMomory; }
    QV_PROPERTY void IsHasNoMomory(bool none) { mIsHasNoMomory = none; }

    /// The last sample. Setting it adds one.
    QV_PROPERTY float FPS() const { return mFPS; }
    QV_PROPERTY void FPS(float sample);
    /// Of the last complete window of ten samples; 0 before the first.
    QV_PROPERTY float FPSAverage() const { return mFPSAverage; }

    void OnAllTableLoad();
    /// Resets the factors and the memory flags, and passes the limits on.
    void StartDetectMemory();
    /// Restores the initial limit of players if the frame rate allows, and passes the limits on. The periodic call
    /// (`isUpdate`) waits for the first average.
    void UpdatePlayerNum(bool isUpdate);
    /// Gives the resource manager its limits: the initial ones times `ModelNumApseat`, and that of players.
    void UpdateMaxAtlas() const;

    // The resource manager is above this folder, so it sets these hooks when it is made. Without them, or without a
    // manager, there are no limits to read or pass on.
    /// The manager's initial limits; none while there is no manager.
    QV_NATIVE static inline Callback<std::optional<ResourceLimits>()> initialLimits;
    /// Gives the manager these limits.
    QV_NATIVE static inline Callback<void(const ResourceLimits&)> applyLimits;

protected:
    void OnCreated() override;

private:
    void OnFrame() override;

    float mModelNumApseat = 1;
    float mPoolRealseApseat = 1;
    bool mIsLowMemory = false;
    bool mIsHasNoMomory = false;
    float mNextCheckTime = 0;
    int mPlayerLimit = 0;  // 0 stands for the resource manager's initial one.

    float mFPS = 0;
    float mFPSAverage = 0;
    float mFPSTotal = 0;
    int mSampleCount = 0;
};

}  // namespace qv
