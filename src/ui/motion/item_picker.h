#pragma once

#include <vector>

#include "base/callback.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv::engine {
class SceneObject;
class Transform;
}  // namespace qv::engine

namespace qv::widgets {
class Panel;
}  // namespace qv::widgets

namespace qv {

/// One flying clone of an `ItemPicker`.
class QV_SCRIPT PickItem : public Object {
public:
    PickItem() = default;

    Ref<engine::SceneObject> Handle;
    Action onFailed;
    Action onSucceed;
    /// The game clock at the start.
    float startTime = 0;
    /// The flight time, in seconds.
    float length = 0;
    // In world space; `midPos` is the control point of the curve.
    engine::Vector3 startPos{0, 0, 0};
    engine::Vector3 targetPos{0, 0, 0};
    engine::Vector3 midPos{0, 0, 0};

    /// Moves the clone along its curve; lands it, tells its caller and hides it once the time is over. Whether it
    /// still flies.
    bool Fly(float now);
};

/// Clones that fly along a curve from a point of the game world, or of the screen, to a fixed interface target, such
/// as picked-up items flying into the bag. Enabled while flights run.
class QV_SCRIPT ItemPicker : public engine::Component {
public:
    using CreateCallback = Callback<void(const Ref<engine::SceneObject>& clone)>;

    ItemPicker() = default;

    Ref<engine::Transform> mTarget;
    /// Cloned under its own parent for each flight.
    Ref<engine::SceneObject> mTemplate;
    /// How far along the straight line the control point lies.
    float midRadio = 0.52f;
    /// The upper bound of the control point's random sideways offset; the lower one is 0.4.
    float mXOffset = 0.41f;
    /// The flight time that callers pass.
    float mFlyTime = 0.6f;
    int mSortOrder = -10;
    Ref<widgets::Panel> mPanel;
    Action onActivate;

    void SetEnableCallback(const Action& action) { onActivate = action; }
    /// A flight from a point of the game world, seen through the main camera.
    void Pick(const engine::Vector3& startWorldPos, const CreateCallback& onCreate, float length,
              const Action& onFailed, const Action& onSucceed, bool isParabola);
    /// A straight flight between two points.
    void Pick(const engine::Vector3& startScreenPos, const engine::Vector3& targetScreenPos,
              const CreateCallback& onCreate, float length, const Action& onFailed, const Action& onSucceed);
    void ChangeFlyTarget(const Ref<engine::Transform>& target) { mTarget = target; }

    QV_PROPERTY int ActiveCount() const { return static_cast<int>(mActivedPickItems.size()); }
    QV_PROPERTY int PooledCount() const { return static_cast<int>(mPickedObjectPools.size()); }

protected:
    void OnCreated() override;
    void OnActivated() override;
    void DropReferences() override;

private:
    void OnFrame() override;
    Ref<PickItem> GetPickItem();
    void Launch(PickItem& flight, const CreateCallback& onCreate);

    std::vector<Ref<PickItem>> mPickedObjectPools;
    std::vector<Ref<PickItem>> mActivedPickItems;
};

}  // namespace qv
