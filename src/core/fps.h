#pragma once

#include "core/cs_game_mgr_base.h"

namespace qv {

/// Passes the frame rate, as the scripts measure it, on to the dynamic settings.
class QV_SCRIPT FPS final : public CSGameMgrBase<FPS> {
public:
    QV_PROPERTY float Fps() const { return mFps; }
    QV_PROPERTY void Fps(float fps);

private:
    float mFps = 0;
};

}  // namespace qv
