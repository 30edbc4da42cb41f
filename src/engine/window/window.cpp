/*
 * Owns SDL, one window and its OpenGL ES context, and hands out input as the game's own events.
 * Construction starts the services, opens the window and then creates the context, since each
 * needs the one before; a failing step throws with SDL's reason. `Poll` drains SDL's queue through
 * the translator, which lives as long as the window because it remembers pad state.
 */
#include "engine/window/window.h"

#include <algorithm>

#include <SDL.h>
#include <dlfcn.h>
#include <fmt/core.h>
#include <link.h>

#include "base/error.h"
#include "engine/window/event_translator.h"

namespace qv::engine {
namespace {

// Call it straight after the failed step, since `SDL_GetError` holds only the latest message.
[[noreturn]] void Fail(std::string_view step) {
    throw IoError(fmt::format("Cannot {}: {}", step, SDL_GetError()));
}

/// The library's video and game-pad services, started for as long as this lives.
class Services {
public:
    // The hints come before `SDL_Init`, which reads some of them, such as the video driver, only
    // while starting.
    explicit Services(bool headless) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Without this, SDL would also report each touch as a mouse event, and a tap would count
        // twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        if (headless) {
            // The override priority beats a driver named in the environment, which an ordinary
            // hint would give way to.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        } else {
            // Left to itself the library falls back to drawing offscreen, and the player would wait for a window.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
        }
        if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail("open the display");
        // The game plays on without game pads if this fails.
        if (!headless) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    ~Services() { SDL_Quit(); }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
};

SDL_Window* OpenWindow(const WindowOptions& options) {
    // SDL picks the window's pixel format from these attributes, so they must be set before the
    // window is created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.size.x, options.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window) Fail("open a window");
    return window;
}

/// The graphics driver would be unloaded with its context, and it leaks what its statics hold each time that happens.
void KeepLibrariesLoaded() {
    for (const link_map* library = _r_debug.r_map; library; library = library->l_next) {
        // `RTLD_NOLOAD` loads nothing new, and `RTLD_NODELETE` pins what is already there. It has
        // to run after the context is created, when the driver is among the loaded libraries.
        dlopen(library->l_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

SDL_GLContext OpenContext(SDL_Window* window) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) Fail("start OpenGL ES 3.0");
    SDL_GL_SetSwapInterval(0);
    KeepLibrariesLoaded();
    return context;
}

/// A game pad reports only while it is open.
void FollowGamePads(const SDL_Event& event) {
    // `which` is a device index when a pad is added but an instance id when it is removed, hence
    // the lookup before closing. SDL keeps track of the open pads, so no handle is stored here.
    if (event.type == SDL_CONTROLLERDEVICEADDED) SDL_GameControllerOpen(event.cdevice.which);
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        SDL_GameControllerClose(SDL_GameControllerFromInstanceID(event.cdevice.which));
    }
}

Resolution ToResolution(const SDL_DisplayMode& mode) {
    return {mode.w, mode.h, mode.refresh_rate};
}

}  // namespace

struct Window::Native {
    explicit Native(const WindowOptions& options)
        : services(options.headless),
          window(OpenWindow(options), SDL_DestroyWindow),
          context(OpenContext(window.get()), SDL_GL_DeleteContext) {}

    // The order matters: members are destroyed in reverse, so the context goes first, then the
    // window, and SDL shuts down last. If a later step throws, those already built are undone in
    // the same way.
    Services services;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window;
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context;
    EventTranslator translator;
};

Window::Window(const WindowOptions& options)
    : mNative(std::make_unique<Native>(options)), mHeadless(options.headless) {}

Window::~Window() = default;

glm::ivec2 Window::Size() const {
    glm::ivec2 size{};
    SDL_GetWindowSize(mNative->window.get(), &size.x, &size.y);
    return size;
}

Display Window::DescribeDisplay() const {
    if (mHeadless) {
        // The refresh rate and the dots per inch stay 0, which means unknown.
        const Resolution own{Size().x, Size().y};
        return {.current = own, .supported = {own}};
    }

    // The index is negative on failure; the first display then stands in.
    const int index = std::max(SDL_GetWindowDisplayIndex(mNative->window.get()), 0);
    Display display;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(index, &mode) == 0) display.current = ToResolution(mode);
    // The library lists the largest first, once for each pixel format.
    for (int i = SDL_GetNumDisplayModes(index) - 1; i >= 0; --i) {
        if (SDL_GetDisplayMode(index, i, &mode) == 0) display.supported.push_back(ToResolution(mode));
    }
    // Only equal neighbours are merged, and the refresh rate counts: two adjacent entries of
    // 1920x1080 at 60 become one, while one at 75 stays.
    display.supported.erase(std::unique(display.supported.begin(), display.supported.end()), display.supported.end());
    SDL_GetDisplayDPI(index, &display.dotsPerInch, nullptr, nullptr);
    return display;
}

std::optional<WindowEvent> Window::Poll() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        FollowGamePads(event);
        // Events that translate to none are skipped, so an empty result means that the queue is
        // empty. The size is read anew for each event, because flipping y needs the current
        // height.
        if (auto ours = mNative->translator.Translate(event, Size())) return ours;
    }
    return std::nullopt;
}

void Window::Swap() {
    SDL_GL_SwapWindow(mNative->window.get());
}

void Window::KeepAwake(bool keep) {
    keep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

std::string Window::Clipboard() const {
    // SDL allocates this text and expects it back through `SDL_free`; the returned string is a
    // copy.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Window::Clipboard(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

}  // namespace qv::engine
