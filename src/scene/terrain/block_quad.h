#pragma once

namespace qv::engine {
class Mesh;
}

namespace qv {

/// The quad of a block picture of w × h pixels, which hangs right and down from the block's corner: (0, 0) to
/// (w, −h), in `SceneChunkUtil::ChunkColor`. Both drawers fill their meshes so.
class BlockQuad {
public:
    BlockQuad() = delete;

    /// Replaces what the mesh held. Main thread only: the lists are scratch space shared by all blocks.
    static void Fill(engine::Mesh& mesh, int width, int height);
};

}  // namespace qv
