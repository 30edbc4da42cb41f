#include "engine/text/shelf_packer.h"

namespace qv::engine {

std::optional<ShelfPacker::Place> ShelfPacker::Take(int width, int height) {
    // Heights go in steps, so that glyphs of one size share their shelves.
    constexpr int kStep = 4;
    const int shelfHeight = (height + kStep - 1) / kStep * kStep;

    for (Shelf& shelf : mShelves) {
        if (shelf.height != shelfHeight || shelf.used + width > mSide) continue;
        shelf.used += width;
        return Place{shelf.used - width, shelf.y};
    }
    const int top = mShelves.empty() ? 0 : mShelves.back().y + mShelves.back().height;
    if (width > mSide || top + shelfHeight > mSide) return std::nullopt;
    mShelves.push_back({top, shelfHeight, width});
    return Place{0, top};
}

}  // namespace qv::engine
