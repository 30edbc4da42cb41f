#pragma once

#include <array>
#include <optional>

#include "engine/window/window_event.h"

union SDL_Event;

namespace qv::engine {

/// Turns the library's events into ours.
class EventTranslator {
public:
    /// None for an event that means nothing to the game.
    std::optional<WindowEvent> Translate(const SDL_Event& event, glm::ivec2 windowSize);

private:
    std::optional<WindowEvent> FromPadAxis(int axis, float value);
    std::optional<WindowEvent> FromTrigger(GamePadButton trigger, float value);
    std::optional<WindowEvent> FromPadButton(int button, bool down);

    // The library reports triggers as axes and the direction pad as buttons; the game expects the reverse.
    std::array<bool, 2> mTriggersDown{};
    std::array<bool, 4> mDirectionsDown{};
};

}  // namespace qv::engine
