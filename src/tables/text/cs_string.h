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
    /// The client tip's text, formatted; empty if the tips have no such row.
    static std::string Format(int tableID);
    static std::string Format(int tableID, std::span<const Value> args);
    /// The same with the first tip if `condition` holds, else the second.
    static std::string Format(bool condition, int tableID1, int tableID2) {
        return Format(condition ? tableID1 : tableID2);
    }
    static std::string Format(bool condition, int tableID1, int tableID2, std::span<const Value> args) {
        return Format(condition ? tableID1 : tableID2, args);
    }
    /// The prompt word's text, formatted; empty if there is no such row.
    static std::string Format2(int tableID);
    static std::string Format2(std::uint32_t tableID, std::span<const Value> args);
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
