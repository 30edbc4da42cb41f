#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/singleton.h"

namespace qv::engine {
class SceneObject;
class Transform;
}  // namespace qv::engine

namespace qv {

/// The layers of the interface, bottom to top. The value is the layer's lowest depth and, negated, its object's z.
enum class QV_SCRIPT UILayerType {
    Base = -30,
    Resident = 0,
    Panel = 60,
    Window = 90,
    HighWindow = 180,
    Tips = 270,
    Guide = 300,
    TopWindow = 330,
    Connect = 360,
    Hint = 390,
    LoadingPanel = 420,
};

/// The kinds of loading screen.
class QV_SCRIPT EUILoadingType {
public:
    EUILoadingType() = delete;
    static constexpr int InitScene = 1;
    static constexpr int BackLogin = 2;
};

/// Keeps one object per layer under "UI Root" and gives the panels in a layer their depths.
///
/// Depths are recorded by bare object name, so objects of one name share a record; records are never trimmed.
class QV_SCRIPT UILayerMgr final : public Singleton<UILayerMgr> {
public:
    UILayerMgr() = default;

    /// Makes a set of layer objects under "UI Root", which outlives scene loads. A second call makes another set.
    void LayerInit();
    Ref<engine::SceneObject> CreateLayerObject(std::string_view name, UILayerType type);
    /// The layer's object; null before `LayerInit`.
    Ref<engine::SceneObject> GetLayerObject(UILayerType type) const;

    /// Puts the panel object into the layer and numbers every panel of the layer again, in hierarchy order.
    void SetLayer(const Ref<engine::SceneObject>& current, UILayerType type);
    /// Numbers the panels under `current` just above the depth recorded for `parent`, without moving anything.
    void SetLayer(const Ref<engine::Transform>& parent, const Ref<engine::SceneObject>& current);
    /// Puts the panel object just below the lowest depth of the layer.
    void SetLayerDown(const Ref<engine::SceneObject>& current, UILayerType type);
    /// Puts the panel object `num` below the highest depth of the layer.
    void SetLayerMaxDown(const Ref<engine::SceneObject>& current, UILayerType type, int num);

    /// The depth recorded for an object's name, if there is one.
    std::optional<int> RecordedDepth(std::string_view name) const;

private:
    engine::SceneObject& LayerOf(UILayerType type) const;
    void PlaceBeside(const Ref<engine::SceneObject>& current, UILayerType type, bool below, int num);

    std::map<int, Ref<engine::SceneObject>> mLayerDic;
    Ref<engine::SceneObject> mParent;
    std::unordered_map<std::string, int> parentPanelDepth;
};

}  // namespace qv
