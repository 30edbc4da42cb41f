#pragma once

#include <vector>

#include "engine/maths/color.h"
#include "engine/maths/rect.h"
#include "engine/window/display.h"

namespace qv::engine {

/// The picture that the game draws. It has the window's size (1136 x 640 without one) until a resolution is set, and
/// from then on it is scaled to fit the window, with black bars where the shapes differ.
class QV_SCRIPT Screen {
public:
    Screen() = delete;

    QV_PROPERTY static int Width() { return Size().x; }
    QV_PROPERTY static int Height() { return Size().y; }
    QV_NATIVE static glm::ivec2 Size();

    /// Each side is from 1 to 8192. On the desktop `fullScreen` is only remembered: the window stays the player's.
    static void SetResolution(int width, int height, bool fullScreen);
    QV_PROPERTY static bool IsFullScreen();

    /// The colour that shows, from the next frame on, wherever no camera draws. It starts as black.
    static void Clear(const Color& color);
    QV_NATIVE static Color Backdrop();

    // Of the monitor.
    QV_PROPERTY static Resolution CurrentResolution();
    QV_PROPERTY static std::vector<Resolution> Resolutions();
    /// 0 when unknown.
    QV_PROPERTY static float Dpi();

    /// Forgets all that was set, for a new window.
    QV_NATIVE static void Reset(Display display = {});
    QV_NATIVE static void WindowResized(glm::ivec2 size);
    /// Where the picture lies in the window.
    QV_NATIVE static Rect AreaInWindow();
    /// The position of a window's event as a point of the screen.
    QV_NATIVE static Vector2 FromWindow(const Vector2& position);
};

}  // namespace qv::engine
