#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "debug/tool/gui_panel.h"

namespace qv {

namespace engine {
class SceneObject;
}

/// The profiler's switches as this system has them: there is no profiler to run, so it is unsupported, and what is
/// asked of it is only kept. Nothing writes its log file.
struct ProfilerState {
    static constexpr bool supported = false;
    static inline bool enabled = false;
    static inline bool enableBinaryLog = false;
    static inline std::string logFile;
};

/// The page "Profiler/Summary": the profiler's state and the memory totals, the memory statistics of the process, a
/// switch for an outside profiling SDK when its launcher is in the scene, and two buttons that free memory.
class QV_SCRIPT DebugSummaryProfilerPanel final : public GUIScrollPanel {
public:
    /// The outside SDK's root object, looked up once, when the page is made.
    static constexpr std::string_view kLauncherPath = "/UWA_Launcher";

    DebugSummaryProfilerPanel();

    void DrawContent() override;
    void EnableBinaryLog(bool enable);
    /// A new log file: "Profiler_", the local time and ".raw" in the export folder.
    void SetLogFile();
    void OnPanelDisable() override;

    /// Set by the script runtime: the size its heap has reserved, in bytes.
    QV_NATIVE static inline Callback<std::int64_t()> managedHeapSize;

private:
    void DrawProfiler();
    void DrawAndroid();

    Weak<engine::SceneObject> m_UWA_Launcher;
};

}  // namespace qv
