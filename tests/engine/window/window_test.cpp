/*
 * Pushes SDL events into a headless window and checks what polling makes of them: positions, key
 * codes, game pad input, or nothing at all. The window remembers triggers and pad buttons between
 * events, so the order of the sends within a test matters.
 */
#include "engine/window/window.h"

#include <cstdlib>

#include <SDL.h>
#include <gtest/gtest.h>

#include "base/error.h"

namespace qv::engine {
namespace {

class WindowEvents : public testing::Test {
protected:
    // Older events are drained first, so the result belongs to the event pushed here. It is empty
    // if the window drops that event.
    std::optional<WindowEvent> Send(SDL_Event event) {
        while (window.Poll()) {  // The last round of polling must be over.
        }
        SDL_PushEvent(&event);
        return window.Poll();
    }
    template <class T>
    T SendFor(const SDL_Event& event) {
        // Throws, and so fails the test, if the event was dropped or became another type.
        return std::get<T>(Send(event).value());
    }

    Window window{{.size = {200, 100}, .headless = true}};
};

// Mouse rows are pixels from the top: row 0 of 100 becomes 99. Touches are fractions: (0.5, 0.25)
// becomes 0.5 * 200 = 100 and 0.75 * 100 = 75.
TEST_F(WindowEvents, PositionsCountFromTheBottomLeft) {
    const auto click = SendFor<PointerButtonEvent>(
        {.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .state = SDL_PRESSED, .x = 5, .y = 0}});
    EXPECT_EQ(click.position, glm::vec2(5, 99));
    EXPECT_EQ(click.button, 1);
    EXPECT_EQ(SendFor<TouchEvent>({.tfinger = {.type = SDL_FINGERUP, .x = 0.5f, .y = 0.25f}}).position,
              glm::vec2(100, 75));
}

TEST_F(WindowEvents, KeysGetOurCodesAndUnknownOnesAreDropped) {
    const auto press = [](SDL_Keycode code) {
        return SDL_Event{.key = {.type = SDL_KEYDOWN, .keysym = {.sym = code}}};
    };
    EXPECT_EQ(SendFor<KeyEvent>(press(SDLK_z)).key, Key::Z);
    EXPECT_EQ(SendFor<KeyEvent>(press(SDLK_F12)).key, Key::F12);
    EXPECT_EQ(SendFor<KeyEvent>(press(SDLK_LEFT)).key, Key::Left);
    EXPECT_FALSE(Send(press(SDLK_VOLUMEUP)));
}

TEST_F(WindowEvents, TriggersAreButtonsAndTheDirectionPadIsAxes) {
    const auto axis = [](Uint8 which, Sint16 value) {
        return SDL_Event{.caxis = {.type = SDL_CONTROLLERAXISMOTION, .axis = which, .value = value}};
    };
    const auto press = [](Uint8 which) {
        return SDL_Event{.cbutton = {.type = SDL_CONTROLLERBUTTONDOWN, .button = which, .state = SDL_PRESSED}};
    };
    // SDL's stick gives negative values upwards; here up is positive.
    EXPECT_EQ(SendFor<GamePadAxisEvent>(axis(SDL_CONTROLLER_AXIS_LEFTY, -32768)).value, 1);
    EXPECT_TRUE(SendFor<GamePadButtonEvent>(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 20000)).down);
    // The trigger is down already, so moving it further gives no second press.
    EXPECT_FALSE(Send(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000)));
    EXPECT_FALSE(SendFor<GamePadButtonEvent>(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0)).down);
    EXPECT_EQ(SendFor<GamePadAxisEvent>(press(SDL_CONTROLLER_BUTTON_DPAD_LEFT)).value, -1);
    // Left is still held, and the two directions cancel out.
    EXPECT_EQ(SendFor<GamePadAxisEvent>(press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)).value, 0);
}

TEST(Window, WithoutADisplayItFailsRatherThanShowNothing) {
    // This changes the environment of the whole process, for later tests too.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}) unsetenv(name);
    EXPECT_THROW(Window({}), IoError);

    Window headless({.headless = true});
    headless.Clipboard("复制");
    EXPECT_EQ(headless.Clipboard(), "复制");
}

}  // namespace
}  // namespace qv::engine
