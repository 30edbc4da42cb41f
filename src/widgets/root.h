#pragma once

#include "engine/world/component.h"

namespace qv::widgets {

enum class QV_SCRIPT ScalingStyle {
    /// A design pixel is a pixel of the screen.
    ScreenPixels,
    /// The design size is fitted to the screen, on every device.
    Constrained,
};

/// Scales its object on all three axes so that what lies below it is measured in design pixels: the height in view
/// spans 2 units, as a camera of orthographic size 1 does. A setter takes effect at once, and a new screen size before
/// the next picture.
class QV_SCRIPT Root final : public engine::Component {
public:
    Root() = default;

    QV_PROPERTY QV_STORED ScalingStyle Scaling() const { return mScaling; }
    QV_PROPERTY void Scaling(ScalingStyle style) { Change(mScaling, style); }

    // The design size.
    QV_PROPERTY QV_STORED int ManualWidth() const { return mManualWidth; }
    QV_PROPERTY void ManualWidth(int width) { Change(mManualWidth, width); }
    QV_PROPERTY QV_STORED int ManualHeight() const { return mManualHeight; }
    QV_PROPERTY void ManualHeight(int height) { Change(mManualHeight, height); }

    // Which sides of the design must be wholly in view. With neither, the design covers the screen.
    QV_PROPERTY QV_STORED bool FitWidth() const { return mFitWidth; }
    QV_PROPERTY void FitWidth(bool fit) { Change(mFitWidth, fit); }
    QV_PROPERTY QV_STORED bool FitHeight() const { return mFitHeight; }
    QV_PROPERTY void FitHeight(bool fit) { Change(mFitHeight, fit); }

    /// The screen's height in design pixels.
    QV_PROPERTY int ActiveHeight() const;
    /// Design pixels to one pixel of the screen.
    QV_PROPERTY float PixelSizeAdjustment() const;
    /// Every anchored widget below it follows its anchors again, parents before children.
    void UpdateAnchors();

private:
    void OnActivated() override { Rescale(); }
    void OnLateFrame() override { Rescale(); }

    template <class T>
    void Change(T& field, T value) {
        field = value;
        if (IsActiveAndEnabled()) Rescale();
    }
    void Rescale();

    ScalingStyle mScaling = ScalingStyle::Constrained;
    int mManualWidth = 1136;
    int mManualHeight = 640;
    bool mFitWidth = false;
    bool mFitHeight = true;
};

}  // namespace qv::widgets
