#pragma once

#include <vector>

#include "base/script.h"

namespace qv::engine {

struct QV_SCRIPT Resolution {
    int width = 0;
    int height = 0;
    /// In hertz; 0 when unknown.
    int refreshRate = 0;

    QV_NATIVE bool operator==(const Resolution&) const = default;
};

/// What is known of the monitor that a window is on.
struct Display {
    Resolution current;
    std::vector<Resolution> supported;
    /// 0 when unknown.
    float dotsPerInch = 0;
};

}  // namespace qv::engine
