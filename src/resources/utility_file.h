#pragma once

#include <string>

#include "base/array.h"

namespace qv {

class QV_SCRIPT UtilityFile {
public:
    UtilityFile() = delete;

    /// Reads a whole file into the start of `buffer` and gives its length. Gives 0, and raises nothing, if there is no
    /// buffer, the file does not fit, or it cannot be read to its end.
    static int ReadMapBytes(const std::string& path, const Ref<Bytes>& buffer);
};

}  // namespace qv
