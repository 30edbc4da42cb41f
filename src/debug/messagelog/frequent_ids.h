#pragma once

#include "base/set.h"

namespace qv {

/// A new set of the ids that come too often to log with the rest: the heartbeats, the object moves and the like.
Ref<Set<int>> NewFrequentIds();

}  // namespace qv
