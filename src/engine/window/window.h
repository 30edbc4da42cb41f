#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/window/display.h"
#include "engine/window/window_event.h"

namespace qv::engine {

struct WindowOptions {
    std::string title;
    glm::ivec2 size{1136, 640};
    /// Needs no display and shows nothing, but draws the same pixels.
    bool headless = false;
};

/// A resizable window whose OpenGL ES 3.0 context is current on the thread that made it. One at a time.
///
/// It handles no signal and does not wait for the display's refresh: ending and pacing the run are its owner's.
class Window {
public:
    /// Raises the I/O error, with the reason, when there is no display or no such context.
    explicit Window(const WindowOptions& options);
    ~Window();

    bool IsHeadless() const { return mHeadless; }
    /// In pixels.
    glm::ivec2 Size() const;
    Display DescribeDisplay() const;

    /// The oldest event that has not been handed out; none when there are no more for now.
    std::optional<WindowEvent> Poll();
    /// Shows what has been drawn.
    void Swap();
    /// Whether the display is kept from going to sleep.
    void KeepAwake(bool keep);

    std::string Clipboard() const;
    void Clipboard(const std::string& text);

private:
    struct Native;

    std::unique_ptr<Native> mNative;
    bool mHeadless;
};

}  // namespace qv::engine
