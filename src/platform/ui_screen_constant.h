#pragma once

#include "base/script.h"

namespace qv {

/// The share of the screen's width that a display cutout leaves free, and the side that it is on.
class QV_SCRIPT UIScreenConstant {
public:
    UIScreenConstant() = delete;

    /// 1 without a cutout.
    static inline float SpecialAdaptRadio = 1;
    /// What the anchors scale the left and right screen edges by.
    QV_PROPERTY static float SpecialAdaptRadioLeft();
    QV_PROPERTY static void SpecialAdaptRadioLeft(float factor);
    QV_PROPERTY static float SpecialAdaptRadioRight();
    QV_PROPERTY static void SpecialAdaptRadioRight(float factor);

    /// Puts the cutout on the left (0) or the right (any other) and anchors every widget under "UI Root" again.
    /// Without a cutout it changes nothing.
    static void SetScreen(int direction);
};

}  // namespace qv
