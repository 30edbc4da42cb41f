#include "ui/lists/new_loop_scroll_view.h"

namespace qv {

void NewLoopScrollView::Validate() {
    if (DataCount() == 0) return;
    if (frameUpdateCount >= 2 && lastItem && lastItem->dataIndex >= itemStartIndex - 1) {
        frameUpdateCount = 1;
        itemStartIndex = 0;
    }
    for (int pass = 0; pass < frameUpdateCount; ++pass) LoopScrollView::Validate();
}

}  // namespace qv
