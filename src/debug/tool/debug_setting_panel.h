#pragma once

#include "debug/tool/gui_panel.h"

namespace qv {

/// The page "Setting": which lines the minimized window's icon shows.
class QV_SCRIPT DebugSettingPanel final : public GUIScrollPanel {
public:
    void DrawContent() override;
};

}  // namespace qv
