#include "core/fps.h"

#include "core/cs_dynamic_change_setting.h"

namespace qv {

void FPS::Fps(float fps) {
    mFps = fps;
    if (const auto settings = CSDynamicChangeSetting::Instance()) settings->FPS(fps);
}

}  // namespace qv
