#include "debug/tool/debug_infomation_panels.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include <fmt/format.h>

#include "base/value.h"
#include "debug/tool/infomation_lines.h"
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

std::string TextOf(float value) {
    return Value(value).ToString();
}

/// The language of the locale that the environment names, as its English name.
std::string SystemLanguage() {
    const char* locale = std::getenv("LC_ALL");
    if (!locale || !*locale) locale = std::getenv("LANG");
    const std::string_view code = locale ? locale : "";
    struct Language {
        std::string_view prefix;
        const char* name;
    };
    for (const Language& language :
         {Language{"zh", "Chinese"}, Language{"en", "English"}, Language{"ja", "Japanese"}, Language{"ko", "Korean"},
          Language{"fr", "French"}, Language{"de", "German"}, Language{"ru", "Russian"}, Language{"es", "Spanish"}}) {
        if (code.starts_with(language.prefix)) return language.name;
    }
    return "Unknown";
}

}  // namespace

std::string DebugSystemInfomationPanel::GetBatteryLevelString(float batteryLevel) const {
    if (batteryLevel < 0) return "Unavailable";
    return fmt::format("{}%", static_cast<int>(std::lround(batteryLevel * 100)));
}

void DebugSystemInfomationPanel::DrawContent() {
    using engine::SystemInfo;
    infomation::DrawSection("<b>System Information</b>", [this] {
        DrawItem("Device Unique ID:", SystemInfo::deviceUniqueIdentifier());
        DrawItem("Device Name:", SystemInfo::deviceName());
        DrawItem("Device Type:", SystemInfo::deviceType());
        DrawItem("Device Model:", SystemInfo::deviceModel());
        DrawItem("Processor Type:", SystemInfo::processorType());
        DrawItem("Processor Count:", std::to_string(SystemInfo::processorCount()));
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

void DebugEnvironmentInfomationPanel::DrawContent() {
    using engine::Application;
    infomation::DrawSection("<b>Environment Information</b>", [] {
        DrawItem("Application Version:", Application::Version());
        DrawItem("Platform:", engine::SystemInfo::operatingSystemFamily());
        DrawItem("System Language:", SystemLanguage());
        DrawItem("Target Frame Rate:", std::to_string(Application::TargetFrameRate()));
        DrawItem("Is Playing:", infomation::TruthText(!Application::IsPaused() && !Application::IsQuitting()));
        DrawItem("Run In Background:", infomation::TruthText(false));
        DrawItem("Is Mobile Platform:", infomation::TruthText(engine::SystemInfo::deviceType() == "Handheld"));
        DrawItem("Is Console Platform:", infomation::TruthText(false));
        DrawItem("Is Editor:", infomation::TruthText(false));
    });
}

std::string DebugScreenInfomationPanel::GetResolutionString(const engine::Resolution& resolution) const {
    return fmt::format("{} x {} @ {}Hz", resolution.width, resolution.height, resolution.refreshRate);
}

std::string DebugScreenInfomationPanel::GetResolutionsString(std::span<const engine::Resolution> resolutions) const {
    return infomation::JoinTexts(
        resolutions, [this](const engine::Resolution& resolution) { return GetResolutionString(resolution); });
}

std::string DebugScreenInfomationPanel::GetSleepTimeoutDescription(int sleepTimeout) const {
    if (sleepTimeout == -2) return "System Setting";
    if (sleepTimeout == -1) return "Never Sleep";
    return std::to_string(sleepTimeout);
}

void DebugScreenInfomationPanel::DrawContent() {
    using engine::Screen;
    infomation::DrawSection("<b>Screen Information</b>", [this] {
        DrawItem("Current Resolution", GetResolutionString(Screen::CurrentResolution()));
        DrawItem("Screen Width", fmt::format("{} px", Screen::Width()));
        DrawItem("Screen Height", fmt::format("{} px", Screen::Height()));
        DrawItem("Screen DPI", fmt::format("{:.2f}", Screen::Dpi()));
        DrawItem("Is Full Screen", infomation::TruthText(Screen::IsFullScreen()));
        // The program either keeps the display awake or leaves it to the system.
        DrawItem("Sleep Timeout", GetSleepTimeoutDescription(engine::Application::KeepsScreenAwake() ? -1 : -2));
        DrawItem("Support Resolutions", GetResolutionsString(Screen::Resolutions()));
    });
}

std::string DebugGraphicsInfomationPanel::GetShaderLevelString(int shaderLevel) const {
    return fmt::format("Shader Model {}.{}", shaderLevel / 10, shaderLevel % 10);
}

void DebugGraphicsInfomationPanel::DrawContent() {
    using engine::Graphics;
    infomation::DrawSection("<b>Graphics Information</b>", [] {
        DrawItem("Device Name:", Graphics::DeviceName());
        DrawItem("Device Vendor:", Graphics::DeviceVendor());
        DrawItem("Device Version:", Graphics::DeviceVersion());
        DrawItem("Max Texture Size:", std::to_string(Graphics::MaxTextureSize()));
        DrawItem("Supports Instancing:", infomation::TruthText(Graphics::SupportsInstancing()));
    });
}

void DebugSceneInfomationPanel::DrawContent() {
    using engine::Scenes;
    infomation::DrawSection("<b>Scene Information</b>", [] {
        const Ref<engine::Scene> current = Scenes::Current();
        const int loaded = (current ? 1 : 0) + (Scenes::Persistent() ? 1 : 0);
        const std::size_t roots = current ? current->Roots().size() : 0;
        DrawItem("Scene Count:", std::to_string(loaded));
        DrawItem("Active Scene Name:", current ? current->Name() : std::string());
        DrawItem("Active Scene Is Loaded:", infomation::TruthText(current != nullptr));
        DrawItem("Active Scene Root Count:", std::to_string(roots));
    });
}

void DebugPathInfomationPanel::DrawContent() {
    using engine::Application;
    infomation::DrawSection("<b>Path Information</b>", [] {
        DrawItem("Persistent Data Path:", Application::PersistentFolder());
        DrawItem("Streaming Assets Path:", Application::PackageFolder());
        DrawItem("Temporary Cache Path:", Application::CacheFolder());
    });
}

void DebugTimeInfomationPanel::DrawContent() {
    using engine::Time;
    infomation::DrawSection("<b>Time Information</b>", [] {
        Gui::BeginHorizontal();
        Gui::Label("Time Scale", TITLE_WIDTH);
        const float scale = Gui::HorizontalSlider(Time::Scale(), 0, 1, Gui::AvailableWidth() - kTimeValueWidth);
        Time::Scale(scale);
        Gui::Label(TextOf(Time::Scale()), kTimeValueWidth);
        Gui::EndHorizontal();
        DrawItem("Realtime Since Startup", TextOf(Time::RealNow()));
        DrawItem("Time", TextOf(Time::Now()));
        DrawItem("Unscaled Time", TextOf(Time::UnscaledNow()));
        DrawItem("Delta Time", TextOf(Time::Delta()));
        DrawItem("Fixed Delta Time", TextOf(Time::kFixedDelta));
        DrawItem("Unscaled Delta Time", TextOf(Time::UnscaledDelta()));
        DrawItem("Frame Count", std::to_string(Time::FrameCount()));
    });
}

}  // namespace qv
