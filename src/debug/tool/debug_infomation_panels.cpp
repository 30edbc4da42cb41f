/*
 * Draws the information pages as sections of label and value lines. Each DrawContent reads the
 * engine's current values anew at every drawing and hands them to DrawItem as text, so little is
 * stored between drawings. Lines for which there is no value still appear, with a shared
 * "unsupported" text. Two pages also change the engine: the quality page sets the quality level
 * and the time page sets the time scale.
 */
#include "debug/tool/debug_infomation_panels.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include <fmt/format.h>

#include "base/value.h"
#include "core/settings.h"
#include "debug/tool/infomation_lines.h"
#include "engine/device/quality_settings.h"
#include "engine/device/system_info.h"
#include "engine/gui/gui.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/world/application.h"
#include "engine/world/scene_object.h"
#include "engine/world/scenes.h"
#include "engine/world/time.h"

namespace qv {

using engine::Gui;

namespace {

constexpr float kTimeValueWidth = 100;

// Goes through Value, so that the numbers on the time page read as Value writes them.
std::string TextOf(float value) {
    return Value(value).ToString();
}

/// The language of the locale that the environment names, as its English name.
std::string SystemLanguage() {
    // LC_ALL overrides LANG, as is usual for locales. An empty variable counts as unset: with
    // LC_ALL empty and LANG "de_DE.UTF-8" the result is "German".
    const char* locale = std::getenv("LC_ALL");
    if (!locale || !*locale) locale = std::getenv("LANG");
    // A string view must not be built from a null pointer, so a missing locale becomes empty text,
    // which matches no prefix.
    const std::string_view code = locale ? locale : "";
    struct Language {
        std::string_view prefix;
        const char* name;
    };
    // No prefix begins another, so the order of the entries does not matter.
    for (const Language& language :
         {Language{"zh", "Chinese"}, Language{"en", "English"}, Language{"ja", "Japanese"}, Language{"ko", "Korean"},
          Language{"fr", "French"}, Language{"de", "German"}, Language{"ru", "Russian"}, Language{"es", "Spanish"}}) {
        if (code.starts_with(language.prefix)) return language.name;
    }
    // Reached with no locale set, and also for one that names no listed language, such as "C".
    return "Unknown";
}

}  // namespace

// A negative level stands for a battery that cannot be read; otherwise the level is a fraction of
// 1.
std::string DebugSystemInfomationPanel::GetBatteryLevelString(float batteryLevel) const {
    if (batteryLevel < 0) return "Unavailable";
    // Rounds to the nearest percent, where a plain cast would cut off: 0.876 gives "88%", not
    // "87%".
    return fmt::format("{}%", static_cast<int>(std::lround(batteryLevel * 100)));
}

void DebugSystemInfomationPanel::DrawContent() {
    using engine::SystemInfo;
    // The lambda takes `this` for GetBatteryLevelString, which is a member; the sections without a
    // capture use static helpers alone.
    infomation::DrawSection("<b>System Information</b>", [this] {
        DrawItem("Device Unique ID:", SystemInfo::deviceUniqueIdentifier());
        DrawItem("Device Name:", SystemInfo::deviceName());
        DrawItem("Device Type:", SystemInfo::deviceType());
        DrawItem("Device Model:", SystemInfo::deviceModel());
        DrawItem("Processor Type:", SystemInfo::processorType());
        DrawItem("Processor Count:", std::to_string(SystemInfo::processorCount()));
        // Numbers get their unit here, in the text; the value itself is passed on unscaled.
        DrawItem("Processor Frequency:", fmt::format("{} MHz", SystemInfo::processorFrequency()));
        DrawItem("Memory Size:", fmt::format("{} MB", SystemInfo::systemMemorySize()));
        DrawItem("Operating System Family:", SystemInfo::operatingSystemFamily());
        DrawItem("Operating System:", SystemInfo::operatingSystem());
        DrawItem("Battery Status:", SystemInfo::batteryStatus());
        DrawItem("Battery Level:", GetBatteryLevelString(SystemInfo::batteryLevel()));
        DrawItem("Supports Audio:", infomation::TruthText(SystemInfo::supportsAudio()));
        DrawItem("Supports Location Service:", infomation::TruthText(SystemInfo::supportsLocationService()));
        DrawItem("Supports Accelerometer:", infomation::TruthText(SystemInfo::supportsAccelerometer()));
        DrawItem("Supports Gyroscope:", infomation::TruthText(SystemInfo::supportsGyroscope()));
        DrawItem("Supports Vibration:", infomation::TruthText(SystemInfo::supportsVibration()));
    });
}

// Mixes values from the settings, the application and the system with fixed answers. A line that
// reads "false" by constant is a definite answer, unlike the unsupported ones, which say that
// nothing is known.
void DebugEnvironmentInfomationPanel::DrawContent() {
    using engine::Application;
    using infomation::kUnsupported;
    infomation::DrawSection("<b>Environment Information</b>", [] {
        // Bound inside the lambda, so each drawing reads the settings that are current then.
        const Settings& settings = Settings::Current();
        DrawItem("Product Name:", settings.appName);
        DrawItem("Company Name:", kUnsupported);
        DrawItem("Game Identifier:", settings.packageName);
        DrawItem("Application Version:", Application::Version());
        DrawItem("Quorvane Version:", kUnsupported);
        // The platform is given as the operating system family, the same text that the system page
        // shows.
        DrawItem("Platform:", engine::SystemInfo::operatingSystemFamily());
        DrawItem("System Language:", SystemLanguage());
        DrawItem("Cloud Project Id:", kUnsupported);
        DrawItem("Build Guid:", kUnsupported);
        DrawItem("Target Frame Rate:", std::to_string(Application::TargetFrameRate()));
        DrawItem("Internet Reachability:", kUnsupported);
        DrawItem("Background Loading Priority:", kUnsupported);
        // True only while the program is neither paused nor quitting.
        DrawItem("Is Playing:", infomation::TruthText(!Application::IsPaused() && !Application::IsQuitting()));
        DrawItem("Splash Screen Is Finished:", kUnsupported);
        DrawItem("Run In Background:", infomation::TruthText(false));
        DrawItem("Install Name:", kUnsupported);
        DrawItem("Install Mode:", kUnsupported);
        DrawItem("Sandbox Type:", kUnsupported);
        // Compares with the exact text of the device type, so a change of that spelling in
        // SystemInfo would turn this line to false.
        DrawItem("Is Mobile Platform:", infomation::TruthText(engine::SystemInfo::deviceType() == "Handheld"));
        DrawItem("Is Console Platform:", infomation::TruthText(false));
        DrawItem("Is Editor:", infomation::TruthText(false));
        DrawItem("Is Focused:", kUnsupported);
    });
}

// Width 1920, height 1080 and rate 60 give "1920 x 1080 @ 60Hz".
std::string DebugScreenInfomationPanel::GetResolutionString(const engine::Resolution& resolution) const {
    return fmt::format("{} x {} @ {}Hz", resolution.width, resolution.height, resolution.refreshRate);
}

// Each entry is written by GetResolutionString, so the list and the current resolution have one
// format.
std::string DebugScreenInfomationPanel::GetResolutionsString(std::span<const engine::Resolution> resolutions) const {
    return infomation::JoinTexts(
        resolutions, [this](const engine::Resolution& resolution) { return GetResolutionString(resolution); });
}

// The two negative codes are modes, not durations; any other number is shown as it is.
std::string DebugScreenInfomationPanel::GetSleepTimeoutDescription(int sleepTimeout) const {
    if (sleepTimeout == -2) return "System Setting";
    if (sleepTimeout == -1) return "Never Sleep";
    return std::to_string(sleepTimeout);
}

void DebugScreenInfomationPanel::DrawContent() {
    using engine::Screen;
    using infomation::kUnsupported;
    infomation::DrawSection("<b>Screen Information</b>", [this] {
        DrawItem("Current Resolution", GetResolutionString(Screen::CurrentResolution()));
        DrawItem("Screen Width", fmt::format("{} px", Screen::Width()));
        DrawItem("Screen Height", fmt::format("{} px", Screen::Height()));
        // Always two decimals, so 96 reads "96.00".
        DrawItem("Screen DPI", fmt::format("{:.2f}", Screen::Dpi()));
        DrawItem("Screen Orientation", kUnsupported);
        DrawItem("Is Full Screen", infomation::TruthText(Screen::IsFullScreen()));
        // The program either keeps the display awake or leaves it to the system.
        DrawItem("Sleep Timeout", GetSleepTimeoutDescription(engine::Application::KeepsScreenAwake() ? -1 : -2));
        DrawItem("Cursor Visible", kUnsupported);
        DrawItem("Cursor Lock State", kUnsupported);
        DrawItem("Auto Landscape Left", kUnsupported);
        DrawItem("Auto Landscape Right", kUnsupported);
        DrawItem("Auto Portrait", kUnsupported);
        DrawItem("Auto Portrait Upside Down", kUnsupported);
        // Asks for the list at each drawing, so what the page shows follows a change of display.
        DrawItem("Support Resolutions", GetResolutionsString(Screen::Resolutions()));
    });
}

// The level holds major and minor version as two decimal digits: 45 gives "Shader Model 4.5". A
// minor version above 9 would not fit this form.
std::string DebugGraphicsInfomationPanel::GetShaderLevelString(int shaderLevel) const {
    return fmt::format("Shader Model {}.{}", shaderLevel / 10, shaderLevel % 10);
}

void DebugGraphicsInfomationPanel::DrawContent() {
    using engine::Graphics;
    using infomation::kUnsupported;
    infomation::DrawSection("<b>Graphics Information</b>", [] {
        DrawItem("Device ID:", kUnsupported);
        DrawItem("Device Name:", Graphics::DeviceName());
        DrawItem("Device Vendor ID:", kUnsupported);
        DrawItem("Device Vendor:", Graphics::DeviceVendor());
        DrawItem("Device Type:", kUnsupported);
        DrawItem("Device Version:", Graphics::DeviceVersion());
        DrawItem("Memory Size:", kUnsupported);
        DrawItem("Multi Threaded:", kUnsupported);
        DrawItem("Shader Level:", kUnsupported);
        DrawItem("NPOT Support:", kUnsupported);
        DrawItem("Max Texture Size:", std::to_string(Graphics::MaxTextureSize()));
        // Neighbouring labels without a value share a loop. The lists are split around the
        // instancing line because the order of the calls is the order on the page.
        for (const char* label : {"Max Cubemap Size:", "Copy Texture Support:", "Supported Render Target Count:",
                                  "Supports Sparse Textures:", "Supports 3D Textures:", "Supports 3D Render Textures:",
                                  "Supports 2D Array Textures:", "Supports Shadows:",
                                  "Supports Raw Shadow Depth Sampling:", "Supports Compute Shader:"}) {
            DrawItem(label, kUnsupported);
        }
        DrawItem("Supports Instancing:", infomation::TruthText(Graphics::SupportsInstancing()));
        for (const char* label : {"Supports Cubemap Array Textures:", "Supports Motion Vectors:",
                                  "Graphics UV Starts At Top:", "Uses Reversed ZBuffer:"}) {
            DrawItem(label, kUnsupported);
        }
    });
}

// The first section is a control as well as a display; the others list labels only. The lambda
// takes `this` because the toggle's state must last from one drawing to the next.
void DebugQualityInfomationPanel::DrawContent() {
    using engine::QualitySettings;
    using infomation::kUnsupported;
    infomation::DrawSection("<b>Quality Level</b>", [this] {
        const std::vector<std::string>& names = QualitySettings::names();
        // Read once, so that the name shown, the marked cell and the comparison below agree. It
        // indexes the names unchecked and so has to be a valid position in them.
        const int level = QualitySettings::GetQualityLevel();
        DrawItem("Current Quality Level:", names[static_cast<std::size_t>(level)]);
        // Drawn before the grid, so a level picked in the same drawing is applied with the
        // toggle's latest state.
        m_ApplyExpensiveChanges =
            Gui::Toggle(m_ApplyExpensiveChanges, "Apply expensive changes on quality level change.");
        // Three names to a row. The grid returns the chosen index, or the one passed in when
        // nothing was pressed.
        const int picked = Gui::SelectionGrid(level, names, 3);
        // Sets the level only on a real change, or it would be applied again at every drawing. The
        // name above was drawn already and shows the new level from the next drawing on.
        if (picked != level) QualitySettings::SetQualityLevel(picked, m_ApplyExpensiveChanges);
    });
    // The renderer draws flat sprites: it has none of these settings.
    infomation::DrawSection("<b>Rendering Information</b>", [] {
        for (const char* label :
             {"Active Color Space:", "Desired Color Space:", "Max Queued Frames:", "Pixel Light Count:",
              "Master Texture Limit:", "Anisotropic Filtering:", "Anti Aliasing:", "Realtime Reflection Probes:",
              "Billboards Face Camera Position:", "Resolution Scaling Fixed DPI Factor:"}) {
            DrawItem(label, kUnsupported);
        }
    });
    infomation::DrawSection("<b>Shadows Information</b>", [] {
        for (const char* label :
             {"Shadow Resolution:", "Shadow Quality:", "Shadow Projection:", "Shadow Distance:", "Shadowmask Mode:",
              "Shadow Near Plane Offset:", "Shadow Cascades:", "Shadow Cascade 2 Split:", "Shadow Cascade 4 Split:"}) {
            DrawItem(label, kUnsupported);
        }
    });
    infomation::DrawSection("<b>Other Information</b>", [] {
        for (const char* label :
             {"VSync Count:", "LOD Bias:", "Maximum LOD Level:", "Particle Raycast Budget:", "Async Upload Time Slice:",
              "Async Upload Buffer Size:", "Soft Particles:", "Soft Vegetation:"}) {
            DrawItem(label, kUnsupported);
        }
    });
}

// The current scene may be missing here: the page then shows an empty name, no roots and false for
// loaded and valid.
void DebugSceneInfomationPanel::DrawContent() {
    using engine::Scenes;
    using infomation::kUnsupported;
    infomation::DrawSection("<b>Scene Information</b>", [] {
        const Ref<engine::Scene> current = Scenes::Current();
        // Counts the current and the persistent scene, so the result is 0, 1 or 2.
        const int loaded = (current ? 1 : 0) + (Scenes::Persistent() ? 1 : 0);
        // Roots of the current scene only; those of the persistent scene are not added.
        const std::size_t roots = current ? current->Roots().size() : 0;
        DrawItem("Scene Count:", std::to_string(loaded));
        DrawItem("Scene Count In Build Settings:", kUnsupported);
        DrawItem("Active Scene Name:", current ? current->Name() : std::string());
        DrawItem("Active Scene Path:", kUnsupported);
        DrawItem("Active Scene Build Index:", kUnsupported);
        DrawItem("Active Scene Is Dirty:", kUnsupported);
        // Loaded and valid are both answered by whether there is a current scene, so these two
        // lines always agree.
        DrawItem("Active Scene Is Loaded:", infomation::TruthText(current != nullptr));
        DrawItem("Active Scene Is Valid:", infomation::TruthText(current != nullptr));
        DrawItem("Active Scene Root Count:", std::to_string(roots));
    });
}

void DebugPathInfomationPanel::DrawContent() {
    using engine::Application;
    infomation::DrawSection("<b>Path Information</b>", [] {
        DrawItem("Data Path:", infomation::kUnsupported);
        // The folders come from Application under its own names; the labels say persistent,
        // streaming and temporary for its persistent, package and cache folders.
        DrawItem("Persistent Data Path:", Application::PersistentFolder());
        DrawItem("Streaming Assets Path:", Application::PackageFolder());
        DrawItem("Temporary Cache Path:", Application::CacheFolder());
    });
}

void DebugTimeInfomationPanel::DrawContent() {
    using engine::Time;
    using infomation::kUnsupported;
    infomation::DrawSection("<b>Time Information</b>", [] {
        // This row is laid out by hand, as it holds a slider between the title and the value. The
        // title takes TITLE_WIDTH.
        Gui::BeginHorizontal();
        Gui::Label("Time Scale", TITLE_WIDTH);
        // The slider runs from 0, which is a standstill, to 1, and leaves room for the value label
        // at its right.
        const float scale = Gui::HorizontalSlider(Time::Scale(), 0, 1, Gui::AvailableWidth() - kTimeValueWidth);
        // Assigned at each drawing, moved or not, so while this page is drawn the slider's result
        // is what sets the scale.
        Time::Scale(scale);
        // Read back from Time instead of from `scale`, so the label shows the value that is in
        // force.
        Gui::Label(TextOf(Time::Scale()), kTimeValueWidth);
        Gui::EndHorizontal();
        DrawItem("Realtime Since Startup", TextOf(Time::RealNow()));
        DrawItem("Time Since Level Load", kUnsupported);
        DrawItem("Time", TextOf(Time::Now()));
        DrawItem("Fixed Time", kUnsupported);
        DrawItem("Unscaled Time", TextOf(Time::UnscaledNow()));
        DrawItem("Fixed Unscaled Time", kUnsupported);
        DrawItem("Delta Time", TextOf(Time::Delta()));
        // A constant of the engine, so this line does not change with the slider, whatever the
        // scale.
        DrawItem("Fixed Delta Time", TextOf(Time::kFixedDelta));
        DrawItem("Unscaled Delta Time", TextOf(Time::UnscaledDelta()));
        for (const char* label :
             {"Fixed Unscaled Delta Time", "Smooth Delta Time", "Maximum Delta Time", "Maximum Particle Delta Time"}) {
            DrawItem(label, kUnsupported);
        }
        // A whole number, so it is written directly and not through TextOf, which takes a float
        // and would lose digits in a large count.
        DrawItem("Frame Count", std::to_string(Time::FrameCount()));
        DrawItem("Rendered Frame Count", kUnsupported);
        DrawItem("Capture Framerate", kUnsupported);
        DrawItem("In Fixed Time Step", kUnsupported);
    });
}

}  // namespace qv
