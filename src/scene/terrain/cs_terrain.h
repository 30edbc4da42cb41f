#pragma once

#include <limits>

#include "core/singleton.h"
#include "engine/maths/vector.h"
#include "engine/maths/vector2_int.h"

namespace qv {

namespace engine {
class Transform;
}

class CSCell;

/// The terrain root: places the terrain anchor, gives it the block streamer, starts the cell grid, and after every
/// step of the main player shows the blocks around the view.
class QV_SCRIPT CSTerrain final : public Singleton<CSTerrain> {
public:
    /// Called by the scene root at every map load, once the geometry is known.
    QV_NATIVE void Build(const Ref<engine::Transform>& parent);
    /// Streams the blocks around the cell, seen from where the camera stands in its parent. Null changes nothing.
    void refreshDisplayMeshCoord(const Ref<CSCell>& curCell);
    /// The block under a point of the map's space.
    QV_NATIVE engine::Vector2Int dichotomyFind(float dx, float dy) const;
    QV_NATIVE static int GetKey(int cellX, int cellY);
    void Destroy() { mCameraTrans = nullptr; }

    /// The camera tagged "MainCamera", once there is one.
    QV_NATIVE Ref<engine::Transform> CameraTrans();
    QV_PROPERTY const Ref<engine::Transform>& Entity() const { return mEntity; }
    QV_PROPERTY void Entity(const Ref<engine::Transform>& entity) { mEntity = entity; }

private:
    void CreateCellData();

    Ref<engine::Transform> mCameraTrans;
    /// The centre of the bottom left cell; the largest floats until a map has one.
    engine::Vector2 minLocalPosition{std::numeric_limits<float>::max()};
    Ref<engine::Transform> mEntity;
};

}  // namespace qv
