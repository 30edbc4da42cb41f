#pragma once

#include <string>
#include <string_view>
#include <utility>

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

}  // namespace qv
