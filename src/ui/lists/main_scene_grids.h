#pragma once

#include "widgets/grid.h"

namespace qv {

/// The main screen's grid that grows to the left and upwards from its origin: each child stands at the negated
/// place of the library grid, then the pivot's shift applies.
class QV_SCRIPT MainSceneGrid : public widgets::Grid {
public:
    MainSceneGrid() = default;

    void Reposition() override;
};

/// The main screen's grid without a pivot shift: rows go downwards and, in the vertical arrangement, columns go left
/// when the pivot is on the right. Animated children spring to their places.
class QV_SCRIPT UIGridMainScene : public widgets::Grid {
public:
    UIGridMainScene() = default;

    void Reposition() override;
};

}  // namespace qv
