#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "base/numbers.h"
#include "base/object.h"
#include "engine/maths/color.h"
#include "engine/maths/rect.h"
#include "engine/maths/vector.h"
#include "scene/terrain/scene_chunk_data.h"

namespace qv {

namespace engine {
class Transform;
}

class CSResource;

/// An integer rectangle that holds the points with xMin ≤ x < xMax and yMin ≤ y < yMax.
struct QV_SCRIPT RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int xMin() const { return x; }
    int yMin() const { return y; }
    int xMax() const { return WrappingAdd(x, width); }
    int yMax() const { return WrappingAdd(y, height); }
    bool Contains(engine::Vector2Int point) const {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
};

/// What the terrain streamer and its drawers share: where blocks lie, what their pictures are called, and how they
/// are loaded and released.
class QV_SCRIPT SceneChunkUtil {
public:
    SceneChunkUtil() = delete;

    /// The terrain root "Terrain", which the scene root publishes.
    static inline Ref<engine::Transform> SceneChunkTerrain;
    /// "Terrain2" under the world object, which a drawer moves to each block in turn.
    static inline Ref<engine::Transform> SceneChunkTerrain2;
    /// The terrain root's local position, as the last build placed it.
    static inline engine::Vector3 SceneChunkOffset{0};
    /// The colour of the blocks' vertices. It reaches the blocks whose meshes are built afterwards.
    static inline engine::Color ChunkColor = engine::Color::White();

    static constexpr int MAX_FILE_COUNT = 200;
    QV_NATIVE static constexpr std::string_view mIntConvertString[] = {"0", "1", "2", "3", "4",
                                                                       "5", "6", "7", "8", "9"};

    /// The prefix of the block pictures' names: the map's resource name, "/" and the name again.
    static inline std::string mapResTitle;
    QV_PROPERTY static void SetMapResTitles(std::string_view value);

    /// The block's place in the world object's space.
    static engine::Vector3 SceneChunkPos(engine::Vector2Int coord);
    /// The block's place under the terrain root.
    static engine::Vector3 SceneChunkPos2(const SceneChunkData& data);
    /// The blocks within `rangeX` and `rangeY` of `coord`, and `offest` more rows below.
    static RectInt GetRect(engine::Vector2Int coord, int rangeX, int rangeY, int offest);
    static engine::Vector3 GetCellLocalPostion(engine::Vector2Int coord);

    /// Cached, so that naming blocks allocates once per number.
    static const std::string& IntToString(int num);
    /// The name of a block's picture, relative to the resource folder.
    QV_NATIVE static std::string PicturePath(const SceneChunkData& data);

    /// Asks for a block picture by its relative path, with no callback.
    static Ref<CSResource> LoadResourceAsyn(const std::string& resPath);
    /// Gives the reference back. Null, or no resource manager, changes nothing.
    static void DestroyResource(const Ref<CSResource>& resource);
    static void ReleaseAsset(const Ref<CSResource>& res) { DestroyResource(res); }

    static void RefreshColor(const engine::Color& color) { ChunkColor = color; }

private:
    static inline std::unordered_map<int, std::string> IntToStringDic;
};

}  // namespace qv
