#pragma once

#include "engine/world/component.h"

namespace qv {

/// Restarts the client inside its process: destroys the persistent objects, releases what nothing uses and loads the
/// first scene again, so that start-up runs anew. The scripts attach it once it is time.
///
/// It must sit on an object that the restart does not destroy, which also means not under one of them.
class QV_SCRIPT CSRestartGameManager final : public engine::Component {
private:
    void OnStarted() override { StartRoutine(Restart()); }

    /// One step a frame. "GameState" goes a frame after the others, so that its teardown finds them gone.
    engine::Routine Restart();
};

}  // namespace qv
