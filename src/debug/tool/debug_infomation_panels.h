#pragma once

#include <span>
#include <string>

#include "debug/tool/gui_panel.h"
#include "engine/window/display.h"

namespace qv {

/// The machine: its name, processor, memory, system, battery and what it supports.
class QV_SCRIPT DebugSystemInfomationPanel final : public GUIScrollPanel {
public:
    void DrawContent() override;
    /// "Unavailable" below 0, else a whole percentage.
    std::string GetBatteryLevelString(float batteryLevel) const;
};

/// The program: its version, platform, language, frame rate and install.
class QV_SCRIPT DebugEnvironmentInfomationPanel final : public GUIScrollPanel {
public:
    void DrawContent() override;
};

/// The screen: its resolution, size, density and the resolutions it supports.
class QV_SCRIPT DebugScreenInfomationPanel final : public GUIScrollPanel {
public:
    void DrawContent() override;
    /// "{width} x {height} @ {rate}Hz".
    std::string GetResolutionString(const engine::Resolution& resolution) const;
    /// Each by `GetResolutionString`, joined by "; ".
    QV_NATIVE std::string GetResolutionsString(std::span<const engine::Resolution> resolutions) const;
    /// "System Setting" for -2, "Never Sleep" for -1, else the seconds.
    std::string GetSleepTimeoutDescription(int sleepTimeout) const;
};

/// The graphics device and what it can do.
class QV_SCRIPT DebugGraphicsInfomationPanel final : public GUIScrollPanel {
public:
    void DrawContent() override;
    /// "Shader Model {level / 10}.{level % 10}".
    std::string GetShaderLevelString(int shaderLevel) const;
};

/// The quality level, which it also sets, and what the renderer reports of shadows and detail.
class QV_SCRIPT DebugQualityInfomationPanel final : public GUIScrollPanel {
public:
    void DrawContent() override;

private:
    /// Whether a level picked here applies its expensive changes as well; not stored.
    bool m_ApplyExpensiveChanges = false;
};

/// The current scene.
class QV_SCRIPT DebugSceneInfomationPanel final : public GUIScrollPanel {
public:
    void DrawContent() override;
};

/// The program's folders.
class QV_SCRIPT DebugPathInfomationPanel final : public GUIScrollPanel {
public:
    void DrawContent() override;
};

/// The clocks, with a slider for the time scale.
class QV_SCRIPT DebugTimeInfomationPanel final : public GUIScrollPanel {
public:
    void DrawContent() override;
};

}  // namespace qv
