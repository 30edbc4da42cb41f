#pragma once

#include <vector>

#include "base/set.h"
#include "engine/world/component.h"
#include "scene/terrain/scene_chunk.h"
#include "scene/terrain/scene_chunk_util.h"

namespace qv {

/// The terrain streamer, on the terrain root: keeps the blocks around the view shown, the nearest first, and hides
/// those that have left the window. Nothing happens between refreshes but the drawers' work.
class QV_SCRIPT SceneCore final : public engine::Component {
public:
    /// Half the window, in blocks: it is 9 blocks wide and 7 high.
    static constexpr int RANGE_X = 4;
    static constexpr int RANGE_Y = 3;

    /// The streamer made last.
    static inline Ref<SceneCore> Singleton;

    /// Makes a chunk kind and its drawer, and has the kind show its blocks through it.
    template <class TChunk, class TReceiver>
    void Register() {
        const Ref<ISceneChunk> chunk = New<TChunk>();
        chunk->SetReceiver(New<TReceiver>());
        mSceneChunksGroup.push_back(chunk);
    }

    /// Shows the window around the block, first the ring next to it, and hides what lies outside.
    QV_NATIVE void Refresh(engine::Vector2Int coord);
    /// Hides every block. The next refresh shows them all again.
    void Clear();

    /// In the order in which they were first shown, for as long as they stay.
    QV_NATIVE const Ref<Set<engine::Vector2Int>>& ShownCoords() const { return mUpdateCoords; }

private:
    void OnCreated() override;
    void OnLateFrame() override;
    void OnDeactivated() override;
    void OnDestroyed() override { Clear(); }
    void DropReferences() override { mSceneChunksGroup.clear(); }

    void UpdateNearstChunks(engine::Vector2Int coord);
    void UpdateChunks(const RectInt& rect);
    void HideChunks(const RectInt& rect);
    void Show(engine::Vector2Int coord);

    std::vector<Ref<ISceneChunk>> mSceneChunksGroup;
    Ref<Set<engine::Vector2Int>> mUpdateCoords;
    std::vector<engine::Vector2Int> mHideCoords;
};

}  // namespace qv
