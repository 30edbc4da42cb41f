#pragma once

#include <memory>
#include <vector>

#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv {

namespace engine {
class Transform;
}

/// A stand-alone view of the active scene objects, drawn over the game while it is attached: "Find All Game" takes
/// a snapshot of their trees, shown with folding rows, each object's own active flag and the depth of its widget
/// panel. Its toggle switches the taps of the interface camera off and on again.
class QV_SCRIPT HierarchyGUI final : public engine::Component {
public:
    /// One object of the snapshot.
    struct QV_NATIVE Data {
        Data* parent = nullptr;
        Ref<engine::Transform> self;
        /// Folded: its children are hidden.
        bool isFolder = true;
        int layerIndex = 0;
        std::vector<std::shared_ptr<Data>> childList;
    };

    QV_NATIVE const std::vector<std::shared_ptr<Data>>& list() const { return mList; }
    /// Whether the interface camera takes taps, as far as this view has set it.
    QV_PROPERTY bool uiCameraInput() const { return mUiCameraInput; }

    /// Rebuilds the snapshot from the active objects, as the button does.
    void FindAllGame();
    /// Switches the interface camera's taps, as the toggle does.
    void SetUiCameraInput(bool on);

    /// The topmost ancestor of `trans`, or itself; null for null.
    QV_NATIVE static Ref<engine::Transform> GetTopTrans(const Ref<engine::Transform>& trans);

private:
    void OnCreated() override;
    void OnGui() override;
    void Draw();

    void GetTopData(const std::vector<Ref<engine::SceneObject>>& gos);
    static Data* GetData(const Ref<engine::Transform>& trans, const std::vector<std::shared_ptr<Data>>& list);
    static void GetChild(Data& data);
    static void ResetAllDataHeight(const std::vector<std::shared_ptr<Data>>& list);
    void DrawData(Data& data);

    // Shared, so that the rows being drawn outlive a snapshot taken from a handler that their buttons call.
    std::vector<std::shared_ptr<Data>> mList;
    engine::Vector2 mScrollPos{};
    bool mUiCameraInput = true;
    int mAreaId = 0;
};

}  // namespace qv
