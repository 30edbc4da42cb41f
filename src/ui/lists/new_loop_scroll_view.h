#pragma once

#include "ui/lists/loop_scroll_view.h"

namespace qv {

/// A looping list that fills faster: `frameUpdateCount` passes a frame until the item of `itemStartIndex` - 1, or of
/// the last entry, is shown, then one.
class QV_SCRIPT NewLoopScrollView : public LoopScrollView {
public:
    NewLoopScrollView() = default;

    int frameUpdateCount = 1;
    int itemStartIndex = 0;

    void Validate() override;
};

}  // namespace qv
