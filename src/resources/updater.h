#pragma once

#include "base/callback.h"
#include "core/cs_game_mgr_base.h"

namespace qv {

/// The global manager that drives loads, operations and downloads each frame, and measures the time that they take.
class QV_SCRIPT Updater final : public CSGameMgrBase<Updater> {
public:
    /// Runs each frame after all of them.
    static inline Action updated;

    /// The seconds of a frame that work which can be spread over frames may take.
    float maxUpdateTimeSlice = 0.02f;
    /// The real time at which this frame's work began.
    float time = 0;

    /// Whether this frame's time slice is used up.
    QV_PROPERTY bool busy() const;

private:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;
};

}  // namespace qv
