#pragma once

#include <map>
#include <string>

#include "engine/image/image.h"
#include "resources/cs_resource_manager.h"

// A game world with maps on disk: the global managers, the map table's sizes, and each map's cell file, block
// pictures and whole-map picture in the data folder.
namespace qv::test {

struct TestMap {
    int id = 0;
    std::string name;
    /// In pixels; padded to whole blocks.
    int width = 0;
    int height = 0;
    /// The pixels of each block picture.
    int blockWidth = 512;
    int blockHeight = 256;
    /// The alpha of their pixels.
    std::uint8_t blockAlpha = 255;
    /// Whether its whole-map picture is there.
    bool hasPicture = true;
    /// The number of a block whose picture is missing; 0 for none.
    int missingBlock = 0;
};

/// The colour of a block's picture: each number has its own.
engine::Color32 BlockColor(int imgId);
/// A picture of that size in the block's colour, with its number in black digits in the top left corner.
engine::Image BlockPicture(int imgId, int width, int height);

/// Makes the managers that start-up makes, and answers the map table from the maps written.
class MapWorld {
public:
    MapWorld();
    ~MapWorld();

    /// Writes the map's files.
    void Write(const TestMap& map);
    /// Makes it the current map and builds its scene root, as a switch to the main scene does.
    void Enter(const TestMap& map) const;

    Ref<CSResourceManager> resources;

private:
};

}  // namespace qv::test
