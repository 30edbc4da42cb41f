#pragma once

#include "base/script.h"

namespace qv {

/// The order of the parts within one avatar, as local z offsets from its body: positive is behind it.
class QV_SCRIPT CSDepthUtil {
public:
    CSDepthUtil() = delete;

    /// The offset of the part in a `ModelStructure` slot. A `bearingModifyType` other than 0 is a `ModelBearing` that
    /// decides in place of the slot.
    static int GetDepth(int structure, int motion, int direction, int bearingModifyType);
    /// Where the part in a slot is usually attached.
    static int GetBearing(int structure);
    /// The offset of an afterimage: behind an avatar that comes towards the viewer, before one that goes away.
    static int GetGhostDepth(int direction, int index);
};

}  // namespace qv
