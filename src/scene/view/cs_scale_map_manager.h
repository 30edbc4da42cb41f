#pragma once

#include <string>

#include "core/singleton.h"

namespace qv {

namespace engine {
class MeshRenderer;
class SceneObject;
class Transform;
}  // namespace engine

class CSResource;
class CSSprite;

/// Shows one low-resolution picture of the whole map, stretched to the map's size behind the terrain blocks, so that
/// the ground is there before its blocks are; where they hide all of it that is in view it is not drawn. Also owns the
/// flag that holds the main scene back until the terrain is built.
class QV_SCRIPT CSScaleMapManager final : public Singleton<CSScaleMapManager> {
public:
    static constexpr std::string_view kShader = "Mobile/DVH/Alpha Blended";
    /// The picture is drawn before the blocks although it lies nearer.
    static constexpr int kRenderQueue = 2000;

    /// False while the scene root builds terrain and cells.
    QV_PROPERTY static bool IsTerrainDataLoaded() { return mIsTerrainDataLoaded; }
    QV_PROPERTY static void IsTerrainDataLoaded(bool loaded) { mIsTerrainDataLoaded = loaded; }
    /// The picture's resource name, or one for each nation joined by "#". The scripts set it.
    static inline std::string mini_map_name;
    /// The nation's entry of `mini_map_name`; the first if it has none.
    QV_PROPERTY static std::string GetMiniMapRes();

    /// Releases the last map's picture and asks for this one's.
    void PreLoadingScaleMap();
    void CreateScaleMap();
    void OnLoadedScaleMap(const Ref<CSResource>& res);
    void SetScaleMapShader();
    /// Stretches the picture over the map, its top left corner at the map's.
    void SetScaleMapPosition(int width, int height);
    /// True once the picture has arrived, or at the latest 3 seconds of game time after it was asked for.
    QV_PROPERTY bool LoadedScaleMap();

    /// The scene root, under which the picture hangs.
    QV_PROPERTY const Ref<engine::Transform>& ScaleMapParent() const { return scaleMapParent; }
    QV_PROPERTY void ScaleMapParent(const Ref<engine::Transform>& parent) { scaleMapParent = parent; }
    QV_PROPERTY const Ref<engine::SceneObject>& ScaleMap() const { return mScaleMapGO; }
    QV_PROPERTY const Ref<CSSprite>& Sprite() const { return mScaleMap; }
    /// The renderer that the sprite draws the picture with, once it has one.
    QV_NATIVE Ref<engine::MeshRenderer> PictureRenderer();

    /// Whether the terrain's blocks hide all of the picture that the cameras see, which the terrain tells. While they
    /// do, the picture's renderer is disabled, and nothing is drawn for it; the object and the sprite stay as they
    /// are. A new map, or a new picture, has it drawn again until the terrain has looked.
    QV_NATIVE bool CoveredByTerrain() const { return mCoveredByTerrain; }
    QV_NATIVE void CoveredByTerrain(bool covered);

private:
    static inline bool mIsTerrainDataLoaded = false;

    bool isLoadedScaleMap = false;
    float mStartTime = 0;
    Ref<engine::SceneObject> mScaleMapGO;
    Ref<CSSprite> mScaleMap;
    std::string mScaleMapPath;
    Ref<engine::Transform> scaleMapParent;
    Ref<engine::MeshRenderer> mRenderer;
    bool mCoveredByTerrain = false;
    /// The cover disabled the renderer, so it enables it again; what the sprite itself disables stays so.
    bool mHidRenderer = false;
};

}  // namespace qv
