/*
 * Turns the command line into an Options value, with no value when help was asked for and an
 * ArgumentError for bad input. CLI11 fills the fields while it parses, the size through a callback
 * to ParseSize. The limits on frames and step are checked after that, and the two folders are made
 * absolute last.
 */
#include "app/options.h"

#include <cstdlib>
#include <filesystem>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "base/error.h"
#include "base/numbers.h"
#include "base/path.h"
#include "base/text.h"

namespace qv::app {
namespace {

constexpr int kLongestSide = 8192;
constexpr double kLongestStep = 3600;

// A side that is not a number becomes 0 and fails the lower limit, so 'ax640' and '0x640' are
// refused alike. The count must be checked too: '1x2x3' would otherwise pass as 1 by 3.
glm::ivec2 ParseSize(const std::string& text) {
    const auto sides = Split(text, 'x');
    const int width = TryParse<int>(sides.front()).value_or(0);
    const int height = TryParse<int>(sides.back()).value_or(0);
    if (sides.size() != 2 || std::min(width, height) < 1 || std::max(width, height) > kLongestSide) {
        throw ArgumentError(fmt::format("--size: '{}' is not WxH with both from 1 to {}", text, kLongestSide));
    }
    return {width, height};
}

// A relative or empty XDG_DATA_HOME is passed over in favour of HOME, so '/data' gives
// '/data/quorvane' while 'data' is ignored.
std::string DefaultHome() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return JoinPath(data, "quorvane");
    if (const char* home = std::getenv("HOME"); home && *home) return JoinPath(home, ".local/share/quorvane");
    throw ArgumentError("--home is required when neither XDG_DATA_HOME nor HOME is set");
}

// Normalising '/games/x/../pack/' leaves '/games/pack/', whose last part is empty, and
// parent_path() then drops the slash. The work is on the text of the path, so symbolic links are
// not resolved.
std::string Absolute(const std::string& folder) {
    const std::filesystem::path path = std::filesystem::absolute(folder).lexically_normal();
    return path.has_filename() ? path : path.parent_path();
}

}  // namespace

std::optional<Options> Options::Parse(std::span<const char* const> arguments) {
    Options options;
    CLI::App line("The native host of a 2D tile-map online role-playing game.", "quorvane");
    line.add_option("--package", options.package, "The installed game: resources, their list and settings.json")
        ->required()
        ->check(CLI::ExistingDirectory.description(""))
        ->type_name("DIR");
    line.add_option("--home", options.home, "Where downloads and preferences go; by default under $XDG_DATA_HOME")
        ->type_name("DIR");
    line.add_flag("--headless", options.headless, "Use no display and no sound device");
    line.add_option_function<std::string>(
            "--size", [&](const std::string& text) { options.size = ParseSize(text); }, "The window's size in pixels")
        ->type_name("WxH");
    line.add_option("--frames", options.frames, "Exit after this many frames")->type_name("N");
    line.add_option("--step", options.step, "Make every frame last exactly this long, and never sleep")
        ->type_name("SECONDS");
    line.add_option("--screenshot", options.screenshot, "Save the last frame as PNG")->type_name("FILE");
    // A wrapper script puts its own options first and lets its caller override them.
    for (CLI::Option* option : line.get_options()) option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    // CallForHelp derives from ParseError, so its handler must come first, or asking for help
    // would be reported as an error.
    try {
        line.parse(static_cast<int>(arguments.size()), arguments.data());
    } catch (const CLI::CallForHelp&) {
        fmt::print("{}", line.help());
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        throw ArgumentError(error.what());
    }

    if (options.frames && *options.frames < 1) throw ArgumentError("--frames: it must be at least 1");
    // The condition is a negated range so that NaN, for which both comparisons are false, is
    // refused as well.
    if (options.step && !(*options.step > 0 && *options.step <= kLongestStep)) {
        throw ArgumentError(fmt::format("--step: it must be above 0 and at most {}", kLongestStep));
    }
    options.package = Absolute(options.package);
    // The environment is consulted just when no --home was given, so a run that names its folder
    // works with neither variable set.
    options.home = Absolute(options.home.empty() ? DefaultHome() : options.home);
    return options;
}

}  // namespace qv::app
