#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

/// Two to four numbers, compared in order of significance. An undefined one is -1, so 1.0 is less than 1.0.0.
struct Version {
    int major = 0;
    int minor = 0;
    int build = -1;
    int revision = -1;

    /// None unless the text is two to four numbers that are not negative, with dots between them.
    static std::optional<Version> TryParse(std::string_view text);
    /// Raises the format error where `TryParse` gives none.
    static Version Parse(std::string_view text);

    /// The defined numbers, with dots between them.
    std::string ToString() const;

    auto operator<=>(const Version&) const = default;  // NOLINT(modernize-use-nullptr): the compiler's own 0
};

}  // namespace qv
