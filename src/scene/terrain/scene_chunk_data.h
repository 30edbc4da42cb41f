#pragma once

#include <cstdint>
#include <string>

#include "engine/maths/vector2_int.h"

namespace qv {

/// A terrain block: its column and row in the grid of block pictures, counted from the top left, and the number of
/// its picture. Two are the same block when their coordinates are.
struct QV_SCRIPT SceneChunkData {
    engine::Vector2Int Coord;
    /// x + y × the grid's columns + 1, modulo 65,536.
    std::uint16_t ImgId = 0;

    SceneChunkData() = default;
    SceneChunkData(engine::Vector2Int coord, std::uint16_t imgId) : Coord(coord), ImgId(imgId) {}

    bool operator==(const SceneChunkData& other) const { return Coord == other.Coord; }
    int GetHashCode() const { return ImgId; }
};

class QV_SCRIPT SceneChunkDataExtend {
public:
    SceneChunkDataExtend() = delete;

    /// The picture number in decimal.
    static std::string AssetName(const SceneChunkData& data) { return std::to_string(data.ImgId); }
};

}  // namespace qv
