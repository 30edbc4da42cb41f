#pragma once

#include <optional>
#include <vector>

namespace qv::engine {

/// Finds room for small rectangles in a square, in rows of similar height.
class ShelfPacker {
public:
    struct Place {
        int x = 0;
        int y = 0;
    };

    explicit ShelfPacker(int side) : mSide(side) {}

    int Side() const { return mSide; }

    /// What has been taken stays where it is.
    void Enlarge(int side) { mSide = side; }

    /// None if there is no room.
    std::optional<Place> Take(int width, int height);

private:
    struct Shelf {
        int y;
        int height;
        int used;
    };

    int mSide;
    std::vector<Shelf> mShelves;
};

}  // namespace qv::engine
