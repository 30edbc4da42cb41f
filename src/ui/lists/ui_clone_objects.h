#pragma once

#include <string_view>

#include "base/list.h"
#include "base/object.h"

namespace qv::engine {
class SceneObject;
class Transform;
}  // namespace qv::engine

namespace qv {

/// Keeps a requested number of clones of a template under a parent. Clones that are no longer needed are parked,
/// inactive, and reused first-parked first.
class QV_SCRIPT UICloneObjects final : public Object {
public:
    /// The parent is the child at `childPath` under `parent`. An active template is hidden.
    UICloneObjects(const Ref<engine::Transform>& parent, std::string_view childPath,
                   const Ref<engine::SceneObject>& controlTemplate);

    Ref<engine::Transform> transform;
    /// Null when the parent was not found.
    Ref<engine::SceneObject> sceneObject;
    /// The live clones, in order.
    Ref<List<Ref<engine::SceneObject>>> mCurControlList = New<List<Ref<engine::SceneObject>>>();

    QV_PROPERTY int CurMaxCount() const { return curMaxCount; }
    /// A different count rebuilds at once.
    QV_PROPERTY void CurMaxCount(int count);
    /// The number of clones that the last rebuild began with.
    QV_PROPERTY int OldMaxCount() const { return oldMaxCount; }
    QV_PROPERTY int ParkedCount() const { return inactiveGoList ? inactiveGoList->Count() : 0; }

    /// Parks the first live clone. The requested count stays.
    void DestroyFirst();
    /// Parks every live clone, first to last. The requested count stays.
    void DestroyAll();
    /// Empties and forgets both lists, and forgets the parent and the template; the clones stay in the scene.
    void Destroy();

private:
    void Rebuild();
    void Park(const Ref<engine::SceneObject>& clone);

    Ref<engine::SceneObject> controlTemplate;
    Ref<List<Ref<engine::SceneObject>>> inactiveGoList = New<List<Ref<engine::SceneObject>>>();
    int curMaxCount = 0;
    int oldMaxCount = 0;
};

}  // namespace qv
