#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/text.h"
#include "base/value.h"

namespace qv {

/// Calls the method of `receiver` that the Java side names, with its one text (empty for none). False if the name is
/// not in the table.
template <class Receiver, class Table>
bool DispatchJavaCall(Receiver& receiver, const Table& handlers, std::string_view name, const Value& argument) {
    for (const auto& [handlerName, handler] : handlers) {
        if (handlerName != name) continue;
        (receiver.*handler)(argument.IsNull() ? std::string() : argument.ToString());
        return true;
    }
    return false;
}

/// A flag as the channel sends it: "true" or "false" in any case, blanks around it allowed. None for anything else.
inline std::optional<bool> ParseJavaFlag(std::string_view text) {
    const std::string lower = ToLower(Trim(text));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

}  // namespace qv
