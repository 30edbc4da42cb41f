#pragma once

#include <vector>

#include "base/dictionary.h"
#include "engine/maths/vector2_int.h"
#include "scene/terrain/scene_chunk_data.h"

namespace qv {

class CSScaleMapManager;
class SceneChunkMesh;

/// Has the whole-map picture left undrawn while the drawn blocks hide all of it that the cameras see, and drawn
/// again as soon as a view reaches a place whose block is not drawn.
///
/// The views are looked at once a frame, since a camera glides between the player's steps; the blocks under them only
/// when a view has moved onto other blocks or the blocks drawn have changed.
class TerrainCover {
public:
    using Meshes = Dictionary<SceneChunkData, Ref<SceneChunkMesh>>;

    /// After the blocks have been drawn. `changed`: since the last call a block has first been drawn, or one has
    /// stopped being drawn.
    void Update(const Meshes& meshes, bool changed);
    /// A block is no longer drawn: the picture is drawn again at once if a view needed it.
    void Drop(engine::Vector2Int coord);

private:
    /// The blocks of the grid from (xMin, yMin) to before (xMax, yMax) that a view needs. Off the grid a view sees some
    /// of the picture where no block can hide it.
    struct Span {
        int xMin = 0;
        int yMin = 0;
        int xMax = 0;
        int yMax = 0;
        bool onGrid = false;

        bool Contains(engine::Vector2Int coord) const {
            return coord.x >= xMin && coord.x < xMax && coord.y >= yMin && coord.y < yMax;
        }
        bool operator==(const Span&) const = default;
    };

    /// False when there is no picture to leave undrawn.
    static bool FindSpans(CSScaleMapManager& picture, std::vector<Span>& spans);
    static bool Hides(const Meshes& meshes, const Span& span);
    void Report(CSScaleMapManager& picture, bool covered);

    std::vector<Span> mSpans;
    std::vector<Span> mFound;
    bool mCovered = false;
};

}  // namespace qv
