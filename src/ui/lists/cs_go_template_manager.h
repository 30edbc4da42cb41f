#pragma once

#include "base/dictionary.h"
#include "base/list.h"
#include "engine/world/component.h"

namespace qv::engine {
class SceneObject;
}  // namespace qv::engine

namespace qv {

/// Pools of interface objects by registered template id, shared by every recycling grid. Templates and pooled objects
/// live, inactive, under its object, which sits under "UI Root" far off the screen.
class QV_SCRIPT CSGOTemplateManager final : public engine::Component {
public:
    using ObjectList = List<Ref<engine::SceneObject>>;

    CSGOTemplateManager() = default;

    QV_PROPERTY static Ref<CSGOTemplateManager> Instance();
    /// Finds the one in the scenes, or makes it.
    static void CreateInstance();

    Ref<Dictionary<int, Ref<engine::SceneObject>>> templateDic = New<Dictionary<int, Ref<engine::SceneObject>>>();
    Ref<Dictionary<int, Ref<ObjectList>>> poolDic = New<Dictionary<int, Ref<ObjectList>>>();

    /// Changes nothing without a template or for an id already taken. The template is hidden and kept under the
    /// manager.
    void Register(int id, const Ref<engine::SceneObject>& prefab);
    bool Registered(int id) const;
    /// Forgets the template, which it gives back, and destroys the id's pooled objects.
    Ref<engine::SceneObject> UnRegister(int id);
    std::string GetTemplateName(int id) const;

    /// A pooled object of the id, the newest first, or a new copy of its template. False for an unknown id.
    bool Get(int id, Out<Ref<engine::SceneObject>> result);
    /// Appends `count` such objects to the list: pooled ones first, in their pool order. The caller parents and
    /// shows them.
    bool Get(int id, int count, ObjectList& list);
    /// Keeps the object for the id, under the manager where it stands in the world. It stays active.
    void Put(int id, const Ref<engine::SceneObject>& item);
    /// Keeps every object of the list, hidden. The list itself is left as it is.
    void Put(int id, const ObjectList& list);
    /// Destroys every template and every pooled object.
    void Clear();

protected:
    void OnDestroyed() override;
    void DropReferences() override;

private:
    static Ref<engine::SceneObject> Copy(const Ref<engine::SceneObject>& prefab);
    /// Under the manager, named after the id's template and pooled; not pooled when the id has gone meanwhile.
    void Keep(int id, const Ref<engine::SceneObject>& item, int capacity);
    Ref<ObjectList> PoolOf(int id, int capacity);

    static inline Ref<CSGOTemplateManager> mInstance;
    Ref<engine::Transform> mCahcheTrans;
};

}  // namespace qv
