#pragma once

#include "base/script.h"

namespace qv {

/// Fills the per-kind tables of frame durations and rates in `CSMisc`.
class QV_SCRIPT CSModelTools {
public:
    CSModelTools() = delete;

    /// Seconds a frame, by motion, for every kind that has a table.
    static void InitAnimationFrameRate(int avatarType);
    /// Frames a second, by motion.
    static void InitAnimationFPS(int avatarType);

    static float GetPlayerFrameRate(int motion);
    static float GetMonsterFrameRate(int motion);
    static float GetPetFrameRate(int motion);
    static int GetPlayerFps(int motion);
    static int GetMonsterFps(int motion);
    static int GetPetFps(int motion);
};

}  // namespace qv
