#pragma once

#include "engine/world/component.h"

namespace qv::widgets {

/// A component that acts for the widgets at and below its object rather than drawing itself: button parts, grids
/// and tables derive from it.
class QV_SCRIPT WidgetContainer : public engine::Component {
protected:
    WidgetContainer() = default;
};

}  // namespace qv::widgets
