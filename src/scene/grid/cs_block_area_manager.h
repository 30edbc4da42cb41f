#pragma once

#include <string_view>
#include <vector>

#include "core/cs_misc.h"
#include "core/singleton.h"

namespace qv {

/// Closes and opens the cells of one blocked area, the one that was chosen last.
class QV_SCRIPT CSBlockAreaManager final : public Singleton<CSBlockAreaManager> {
public:
    /// Chooses the area of that row of the blocked-area table; none when the table lacks it.
    void Init(int id);
    /// Chooses the area by the `coord` text of its table row. The area before stays as it is.
    QV_NATIVE void SetArea(std::string_view coord);

    /// The cells keep their flags, but for `Resistance`, which opening lifts.
    void SetBlockAreaObstacle(bool blocked);
    void Destroy() { SetBlockAreaObstacle(false); }

private:
    std::vector<CSMisc::Dot2> mCells;
};

}  // namespace qv
