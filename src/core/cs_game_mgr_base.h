#pragma once

#include "engine/world/scene_object.h"

namespace qv {

/// The base of a global manager `T`: a component on a scene object of its own, which `CSGameManager` makes.
template <class T>
class QV_SCRIPT CSGameMgrBase : public engine::Component {
public:
    /// Null while there is none, and still null during the manager's own `OnCreated`.
    QV_PROPERTY static Ref<T> Instance() { return mInstance; }
    QV_PROPERTY static void Instance(const Ref<T>& instance) { mInstance = instance; }

    /// The manager's transform; null from `Destroy` on.
    QV_PROPERTY static Ref<engine::Transform> CacheTrans() { return mCacheTrans; }
    QV_PROPERTY static void CacheTrans(const Ref<engine::Transform>& transform) { mCacheTrans = transform; }

    /// Changes nothing while there is an instance, even one that will be destroyed at the end of this frame.
    static void CreateInstance(const Ref<engine::Transform>& parent) {
        if (mInstance) return;
        const auto object = New<engine::SceneObject>(TypeOf<T>().FullName());
        if (parent) object->GetTransform()->SetParent(parent);
        mInstance = object->template AttachComponent<T>();
        mCacheTrans = object->GetTransform();
    }

    /// Whether `Destroy` spares this manager.
    QV_PROPERTY virtual bool IsDonotDestroy() const { return false; }

    /// Destroys the manager's scene object, with all that is under it, at the end of the frame.
    virtual void Destroy() {
        if (!mCacheTrans || IsDonotDestroy()) return;
        engine::Destroy(mCacheTrans->Owner());
        mCacheTrans = nullptr;
    }

protected:
    /// An override calls this one.
    void OnDestroyed() override {
        mInstance = nullptr;
        mCacheTrans = nullptr;
    }

private:
    static inline Ref<T> mInstance;
    static inline Ref<engine::Transform> mCacheTrans;
};

}  // namespace qv
