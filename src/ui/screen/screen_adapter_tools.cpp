/*
 * Fits the render resolution and the interface root to the shape of the device's screen and
 * narrows the content for a display cutout. `Init` first settles `CSConstantMain::pixelzoom`, from
 * the platform or from a downloaded table, and `ScreenAdapter` then derives the sizes, view counts
 * and ratios from it. On the download path `ScreenAdapter` runs later, at the end of the routine,
 * so the results are not ready when `Init` returns. They are left in static fields for other code
 * to read.
 */
#include "ui/screen/screen_adapter_tools.h"

#include <cmath>

#include <fmt/format.h>

#include "base/numbers.h"
#include "base/text.h"
#include "engine/net/http_request.h"
#include "engine/render/screen.h"
#include "engine/world/component.h"
#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "platform/cs_constant_main.h"
#include "platform/qu_dao_constant.h"
#include "platform/qu_dao_interface.h"
#include "platform/ui_screen_constant.h"
#include "resources/update/app_url_main.h"
#include "widgets/root.h"

namespace qv {
namespace {

constexpr int kDesignWidth = 1136;
constexpr int kDesignHeight = 640;
constexpr double kDesignAspect = 1.778;
constexpr int kCellWidth = 48;
constexpr int kCellHeight = 32;
// A cutout must leave the middle of the design width free.
constexpr int kMaxCutout = kDesignWidth / 2;
constexpr float kTableTimeoutSeconds = 10;

// Rounds up to a whole number, then down to an even one, so the result can lie just below the
// value: 1385.1 gives 1386, but 1386.2 goes to 1387 and back to 1386.
int EvenCeiling(double value) {
    const int ceiling = static_cast<int>(std::ceil(value));
    return ceiling % 2 == 0 ? ceiling : ceiling - 1;
}

// Has to match the fourth field of a table record exactly; an absent brand or model counts as
// empty text, and the dash stays.
std::string DeviceKey() {
    const Ref<QuDaoInterface> channel = QuDaoInterface::Instance();
    return fmt::format("{}-{}", channel->getDeviceBrand().value_or(""), channel->getSystemModel().value_or(""));
}

}  // namespace

void ScreenAdapterTools::Init(engine::Component& host) {
    if (Platform::mPlatformType == PlatformType::ANDROID) {
        const int cutout = QuDaoInterface::Instance()->GetScreenDisplayCutout();
        if (cutout < 1) {
            // The routine calls `ScreenAdapter` itself when it is done, hence the return without
            // calling it here.
            host.StartRoutine(loadAdapt());
            return;
        }
        CSConstantMain::pixelzoom = 2 * cutout;
    }
    ScreenAdapter();
}

void ScreenAdapterTools::ScreenAdapter() {
    // Read before `SetResolution` below asks for another size.
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    const double aspect = static_cast<double>(width) / height;
    const int zoom = CSConstantMain::pixelzoom;
    int contentWidth = kDesignWidth;
    int contentHeight = kDesignHeight;
    bool fullScreen = false;
    std::optional<float> ratio;
    // A 16:9 screen is 1.7777..., just under the limit, so it takes the second branch and is not
    // set to full screen.
    if (aspect > kDesignAspect) {
        // For 2400 x 1080 the aspect is 2.222, so the width is 1422.2, rounded to 1422. The X
        // count is 1422 / 48 / 2 = 14 in whole numbers, and a zoom of 80 gives a ratio of 1342 /
        // 1422, about 0.944.
        contentWidth = EvenCeiling(aspect * kDesignHeight);
        fullScreen = true;
        CSConstantMain::PadVisionCountX = contentWidth / kCellWidth / 2;
        CSConstantMain::PadVisionCountY = 11;
        if (zoom != 0) ratio = static_cast<float>(contentWidth - zoom) / static_cast<float>(contentWidth);
    } else if (aspect < kDesignAspect) {
        // For 1024 x 768 the height becomes 852 and the Y count 852 / 32 / 2 + 1 = 14.
        contentHeight = EvenCeiling(kDesignWidth / aspect);
        CSConstantMain::PadVisionCountX = 11;
        CSConstantMain::PadVisionCountY = contentHeight / kCellHeight / 2 + 1;
        if (zoom != 0) ratio = static_cast<float>(kDesignWidth - zoom) / static_cast<float>(kDesignWidth);
    }
    // With no zoom the stored ratios keep their earlier values.
    if (ratio) {
        CSConstantMain::SpecialAdaptRadio = *ratio;
        UIScreenConstant::SpecialAdaptRadio = *ratio;
        UIScreenConstant::SpecialAdaptRadioLeft(*ratio);
    }
    engine::Screen::SetResolution(contentWidth, contentHeight, fullScreen);
    CSConstantMain::ContentSize = {static_cast<float>(contentWidth), static_cast<float>(contentHeight)};

    const Ref<engine::SceneObject> uiRoot = engine::SceneObject::Find("UI Root");
    const Ref<widgets::Root> root = uiRoot ? uiRoot->FindComponent<widgets::Root>() : nullptr;
    // The resolution and `ContentSize` are already set by now; a missing root skips only its own
    // sizes and the log line.
    if (!root) return;
    root->ManualWidth(contentWidth);
    root->ManualHeight(contentHeight);
    engine::Log::Info(
        fmt::format("Screen {} x {}, interface root {} x {}", width, height, contentWidth, contentHeight));
}

engine::Routine ScreenAdapterTools::loadAdapt() {
    const Ref<engine::HttpRequest> request = engine::HttpRequest::Get(AppUrlMain::getRatioAdapt());
    request->maxBodyBytes = kMaxTableBytes;
    request->timeoutSeconds = kTableTimeoutSeconds;
    request->Send();
    co_await request;
    // A failed download or a table with no match leaves `pixelzoom` as it was; the layout is done
    // either way.
    if (!request->Error()) {
        const auto zoom =
            ReadRatioTable(request->Text(), engine::Screen::Width(), engine::Screen::Height(), DeviceKey());
        if (zoom) CSConstantMain::pixelzoom = *zoom;
    }
    ScreenAdapter();
}

// Records are split by '#' and their fields by '_': width, height, zoom and an optional device
// key. From "2400_1080_80#2400_1080_90_b-m" a 2400 x 1080 device with the key "b-m" gets 90 and
// others of that size get 80. The last match wins, so a general record placed after a specific one
// overrides it.
std::optional<int> ScreenAdapterTools::ReadRatioTable(std::string_view table, int width, int height,
                                                      std::string_view deviceKey) {
    std::optional<int> zoom;
    for (const std::string_view record : Split(Trim(table), '#')) {
        const std::vector<std::string_view> fields = Split(record, '_');
        if (fields.size() < 3) continue;
        const auto recordWidth = TryParse<int>(fields[0]);
        const auto recordHeight = TryParse<int>(fields[1]);
        const auto recordZoom = TryParse<int>(fields[2]);
        // A malformed record is skipped without spoiling the rest. A zoom of 0 is valid and
        // differs from no match, as it resets `pixelzoom`; the largest accepted is 567.
        if (!recordWidth || !recordHeight || !recordZoom || *recordZoom < 0 || *recordZoom >= kMaxCutout) continue;
        const bool keyMatches = fields.size() < 4 || fields[3].empty() || fields[3] == deviceKey;
        if (keyMatches && *recordWidth == width && *recordHeight == height) zoom = *recordZoom;
    }
    return zoom;
}

}  // namespace qv
