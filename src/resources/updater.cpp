/*
 * Drives the resource work of a frame in a fixed order and lets operations ask, through a weakly
 * bound `busy`, whether the time since the frame's stamp exceeds the slice.
 */
#include "resources/updater.h"

#include <algorithm>

#include "engine/world/application.h"
#include "engine/world/time.h"
#include "resources/loadable.h"
#include "resources/update/download.h"
#include "resources/update/operation.h"

namespace qv {

bool Updater::busy() const {
    return engine::Time::RealNow() - time > maxUpdateTimeSlice;
}

void Updater::OnCreated() {
    const int frameRate = std::clamp(engine::Application::TargetFrameRate(), 30, 60);
    // The clamp keeps the divisor between 20 and 50: 30 frames give 0.1 s, 60 give 0.04 s.
    maxUpdateTimeSlice = 2.0f / static_cast<float>(frameRate - 10);
    Operation::isFrameBusy = BindWeak(this, &Updater::busy);
}

void Updater::OnFrame() {
    time = engine::Time::RealNow();
    Loadable::UpdateAll();
    Operation::UpdateAll();
    Download::UpdateAll();
    updated.InvokeIfSet();
}

void Updater::OnDestroyed() {
    CSGameMgrBase::OnDestroyed();
    updated = nullptr;
    Operation::isFrameBusy = nullptr;
    Download::ClearAllDownloads();
}

}  // namespace qv
