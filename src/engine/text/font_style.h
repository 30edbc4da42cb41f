/*
 * Names the four styles as combinations of two bits, bold and italic.
 */
#pragma once

#include "base/script.h"

namespace qv::engine {

enum class QV_SCRIPT FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

}  // namespace qv::engine
