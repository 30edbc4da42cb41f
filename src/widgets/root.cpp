/*
 * Works out how many design pixels the screen's height stands for and scales the root object to
 * match, so the scale depends on the screen size and the fit flags.
 */
#include "widgets/root.h"

#include <algorithm>

#include "base/numbers.h"
#include "engine/render/screen.h"
#include "engine/world/scene_object.h"
#include "widgets/widget.h"

namespace qv::widgets {

using namespace engine;

int Root::ActiveHeight() const {
    if (mScaling == ScalingStyle::ScreenPixels) return Screen::Height();

    // The design height at which the manual width just fills the screen: 1136 on a 1024 by 768
    // screen gives 852. Fitting both sides then takes 852 over 640, fitting neither takes 640.
    const int byWidth = std::max(RoundToInt(1.0 * mManualWidth * Screen::Height() / Screen::Width()), 1);
    const int byHeight = std::max(mManualHeight, 1);
    if (mFitWidth != mFitHeight) return mFitWidth ? byWidth : byHeight;
    return mFitWidth ? std::max(byWidth, byHeight) : std::min(byWidth, byHeight);
}

float Root::PixelSizeAdjustment() const {
    return static_cast<float>(ActiveHeight()) / Screen::Height();
}

void Root::UpdateAnchors() {
    for (const Ref<Widget>& widget : Owner()->FindComponentsInChildren<Widget>()) widget->UpdateAnchors();
}

void Root::Rescale() {
    GetTransform()->LocalScale(Vector3(2.0f / ActiveHeight()));
}

}  // namespace qv::widgets
