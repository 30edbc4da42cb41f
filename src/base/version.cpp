#include "base/version.h"

#include <fmt/core.h>

#include "base/error.h"
#include "base/numbers.h"
#include "base/text.h"

namespace qv {

std::optional<Version> Version::TryParse(std::string_view text) {
    const auto pieces = Split(text, '.');
    if (pieces.size() < 2 || pieces.size() > 4) return std::nullopt;

    int numbers[] = {-1, -1, -1, -1};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        numbers[i] = qv::TryParse<int>(pieces[i]).value_or(-1);
        if (numbers[i] < 0) return std::nullopt;
    }
    return Version{numbers[0], numbers[1], numbers[2], numbers[3]};
}

Version Version::Parse(std::string_view text) {
    if (const auto version = TryParse(text)) return *version;
    throw FormatError(fmt::format("'{}' is not a version.", text));
}

std::string Version::ToString() const {
    std::string text = fmt::format("{}.{}", major, minor);
    for (const int number : {build, revision}) {
        if (number < 0) break;
        text += fmt::format(".{}", number);
    }
    return text;
}

}  // namespace qv
