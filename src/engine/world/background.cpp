/*
 * Refuses empty work on the caller's own thread, then hands both callbacks to the world's worker
 * pool.
 */
#include "engine/world/background.h"

#include "engine/world/worker_pool.h"
#include "engine/world/world_state.h"

namespace qv::engine {

void RunInBackground(Action work, Action completion) {
    if (!work) ThrowArgumentNull("work");
    WorldState::Get().workers->Submit(std::move(work), std::move(completion));
}

}  // namespace qv::engine
