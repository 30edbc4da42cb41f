#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/world/routine.h"

namespace qv::engine {
class Component;
}  // namespace qv::engine

namespace qv {

/// Fits the design screen of 1136 x 640 to the device: the render resolution, the interface root's size, the map cells
/// in view, and the share of the width that a display cutout hides.
class QV_SCRIPT ScreenAdapterTools {
public:
    ScreenAdapterTools() = delete;

    /// The longest ratio table that is read.
    static constexpr std::int64_t kMaxTableBytes = 64 << 10;

    /// Once at start-up. The cutout comes from the channel or, when it reports none, from the ratio table, which is
    /// fetched in a routine on `host`; the layout follows.
    static void Init(engine::Component& host);
    /// Lays the screen out for its present size and `CSConstantMain::pixelzoom`.
    static void ScreenAdapter();
    /// Fetches the ratio table, takes the cutout of this screen from it, and lays out.
    static engine::Routine loadAdapt();
    /// The cutout that the table gives a screen of that size and that device ("brand-model"), or none. Later records
    /// win. Malformed records, and cutouts outside [0, 568), are passed over.
    QV_NATIVE static std::optional<int> ReadRatioTable(std::string_view table, int width, int height,
                                                       std::string_view deviceKey);
};

}  // namespace qv
