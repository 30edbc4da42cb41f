/*
 * Draws a toggle for each stored switch of the debug window's icon and writes the answer straight
 * back on each draw.
 */
#include "debug/tool/debug_setting_panel.h"

#include "debug/tool/debug_tool.h"
#include "engine/gui/gui.h"

namespace qv {

using engine::Gui;

void DebugSettingPanel::DrawContent() {
    Gui::Label("<b>Minimize</b>");
    Gui::BeginBox();
    const Ref<DebugTool> tool = DebugTool::instance();
    const std::pair<std::string, PrefsBool*> switches[] = {
        {"ShowFPS", tool->showFPS()},       {"Show" + std::string(DebugTool::kManagedHeapWord), tool->showManaged()},
        {"ShowNative", tool->showNative()}, {"ShowLua", tool->showLua()},
        {"ShowPSS", tool->showPSS()},
    };
    for (const auto& [title, line] : switches) {
        // The switches are null until the window has run Init, and their toggles are left out
        // until then.
        if (line) line->Set(DrawToggle(title, *line));
    }
    Gui::EndBox();
}

}  // namespace qv
