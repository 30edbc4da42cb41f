#pragma once

#include <cstddef>
#include <deque>

#include "resources/loadable.h"

namespace qv {

/// Steps a limited number of loads while the rest wait their turn. Any step may add to it.
class LoadPump {
public:
    explicit LoadPump(std::size_t limit) : mLimit(limit) {}

    /// Queues a new item, and lets one that is done complete once more. One that is under way needs nothing.
    void Request(Loadable& item);
    /// Starts as many waiting items as there is room for, then steps all that have started.
    void Run();

private:
    void Promote();
    void Step();

    std::size_t mLimit;
    std::deque<Ref<Loadable>> mWaiting;
    std::deque<Ref<Loadable>> mRunning;
};

}  // namespace qv
