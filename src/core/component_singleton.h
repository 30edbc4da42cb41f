#pragma once

#include "engine/world/scene_object.h"

namespace qv {

/// The base of a component `T` of which there is one. Overrides of the notifications call this class's.
template <class T>
class QV_SCRIPT ComponentSingleton : public engine::Component {
public:
    /// The one in the scenes, or else a new one on an object of its own.
    QV_PROPERTY static Ref<T> instance() {
        if (!mInstance) mInstance = engine::SceneObject::FindComponentInScenes<T>();
        if (mInstance) return mInstance;

        const auto object = New<engine::SceneObject>("Singleton of " + TypeOf<T>().FullName());
        Ref<T> made = object->template AttachComponent<T>();
        mInstance = made;
        static_cast<ComponentSingleton&>(*made).Init();
        return made;
    }

    /// Runs only for a component that `instance` has made, after its `OnCreated`.
    virtual void Init() {}

protected:
    void OnCreated() override {
        if (!mInstance) mInstance = dynamic_cast<T*>(this);
    }
    void OnQuitting() override { mInstance = nullptr; }

private:
    static inline Ref<T> mInstance;
};

}  // namespace qv
