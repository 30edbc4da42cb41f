#pragma once

#include <vector>

#include "debug/tool/gui_panel.h"

namespace qv {

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

/// The page "Hierarchy": the live scene objects of the current scene and of the persistent one as trees, each with a
/// switch for its own active flag.
class QV_SCRIPT DebugHierarchyPanel final : public GUIScrollPanel {
public:
    void DrawContent() override;

    /// Whether the object's children are shown. The set is never pruned: a destroyed object stays in it, unseen.
    QV_NATIVE bool IsExpanded(const engine::SceneObject& go) const;

private:
    void DrawScene(const engine::Scene& scene);
    void DrawItem(const Ref<engine::SceneObject>& go, int deep);

    std::vector<Ref<engine::SceneObject>> m_Expends;
};

/// The page "Assets/DownloadRes", which has nothing to show yet.
class QV_SCRIPT DebugAssetsDownloadPanel final : public GUIScrollPanel {
public:
    void DrawContent() override {}
};

}  // namespace qv
