#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "debug/tool/debug_component_singleton.h"
#include "debug/tool/prefs_value.h"
#include "engine/maths/color.h"
#include "engine/maths/rect.h"

namespace qv {

class DebugConsolePanel;
class GUIPanel;
class GUIPanelRoot;

namespace widgets {
class EventCamera;
}

/// Counts frames over an interval, for a rate and the rate of the slowest frame.
class QV_SCRIPT FPSCounter {
public:
    explicit FPSCounter(float interval) : m_Interval(interval) {}

    /// Once a frame, with its unscaled time.
    void Update(float deltaTime);
    float FPS() const { return m_FPS; }
    float minFPS() const { return m_MinFPS; }

private:
    float m_Interval;
    float m_Time = 0;
    int m_Count = 0;
    float m_FPS = 0;
    float m_MaxTime = 0;
    float m_MinFPS = 0;
};

/// The debug window over the game: a small draggable icon with the frame rate and memory, or, once tapped, the page
/// tree over the whole screen. While it is open the game's interface takes no input.
class QV_SCRIPT DebugTool final : public RKFramework::DebugComponentSingleton<DebugTool> {
public:
    enum class QV_SCRIPT ShowType { Auto = 0, Show = 1, Hide = 2 };

    static constexpr float DEFAULT_ICON_X = 10;
    static constexpr float DEFAULT_ICON_Y = 10;
    static constexpr float ICON_LINE_HEIGHT = 20;
    static constexpr float WINDOW_HEIGHT = 720;
    /// The top of a window, by which it is dragged.
    static constexpr engine::Rect DRAG_RECT{0, 0, 3.4028235e38f, 25};
    /// The managed runtime's name: the icon line, its stored key and its switch use it.
    static constexpr std::string_view kManagedHeapWord = "Mono";

    /// Adds the window to the host object and opens it minimized, as the debug hub does.
    static Ref<DebugTool> OpenOn(engine::SceneObject& host);

    ShowType show = ShowType::Auto;
    /// Draws the icon's contents in place of its button.
    Callback<void()> customDrawIconFunc;

    /// Set by the script runtime: the bytes that its heap uses.
    QV_NATIVE static inline Callback<std::int64_t()> managedHeapBytes;

    /// A window exists and is enabled.
    QV_PROPERTY static bool visible();
    QV_PROPERTY static void visible(bool value);
    QV_PROPERTY static bool isOpen();

    QV_PROPERTY bool minimize() const { return m_Minimize; }
    QV_PROPERTY void minimize(bool value);
    /// In GUI units; only its position is stored.
    QV_PROPERTY engine::Rect iconRect() const;
    QV_PROPERTY void iconRect(const engine::Rect& rect);
    QV_PROPERTY engine::Rect windowRect() const;
    /// Screen pixels to a GUI unit: the window is always 720 units high.
    QV_PROPERTY static float windowScale();
    QV_PROPERTY float iconButtonHeight() const;
    /// The lines of the icon, joined by line feeds.
    QV_PROPERTY std::string iconText() const;
    QV_PROPERTY engine::Color iconColor() const;

    void AddPanel(std::string_view path, const Ref<GUIPanel>& panel);
    QV_NATIVE const Ref<GUIPanelRoot>& root() const { return m_Root; }
    QV_NATIVE const Ref<DebugConsolePanel>& console() const { return m_Console; }

    // The stored switches, which the settings page changes. Null until the window initialises.
    QV_NATIVE PrefsBool* showFPS() const { return m_ShowFPS.Get(); }
    QV_NATIVE PrefsBool* showManaged() const { return m_ShowManaged.Get(); }
    QV_NATIVE PrefsBool* showNative() const { return m_ShowNative.Get(); }
    QV_NATIVE PrefsBool* showLua() const { return m_ShowLua.Get(); }
    QV_NATIVE PrefsBool* showPSS() const { return m_ShowPSS.Get(); }

    /// GUI units compared with the screen in pixels, after converting.
    static bool IsRectOutOfScreen(const engine::Rect& rect);

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnGui() override;
    void OnDestroyed() override;
    void DropReferences() override;

    void Init();
    void InitPanels();
    void ResetSize();
    void DrawIcon();
    void DrawWindow();
    void RefreshInteractable();

    Ref<PrefsFloat> m_IconX;
    Ref<PrefsFloat> m_IconY;
    Ref<PrefsBool> m_ShowFPS;
    Ref<PrefsBool> m_ShowManaged;
    Ref<PrefsBool> m_ShowNative;
    Ref<PrefsBool> m_ShowLua;
    Ref<PrefsBool> m_ShowPSS;
    bool m_Minimize = true;
    Weak<widgets::EventCamera> m_EventDispatcher;
    FPSCounter m_FPSConter{1};
    Ref<GUIPanelRoot> m_Root;
    Ref<DebugConsolePanel> m_Console;
    bool m_Inited = false;
};

}  // namespace qv
