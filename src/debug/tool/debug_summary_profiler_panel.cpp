/*
 * Draws the totals of the managed heap and the C heap, then the process statistics, and offers
 * buttons that release memory. The heap figures are read again on each draw, while the process
 * statistics come from the map that DebugToolUtil keeps for a short interval. The profiler
 * switches live in the static ProfilerState, so they outlast the page.
 */
#include "debug/tool/debug_summary_profiler_panel.h"

#include <fmt/format.h>
#include <malloc.h>

#include "base/numbers.h"
#include "base/scope_exit.h"
#include "debug/tool/debug_tool.h"
#include "debug/tool/debug_tool_util.h"
#include "engine/assets/loaded_assets.h"
#include "engine/gui/gui.h"
#include "engine/world/scene_object.h"
#include "runtime/script_runtime.h"

namespace qv {

using engine::Gui;

namespace {

constexpr float kGCButtonWidth = 100;

// A megabyte is 1048576 bytes here: 1572864 bytes give "1.500 MB".
std::string MB(std::int64_t bytes) {
    return fmt::format("{:.3f} MB", static_cast<float>(bytes) * (1.0f / 1048576));
}

void ReleaseUnreferencedAssets() {
    engine::LoadedAssets::ReleaseUnreferenced();
}

void CollectGarbage() {
    // Without a running script runtime there is nothing to collect, and the buttons then only
    // release assets.
    if (runtime::ScriptRuntime::IsRunning()) runtime::ScriptRuntime::Collect();
}

// A query that the script runtime has not set reads as 0.
std::int64_t Call(const Callback<std::int64_t()>& query) {
    return query ? query() : 0;
}

}  // namespace

DebugSummaryProfilerPanel::DebugSummaryProfilerPanel() {
    m_UWA_Launcher = engine::SceneObject::Find(kLauncherPath);
}

void DebugSummaryProfilerPanel::DrawContent() {
    DrawProfiler();
    DrawAndroid();
    if (Gui::Button("Clear Memory")) {
        // The reverse of "GC Collect".
        CollectGarbage();
        ReleaseUnreferencedAssets();
    }
}

void DebugSummaryProfilerPanel::DrawProfiler() {
    Gui::Label("<b>Profiler Information</b>");
    Gui::BeginBox();
    const ScopeExit close([] { Gui::EndBox(); });
    DrawItem("Supported:", ProfilerState::supported ? "True" : "False");
    DrawItem("Enabled:", ProfilerState::enabled ? "True" : "False");
    EnableBinaryLog(DrawToggle("Enable Binary Log", ProfilerState::enableBinaryLog));
    const std::string managed(DebugTool::kManagedHeapWord);
    if (DrawItemButton(managed + " Used Size:", MB(Call(DebugTool::managedHeapBytes)), "GC Collect", TITLE_WIDTH,
                       kGCButtonWidth)) {
        ReleaseUnreferencedAssets();
        CollectGarbage();
    }
    DrawItem(managed + " Heap Size:", MB(Call(managedHeapSize)));
    // The word struct is needed, because the function of the same name hides the type.
    const struct mallinfo2 heap = mallinfo2();
    const auto bytes = [](std::size_t count) { return static_cast<std::int64_t>(count); };
    // hblkhd counts the blocks mapped on their own, outside the arena. With 30 MB used and 20 MB
    // free in a 50 MB arena, and 10 MB mapped, the four lines read 30, 40, 60 and 20 MB.
    DrawItem("Used Heap Size:", MB(bytes(heap.uordblks)));
    DrawItem("Total Allocated Memory:", MB(bytes(heap.uordblks + heap.hblkhd)));
    DrawItem("Total Reserved Memory:", MB(bytes(heap.arena + heap.hblkhd)));
    DrawItem("Total Unused Reserved Memory:", MB(bytes(heap.fordblks)));
    // The engine has no temporary allocator.
    DrawItem("Temp Allocator Size:", MB(0));
    // Held weakly, so the toggle is left out when the launcher was not found or is gone.
    if (const Ref<engine::SceneObject> launcher = m_UWA_Launcher.Lock()) {
        launcher->SetActive(DrawToggle("UWA Enabled", launcher->ActiveSelf()));
    }
}

void DebugSummaryProfilerPanel::DrawAndroid() {
    Gui::Label("<b>Android</b>");
    Gui::BeginBox();
    const ScopeExit close([] { Gui::EndBox(); });
    for (const auto& [name, value] : *DebugToolUtil::memoryStats()) {
        // The statistics are kilobytes.
        const std::optional<int> kilobytes = TryParse<int>(value);
        // 2048 becomes "2.000 MB"; a value that is no whole number is shown as it stands.
        DrawItem(name, kilobytes ? fmt::format("{:.3f} MB", static_cast<float>(*kilobytes) * (1.0f / 1024)) : value);
    }
}

void DebugSummaryProfilerPanel::EnableBinaryLog(bool enable) {
    // DrawProfiler calls this on every draw; without the test, each draw with the log on would
    // make a new file name.
    if (enable == ProfilerState::enableBinaryLog) return;
    if (!enable) {
        ProfilerState::enableBinaryLog = false;
        return;
    }
    SetLogFile();
    ProfilerState::enableBinaryLog = true;
    ProfilerState::enabled = true;
}

void DebugSummaryProfilerPanel::SetLogFile() {
    ProfilerState::logFile = ExportPath("Profiler_", ".raw");
}

void DebugSummaryProfilerPanel::OnPanelDisable() {
    ProfilerState::logFile.clear();
}

}  // namespace qv
