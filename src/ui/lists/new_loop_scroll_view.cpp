#include "ui/lists/new_loop_scroll_view.h"

#include <algorithm>

namespace qv {

void NewLoopScrollView::Validate() {
    if (DataCount() == 0) return;
    // The fill also ends at the last entry: a start index past the data is never reached, and its passes would run
    // every frame for as long as the list lives, several adds and parks a frame at each end.
    if (frameUpdateCount >= 2 && lastItem && lastItem->dataIndex >= std::min(itemStartIndex, DataCount()) - 1) {
        frameUpdateCount = 1;
        itemStartIndex = 0;
    }
    for (int pass = 0; pass < frameUpdateCount; ++pass) LoopScrollView::Validate();
}

}  // namespace qv
