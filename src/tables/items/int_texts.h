#pragma once

#include <string_view>

#include "base/list.h"

namespace qv {

/// The pieces of `text` between the separators that are decimal numbers, in order; the others are left out.
Ref<List<int>> NumbersBetween(std::string_view text, char16_t separator);

}  // namespace qv
