#pragma once

#include <optional>
#include <span>
#include <string>

#include <glm/vec2.hpp>

namespace qv::app {

/// What the command line asks for.
struct Options {
    std::string package;
    std::string home;
    bool headless = false;
    glm::ivec2 size{1136, 640};
    /// Ends the run after this many frames.
    std::optional<int> frames;
    /// The seconds that each frame lasts on the driven clock.
    std::optional<double> step;
    std::string screenshot;

    /// Both folders come out absolute. Gives none if the help was asked for, and has then printed it. A bad option
    /// raises the argument error.
    static std::optional<Options> Parse(std::span<const char* const> arguments);
};

}  // namespace qv::app
