#pragma once

#include <string>

#include "base/object.h"

namespace qv {

class CSGame;

/// Where resources come from, as start-up has recorded it.
class QV_SCRIPT PXOut {
public:
    PXOut() = delete;

    /// The client's root component, from start-up on.
    static inline Ref<CSGame> Game;
    static inline std::string URL_mCommonResURL;
    static inline std::string URL_mServerResURL;
    static inline std::string URL_mClientResPath;
    static inline std::string URL_mClientResURL;
    /// Appended to the address of the list of dynamic icons. Start-up leaves it empty.
    static inline std::string CdnVersion;
};

}  // namespace qv
