#pragma once

#include "base/script.h"

namespace qv::engine {

/// Random numbers for effects and choices, not for secrets. Each thread has a sequence of its own.
class QV_SCRIPT Random {
public:
    Random() = delete;

    /// The same seed gives the same sequence on every machine. Without one, each run differs.
    static void Seed(int seed);

    /// From `from` up to but without `to`, in whichever direction that is; `from` when they are equal.
    static int Range(int from, int to);
    /// Between the two, both included.
    static float Range(float from, float to);
};

}  // namespace qv::engine
