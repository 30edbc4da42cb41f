/*
 * Holds the screen's settings in one static state and maps between window and picture coordinates.
 * The picture's size comes from the chosen resolution or else from the window, and the area it
 * covers in the window follows from both. Events are converted with that same area, so input
 * matches what is shown.
 */
#include "engine/render/screen.h"

#include <algorithm>
#include <optional>

#include "base/error.h"
#include "engine/image/image.h"

namespace qv::engine {
namespace {

struct ScreenState {
    Display display;
    glm::ivec2 window{1136, 640};
    std::optional<glm::ivec2> resolution;
    bool fullScreen = false;
    Color backdrop = Color::Black();
};

constinit ScreenState gScreen;

}  // namespace

glm::ivec2 Screen::Size() {
    return gScreen.resolution.value_or(glm::min(gScreen.window, Image::kLongestSide));
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width < 1 || width > Image::kLongestSide) ThrowArgumentOutOfRange("width");
    if (height < 1 || height > Image::kLongestSide) ThrowArgumentOutOfRange("height");
    gScreen.resolution = {width, height};
    gScreen.fullScreen = fullScreen;
}

bool Screen::IsFullScreen() {
    return gScreen.fullScreen;
}

void Screen::Clear(const Color& color) {
    gScreen.backdrop = color;
}

Color Screen::Backdrop() {
    return gScreen.backdrop;
}

Resolution Screen::CurrentResolution() {
    return gScreen.display.current;
}

std::vector<Resolution> Screen::Resolutions() {
    return gScreen.display.supported;
}

float Screen::Dpi() {
    return gScreen.display.dotsPerInch;
}

void Screen::Reset(Display display) {
    // Every field not named returns to its default, so the window counts as 1136 x 640 until a
    // resize is reported.
    gScreen = {.display = std::move(display)};
}

void Screen::WindowResized(glm::ivec2 size) {
    // Without a set resolution, a side of 0 would give a picture size of 0 and a division by it.
    gScreen.window = glm::max(size, 1);
}

Rect Screen::AreaInWindow() {
    // A resolution is chosen in whole, even numbers, so one that is meant to match the window is a little off.
    constexpr float kStretchAllowed = 0.01f;

    const Vector2 window(gScreen.window);
    const Vector2 scales = window / Vector2(Size());
    const float scale = std::min(scales.x, scales.y);
    if (std::max(scales.x, scales.y) <= scale * (1 + kStretchAllowed)) return {0, 0, window.x, window.y};

    // A 1136 x 640 picture in a 1000 x 1000 window scales by 0.88 to 1000 x 563, with its corner
    // at (0, 218).
    const Vector2 size = glm::max(glm::round(Vector2(Size()) * scale), 1.0f);
    const Vector2 corner = glm::floor((window - size) / 2.0f);
    return {corner.x, corner.y, size.x, size.y};
}

Vector2 Screen::FromWindow(const Vector2& position) {
    const Rect area = AreaInWindow();
    return (position - area.Position()) * Vector2(Size()) / area.Size();
}

}  // namespace qv::engine
