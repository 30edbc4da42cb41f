#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/dictionary.h"
#include "base/value.h"

namespace qv {

/// Texts for the player.
class QV_SCRIPT CSString {
public:
    CSString() = delete;

    /// The built-in texts, 1 to 17, for when no table has been loaded yet.
    QV_PROPERTY static const Ref<Dictionary<std::uint32_t, std::string>>& tip();

    /// Fills the placeholders "{0}", "{1:F2}" and so on.
    static std::string Format(std::string_view format, std::span<const Value> args);
    /// Joins the texts in the shared builder, which it leaves alone if there are none.
    static std::string CombineString(std::span<const std::string> x_str);
};

class QV_SCRIPT StringTool {
public:
    StringTool() = delete;

    static std::string GetText(std::string_view text) { return std::string(text); }
    static std::string GetText(std::string_view text, std::span<const Value> args) {
        return CSString::Format(text, args);
    }
    /// Joins the texts in the shared builder.
    static std::string GetText(std::span<const std::string> args);
};

}  // namespace qv
