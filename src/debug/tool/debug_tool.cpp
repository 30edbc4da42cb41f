/*
 * Runs the life of the debug window: it builds the page tree on its first activation, counts
 * frames, and draws either the icon or the open window in each GUI pass. Two states decide what is
 * shown, whether the component is enabled and m_Minimize. The setters that change them call
 * RefreshInteractable, which switches the game's input, and tell the page tree through OnEnter or
 * OnLeave. The stored position and switches are made in Init; before that the getters fall back to
 * defaults.
 */
#include "debug/tool/debug_tool.h"

#include <cmath>

#include <fmt/format.h>
#include <malloc.h>

#include "base/numbers.h"
#include "core/log_facades.h"
#include "debug/messagelog/debug_agreement_panel.h"
#include "debug/tool/debug_collection_profiler_panel.h"
#include "debug/tool/debug_console_panel.h"
#include "debug/tool/debug_hierarchy_panel.h"
#include "debug/tool/debug_infomation_panels.h"
#include "debug/tool/debug_input_panels.h"
#include "debug/tool/debug_memory_profiler_panel.h"
#include "debug/tool/debug_object_profiler_panel.h"
#include "debug/tool/debug_setting_panel.h"
#include "debug/tool/debug_shader_variants_profiler_panel.h"
#include "debug/tool/debug_summary_profiler_panel.h"
#include "debug/tool/debug_tool_util.h"
#include "debug/tool/gui_panel.h"
#include "engine/device/system_info.h"
#include "engine/gui/gui.h"
#include "engine/render/screen.h"
#include "engine/world/time.h"
#include "widgets/event_camera.h"

namespace qv {

using engine::Gui;
using engine::Rect;

// Publishes both rates once the summed time passes the interval, then starts again; until the
// first time they read 0. With an interval of 1, 59 frames of 0.016 s and one of 0.1 s sum to
// 1.044 s, which gives 60 / 1.044 = 57.5 for the rate and 1 / 0.1 = 10 for the slowest frame.
void FPSCounter::Update(float deltaTime) {
    ++m_Count;
    if (m_MaxTime < deltaTime) m_MaxTime = deltaTime;
    m_Time += deltaTime;
    if (m_Time > m_Interval) {
        m_MinFPS = 1 / m_MaxTime;
        m_FPS = static_cast<float>(m_Count) / m_Time;
        m_Time = 0;
        m_Count = 0;
        m_MaxTime = 0;
    }
}

Ref<DebugTool> DebugTool::OpenOn(engine::SceneObject& host) {
    Ref<DebugTool> tool = host.AttachComponent<DebugTool>();
    if (!tool) return nullptr;
    // Set together with Enabled, so the window ends up on whether OnCreated has already run with
    // Auto or is still to come.
    tool->show = ShowType::Show;
    tool->Enabled(true);
    return tool;
}

bool DebugTool::visible() {
    return hasInstance() && instance()->Enabled();
}

void DebugTool::visible(bool value) {
    if (value == visible()) return;
    const Ref<DebugTool> tool = instance();
    // Comes before m_Root and m_Minimize are read below, since a first activation runs Init, which
    // makes the tree and minimizes the window.
    tool->Enabled(value);
    tool->RefreshInteractable();
    // Held while its pages run: one that destroys the window would otherwise free the tree under the call.
    const Ref<GUIPanelRoot> root = tool->m_Root;
    // The pages of a minimized window have already been left, so only an open window tells them.
    if (!tool->m_Minimize && root) {
        if (value) {
            root->OnEnter();
        } else {
            root->OnLeave();
        }
    }
}

bool DebugTool::isOpen() {
    return visible() && !instance()->m_Minimize;
}

void DebugTool::minimize(bool value) {
    if (value == m_Minimize) return;
    // Stored before RefreshInteractable, which reads it.
    m_Minimize = value;
    RefreshInteractable();
    const Ref<GUIPanelRoot> root = m_Root;
    // A hidden window only keeps the new state; visible(true) sends OnEnter later if it is then
    // open.
    if (!visible() || !root) return;
    if (value) {
        root->OnLeave();
    } else {
        root->OnEnter();
    }
}

float DebugTool::iconButtonHeight() const {
    const auto on = [](const Ref<PrefsBool>& line) { return line && *line; };
    // The base is 20 and each line that is on adds 20, the frame rate's included: FPS and Lua
    // together give 60, and an icon 95 high.
    float height = on(m_ShowFPS) ? 40 : 20;
    for (const auto* line : {&m_ShowManaged, &m_ShowNative, &m_ShowLua, &m_ShowPSS}) {
        if (on(*line)) height += ICON_LINE_HEIGHT;
    }
    return height;
}

Rect DebugTool::iconRect() const {
    const float x = m_IconX ? m_IconX->value() : DEFAULT_ICON_X;
    const float y = m_IconY ? m_IconY->value() : DEFAULT_ICON_Y;
    return {x, y, 150, iconButtonHeight() + 35};
}

void DebugTool::iconRect(const Rect& rect) {
    // Before Init there is nowhere to store a position, and the call is ignored. Width and height
    // are dropped in any case, as the getter works them out from the switches.
    if (!m_IconX || !m_IconY) return;
    PrefsValue::BeginUpdate();
    m_IconX->Set(rect.x);
    m_IconY->Set(rect.y);
    PrefsValue::EndUpdate();
}

float DebugTool::windowScale() {
    // A screen of 1920 by 1080 pixels gives 1.5, and so a window of 1280 by 720 units.
    return static_cast<float>(engine::Screen::Height()) / WINDOW_HEIGHT;
}

Rect DebugTool::windowRect() const {
    return {0, 0, static_cast<float>(engine::Screen::Width()) / windowScale(), WINDOW_HEIGHT};
}

std::string DebugTool::iconText() const {
    std::vector<std::string> lines;
    const auto on = [](const Ref<PrefsBool>& line) { return line && *line; };
    if (on(m_ShowFPS)) {
        // Rounded and padded to two digits: 7.4 is shown as 07.
        lines.push_back(fmt::format("<b>FPS:{:02d} MIN:{:02d}</b>", RoundToInt(m_FPSConter.FPS()),
                                    RoundToInt(m_FPSConter.minFPS())));
    }
    if (on(m_ShowManaged)) {
        const std::int64_t bytes = managedHeapBytes ? managedHeapBytes() : 0;
        lines.push_back(fmt::format("<b>{}:{:.2f}MB</b>", kManagedHeapWord, DebugToolUtil::ToMB(bytes)));
    }
    if (on(m_ShowNative)) {
        const struct mallinfo2 heap = mallinfo2();
        lines.push_back(fmt::format("<b>Native:{:.2f}MB</b>",
                                    DebugToolUtil::ToMB(static_cast<std::int64_t>(heap.uordblks + heap.hblkhd))));
    }
    if (on(m_ShowLua)) lines.push_back(fmt::format("<b>Lua:{:.2f}MB</b>", DebugToolUtil::GetLuaMemoryMB()));
    if (on(m_ShowPSS)) {
        // Without the statistic the line reads 0.
        const std::string pss = DebugToolUtil::memoryStats()->GetOrDefault("summary.total-pss");
        // The statistic is in kilobytes: "153600" reads 150.00MB.
        lines.push_back(fmt::format("<b>PSS:{:.2f}MB</b>", TryParse<double>(pss).value_or(0) / 1024));
    }
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

engine::Color DebugTool::iconColor() const {
    // Errors outrank warnings. Without a console, as before InitPanels, the icon is white.
    if (m_Console && m_Console->errorCount() > 0) return engine::Color::Red();
    if (m_Console && m_Console->warningCount() > 0) return engine::Color::Yellow();
    return engine::Color::White();
}

void DebugTool::AddPanel(std::string_view path, const Ref<GUIPanel>& panel) {
    // Until InitPanels has made the root, the panel is not added and nothing reports it.
    if (m_Root) m_Root->AddPanel(path, panel);
}

// A rectangle counts as on the screen while at least 10 pixels of it reach inside from each edge.
// On a screen of 1920 by 1080 an icon at x = 1270 starts at pixel 1905, within the limit of 1910;
// at x = 1280 it starts at 1920 and is out.
bool DebugTool::IsRectOutOfScreen(const Rect& rect) {
    // The rectangle is in GUI units and the screen in pixels: compared as they are, an icon left beyond the right or
    // bottom edge of a screen more than 720 pixels high would stay there, out of reach. It is converted first.
    const float scale = windowScale();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const Rect pixels{rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
    // Asked the other way round, so that a position that is no number counts as off the screen and is reset.
    return !(pixels.x <= width - 10 && pixels.XMax() >= 10 && pixels.y <= height - 10 && pixels.YMax() >= 10);
}

void DebugTool::OnCreated() {
    if (!CreateSingleton()) return;
    // Auto shows the window in development builds only; Show leaves the component as it is.
    if (show == ShowType::Hide || (show == ShowType::Auto && !engine::SystemInfo::isDevelopmentBuild())) {
        Enabled(false);
    }
}

void DebugTool::OnActivated() {
    // A duplicate is on its way out and takes no part.
    if (!hasInstance() || instance().Get() != this) return;
    // The pages are made on the first activation, not on creation, and only once, however often
    // the window is hidden and shown again.
    if (!m_Inited) Init();
    if (const Ref<GUIPanelRoot> root = m_Root) root->OnPanelEnable();
    RefreshInteractable();
}

void DebugTool::OnDeactivated() {
    if (const Ref<GUIPanelRoot> root = m_Root) root->OnPanelDisable();
    RefreshInteractable();
}

void DebugTool::OnDestroyed() {
    if (const Ref<widgets::EventCamera> dispatcher = m_EventDispatcher.Lock()) dispatcher->Enabled(true);
}

void DebugTool::DropReferences() {
    // The callback holds a bare pointer to this window, so it is cleared while the root can still
    // be reached; another holder of the root can then no longer call into a destroyed window.
    if (m_Root) m_Root->onClose = nullptr;
    m_Root = nullptr;
    m_Console = nullptr;
    customDrawIconFunc = nullptr;
}

void DebugTool::Init() {
    m_Inited = true;
    // Runs while m_Root is still null, so no page gets an OnLeave without having been entered.
    minimize(true);
    m_IconX = New<PrefsFloat>("DebugWindow.iconX", DEFAULT_ICON_X);
    m_IconY = New<PrefsFloat>("DebugWindow.iconY", DEFAULT_ICON_Y);
    m_ShowFPS = New<PrefsBool>("DebugWindow.showFPS", true);
    // The key is built from kManagedHeapWord and now reads "DebugWindow.showMono"; another word
    // would lose the stored choice.
    m_ShowManaged = New<PrefsBool>("DebugWindow.show" + std::string(kManagedHeapWord), false);
    m_ShowNative = New<PrefsBool>("DebugWindow.showNative", false);
    m_ShowLua = New<PrefsBool>("DebugWindow.showLua", false);
    m_ShowPSS = New<PrefsBool>("DebugWindow.showPSS", false);
    InitPanels();
    // Must follow the making of m_IconX and m_IconY: without them iconRect gives the default
    // position, and ResetSize could store nothing.
    if (IsRectOutOfScreen(iconRect()) || IsRectOutOfScreen(windowRect())) ResetSize();
    Gui::Start();
}

void DebugTool::InitPanels() {
    m_Root = New<GUIPanelRoot>();
    m_Root->onClose = [this] { minimize(true); };
    // Kept in a member besides the tree, because iconColor reads its error and warning counts.
    m_Console = New<DebugConsolePanel>();
    m_Root->AddPanel("Console", m_Console);
    m_Root->AddPanel("MessageLog", New<Message::Agreement::DebugAgreementPanel>());
    m_Root->AddPanel("Hierarchy", New<DebugHierarchyPanel>());
    // Here and below, a group is added before the pages whose paths run through it.
    m_Root->AddPanel("Assets", New<GUIPanelGroup>());
    m_Root->AddPanel("Assets/DownloadRes", New<DebugAssetsDownloadPanel>());
    m_Root->AddPanel("Profiler", New<GUIPanelGroup>());
    m_Root->AddPanel("Profiler/Summary", New<DebugSummaryProfilerPanel>());
    m_Root->AddPanel("Profiler/Memory", New<GUIPanelGroup>());
    using engine::ObjectKind;
    m_Root->AddPanel("Profiler/Memory/All", New<DebugMemoryProfilerPanel>("Object"));
    struct Kind {
        const char* page;
        ObjectKind kind;
        const char* name;
    };
    // Each entry becomes one page under "Profiler/Memory/", for example "Profiler/Memory/Mesh",
    // limited to its kind, unlike the page "All" above.
    for (const Kind& kind :
         {Kind{"Texture", ObjectKind::Texture, "Texture"}, Kind{"Mesh", ObjectKind::Mesh, "Mesh"},
          Kind{"Material", ObjectKind::Material, "Material"}, Kind{"Shader", ObjectKind::Shader, "Shader"},
          Kind{"AnimationClip", ObjectKind::AnimationClip, "AnimationClip"},
          Kind{"AudioClip", ObjectKind::AudioClip, "AudioClip"}, Kind{"Font", ObjectKind::Font, "Font"},
          Kind{"SceneObject", ObjectKind::SceneObject, "SceneObject"},
          Kind{"Component", ObjectKind::Component, "Component"}}) {
        m_Root->AddPanel(std::string("Profiler/Memory/") + kind.page,
                         New<DebugMemoryProfilerPanel>(kind.kind, kind.name));
    }
    m_Root->AddPanel("Profiler/Object", New<DebugObjectProfilerPanel>());
    m_Root->AddPanel("Profiler/ShaderVariants", New<DebugShaderVariantsProfilerPanel>());
    m_Root->AddPanel("Profiler/Collection", New<DebugCollectionProfilerPanel>());
    m_Root->AddPanel("Infomation", New<GUIPanelGroup>());
    m_Root->AddPanel("Infomation/System", New<DebugSystemInfomationPanel>());
    m_Root->AddPanel("Infomation/Environment", New<DebugEnvironmentInfomationPanel>());
    m_Root->AddPanel("Infomation/Screen", New<DebugScreenInfomationPanel>());
    m_Root->AddPanel("Infomation/Graphics", New<DebugGraphicsInfomationPanel>());
    m_Root->AddPanel("Infomation/Quality", New<DebugQualityInfomationPanel>());
    m_Root->AddPanel("Infomation/Input", New<GUIPanelGroup>());
    m_Root->AddPanel("Infomation/Input/Summary", New<DebugSummaryInputInfomationPanel>());
    m_Root->AddPanel("Infomation/Input/Touch", New<DebugTouchInputInfomationPanel>());
    m_Root->AddPanel("Infomation/Input/Location", New<DebugLocationInputInfomationPanel>());
    m_Root->AddPanel("Infomation/Input/Acceleration", New<DebugAccelerationInputInfomationPanel>());
    m_Root->AddPanel("Infomation/Input/Gyroscope", New<DebugGyroscopeInputInfomationPanel>());
    m_Root->AddPanel("Infomation/Input/Compass", New<DebugCompassInputInfomationPanel>());
    m_Root->AddPanel("Infomation/Other", New<GUIPanelGroup>());
    m_Root->AddPanel("Infomation/Other/Scene", New<DebugSceneInfomationPanel>());
    m_Root->AddPanel("Infomation/Other/Path", New<DebugPathInfomationPanel>());
    m_Root->AddPanel("Infomation/Other/Time", New<DebugTimeInfomationPanel>());
    m_Root->AddPanel("Setting", New<DebugSettingPanel>());
}

void DebugTool::ResetSize() {
    // The zero size does no harm, as the setter stores only the position.
    iconRect({DEFAULT_ICON_X, DEFAULT_ICON_Y, 0, 0});
}

void DebugTool::RefreshInteractable() {
    Ref<widgets::EventCamera> dispatcher = m_EventDispatcher.Lock();
    // The dispatcher is looked up again only when the remembered one is gone.
    if (!dispatcher) {
        dispatcher = widgets::EventCamera::Current();
        m_EventDispatcher = dispatcher;
    }
    // Off only while the window is open: hiding or destroying it gives the game its input back.
    if (dispatcher) dispatcher->Enabled(!(IsActiveAndEnabled() && !m_Minimize));
}

void DebugTool::OnFrame() {
    // Unscaled time keeps the rates true when the game is paused or runs in slow motion.
    m_FPSConter.Update(engine::Time::UnscaledDelta());
}

void DebugTool::OnLateFrame() {
    // Repeated every frame, so a console that was switched on in the meantime is hidden again.
    Debug::developerConsoleVisible = false;
}

void DebugTool::OnGui() {
    if (!m_Inited) return;
    Gui::fontSize = 18;
    // The scale is shared by all GUI code, so the old value is put back after drawing.
    const float kept = Gui::scale;
    Gui::scale = windowScale();
    if (m_Minimize) {
        // The window gives back its rectangle after any drag, and storing it here is what makes
        // the icon move and stay. A tap in DrawIcon may clear m_Minimize during this call; the
        // open window is then drawn from the next pass on.
        iconRect(Gui::Window(
            0, iconRect(), [this] { DrawIcon(); }, "<b>DEBUG TOOL</b>"));
    } else {
        // The result is dropped, so a drag does not move the open window.
        Gui::Window(
            0, windowRect(), [this] { DrawWindow(); }, "<b>DEBUG TOOL</b>");
    }
    Gui::scale = kept;
}

void DebugTool::DrawIcon() {
    Gui::DragWindow(DRAG_RECT);
    Gui::Space(5);
    Gui::color = iconColor();
    // The callback replaces the button and with it the tap that opens the window, so it has to
    // call minimize(false) itself if it wants that. It draws in the icon's colour, which is set
    // back to white afterwards.
    if (customDrawIconFunc) {
        customDrawIconFunc();
    } else if (Gui::Button(iconText(), Gui::kFill, iconButtonHeight())) {
        minimize(false);
    }
    Gui::color = engine::Color::White();
}

void DebugTool::DrawWindow() {
    Gui::DragWindow(DRAG_RECT);
    Gui::Space(5);
    // The local reference keeps the tree alive if a page drops the window while it is being drawn.
    if (const Ref<GUIPanelRoot> root = m_Root) root->OnPanelGUI();
}

}  // namespace qv
